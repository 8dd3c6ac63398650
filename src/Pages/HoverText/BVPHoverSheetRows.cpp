/*
 * Builds the controls and the frame of the hover option sheets from fields of the hover-text
 * model. Each row binds its control to the field it is given, so an edit goes directly to the
 * model, and passes the field's canSet along to the code that locks a forced control. sheet() then
 * wraps the rows its caller supplies in a form with a toolbar.
 */
#include "Pages/HoverText/BVPHoverSheetRows.h"

#include "Controls/BVPColorPicker.h"
#include "Controls/BVPFontFamilyPicker.h"
#include "Controls/BVPID.h"
#include "Controls/BVPNumberInputs.h"
#include "Controls/BVPSettingRows.h"
#include "Pages/HoverText/BVPHoverShownModifier.h"
#include "Controls/BVPSheetForm.h"
#include "Controls/BVPSheetToolbar.h"
#include "Platform/FontManager.h"
#include "Platform/Support/BVHoverText.h"
#include "Vistra/Layout.h"
#include "Vistra/Picker.h"
#include "Vistra/Text.h"

using namespace Vistra;

namespace BVPHoverSheetRows {

namespace {
const QString kDefaultFamily = QString::fromLatin1(kHoverTextDefaultKey);

} // namespace

View fontSizeInput(const AnyNavKey& navKey, Model::Setting<double>& field) {
    return BVPLockedWhenForced(
        BVPFontSizeInput{BVPStepperWithUnit("hoverText.fontSize", navKey, bind(field),
                                            BVPClosedRange{kHoverTextMinimumFontSize, kHoverTextMaximumFontSize}, 1,
                                            "global.unit.fontSize.point", 0)},
        field.canSet);
}

View fontFamilyPicker(const AnyNavKey& navKey, Model::Setting<QString>& field) {
    // A stored family this machine lacks shows as itself, as the picker
    // shows any choice its options do not hold.
    return BVPLockedWhenForced(BVPFontFamilyPicker{Platform::FontManager::availableFontFamilies(), bind(field), navKey,
                                                   "hoverText.fontFamily", kDefaultFamily},
                               field.canSet);
}

View colorPicker(const Model& model, const char* labelKey, Model::ColorSetting& field, const AnyNavKey& navKey) {
    const QList<NamedColor>& curated = model.curatedColors();
    // Copied because the picker takes over a vector, while the model only lends its list by
    // reference.
    std::vector<NamedColor> colors(curated.begin(), curated.end());
    return BVPLockedWhenForced(BVPID(BVPColorPicker(QString::fromLatin1(labelKey), std::move(colors), bind(field)), navKey),
                               field.canSet);
}

View activationKeyPicker(const AnyNavKey& navKey, Model::Setting<BVHoverTextModifier>& field) {
    // A stored key none of the options holds shows as the page describes it.
    const QByteArray key(field.key());
    // Reading and writing differ on purpose: a stored value that none of the options holds reads
    // as Command, yet stays stored, because the second function runs only for an option the user
    // chooses. The key is captured by value, so its text outlives this call.
    const Binding<int> shown = bind(field).map<int>(
        [key](const BVHoverTextModifier& stored) { return BVPHoverShownModifier(key.constData(), stored); },
        [](const int& chosen) { return BVHoverTextModifier(chosen); });
    return BVPSettingPicker("hoverText.activationModifier", shown, BVPForcedBy(field.canSet),
                            {Option("hoverText.activationModifier.control", kBVHoverTextModifierControl),
                             Option("hoverText.activationModifier.option", kBVHoverTextModifierOption),
                             Option("hoverText.activationModifier.command", kBVHoverTextModifierCommand)},
                            navKey);
}

View sheet(const AnyNavKey& formKey, std::function<std::vector<View>()> sections) {
    // The section builder moves into the closure, so it lives as long as the form's content and
    // can run after this function has returned.
    View form = BVPID(BVPSheetForm([sections = std::move(sections)] { return Group(sections()); }), formKey);
    return BVPSheetToolbar(form, [] {}, true);
}

} // namespace BVPHoverSheetRows
