#include "Pages/HoverText/BVPHoverSheetRows.h"

#include "Controls/BVPColorPicker.h"
#include "Controls/BVPFontFamilyPicker.h"
#include "Controls/BVPID.h"
#include "Controls/BVPNumberInputs.h"
#include "Controls/BVPSettingRows.h"
#include "Controls/BVPSheetForm.h"
#include "Controls/BVPSheetToolbar.h"
#include "Platform/FontManager.h"
#include "Platform/Log.h"
#include "Platform/Support/BVHoverText.h"
#include "Vistra/Layout.h"
#include "Vistra/Picker.h"
#include "Vistra/Text.h"

#include <QSet>

using namespace Vistra;

namespace BVPHoverSheetRows {

namespace {
const QString kDefaultFamily = QString::fromLatin1(kHoverTextDefaultKey);

void reportMissingFamily(const QString& family) {
    static QSet<QString> reported;
    if (reported.contains(family)) return;
    reported.insert(family);
    BVLOG_ERROR() << "BrivelPrefs: the stored hover font family \"" << family
                  << "\" is not installed; showing the default font";
}
} // namespace

View fontSizeInput(const AnyNavKey& navKey, Model::Setting<double>& field) {
    return BVPLockedWhenForced(
        BVPFontSizeInput{BVPStepperWithUnit("hoverText.fontSize", navKey, bind(field),
                                            BVPClosedRange{kHoverTextMinimumFontSize, kHoverTextMaximumFontSize}, 1,
                                            "global.unit.fontSize.point", 0)},
        field.canSet);
}

View fontFamilyPicker(const AnyNavKey& navKey, Model::Setting<QString>& field) {
    const QStringList families = Platform::FontManager::availableFontFamilies();
    Binding<QString> selection(field.owner(), [&field, families] {
        const QString family = field.get();
        if (family == kDefaultFamily || families.contains(family)) return family;
        reportMissingFamily(family);
        return kDefaultFamily;
    },
                               [&field](const QString& family) { field = family; });
    return BVPLockedWhenForced(BVPFontFamilyPicker{families, selection, navKey, "hoverText.fontFamily", kDefaultFamily},
                               field.canSet);
}

View colorPicker(const Model& model, const char* labelKey, Model::ColorSetting& field, const AnyNavKey& navKey) {
    const QList<NamedColor>& curated = model.curatedColors();
    std::vector<NamedColor> colors(curated.begin(), curated.end());
    return BVPLockedWhenForced(BVPID(BVPColorPicker(QString::fromLatin1(labelKey), std::move(colors), bind(field)), navKey),
                               field.canSet);
}

View activationKeyPicker(const AnyNavKey& navKey, Model::Setting<BVHoverTextModifier>& field) {
    return BVPSettingPicker("hoverText.activationModifier", field,
                            {Option("hoverText.activationModifier.control", kBVHoverTextModifierControl),
                             Option("hoverText.activationModifier.option", kBVHoverTextModifierOption),
                             Option("hoverText.activationModifier.command", kBVHoverTextModifierCommand)},
                            navKey);
}

View sheet(const AnyNavKey& formKey, std::function<std::vector<View>()> sections) {
    View form = BVPID(BVPSheetForm([sections = std::move(sections)] { return Group(sections()); }), formKey);
    return BVPSheetToolbar(form, [] {}, true);
}

} // namespace BVPHoverSheetRows
