#include "Pages/FontsSettings/BVPFontsViewVistra.h"

#include "Controls/BVPID.h"
#include "Framework/AccessibilityRuntimeFeatureFlag.h"
#include "Framework/NavKeys/DisplayNavKeys.h"
#include "Pages/FontsSettings/BVPApplicationRecords.h"
#include "Pages/FontsSettings/BVPFontsApplicationProvider.h"
#include "Pages/FontsSettings/TextSizeSheet.h"
#include "Platform/Localization.h"
#include "Platform/Support/BVTextSize.h"
#include "Vistra/Button.h"
#include "Vistra/LabeledContent.h"
#include "Vistra/Layout.h"
#include "Vistra/Modifiers.h"
#include "Vistra/Text.h"

#include <QFileInfo>
#include <QLocale>

using namespace Vistra;

QString formattedPointSize(qint64 pointSize) {
    QLocale locale;
    locale.setNumberOptions(locale.numberOptions() & ~QLocale::OmitGroupSeparator);
    return locale.toString(pointSize);
}

QString fontSizeValueLabel(const FontSizeCategory& category, bool example) {
    const bool isDefault = category == FontSizeCategory::DEFAULT;
    QString key = isDefault ? QStringLiteral("display.textSize.fontSizeDefault")
                            : QStringLiteral("display.textSize.fontSizeValueFormat");
    if (example) key += QStringLiteral(".example");
    const QString text = Platform::localized(key);
    if (isDefault) return text;
    return text.arg(formattedPointSize(category.pointSizeForBody()));
}

bool failsDynamicTypeTest(const BVPBundleWithFontSetting& row) {
    if (row.type() != BVPBundleWithFontSetting::BundleTypes::ContentSize) return false;
    const auto entry = BVPApplicationRecords::find(row.bundleID());
    if (!entry) return true;
    if (BVPFontsApplicationProvider::defaultApplicationPaths().contains(QFileInfo(entry->path).canonicalFilePath()))
        return false;
    return !BVSettingsApplicationSupportsDynamicType(*entry);
}

void openTextSizeSheets(BVPFontsViewModel& model, const QString& anchor) {
    if (navKeyForAnchor<FontSizeSheetNavKeys>(anchor)) model.showTextSizeSheet = true;
    if (isFeatureEnabled(AccessibilityRuntimeFeatureFlag::LargeMenus) && navKeyForAnchor<MenuOptionsSheetNavKeys>(anchor)) {
        model.showTextSizeSheet = true;
        model.showMenuOptionsSheet = true;
    }
}

std::optional<AnyNavKey> textSizeSheetsTarget(const QString& anchor) {
    if (navKeyForAnchor<FontSizeSheetNavKeys>(anchor)) return AnyNavKey(FontSizeSheetNavKeys::AX_FONT_SIZE);
    if (navKeyForAnchor<MenuOptionsSheetNavKeys>(anchor)) return AnyNavKey(MenuOptionsSheetNavKeys::AX_MENU_FONT_SIZE);
    return std::nullopt;
}

View BVPFontsViewVistra::body() const {
    BVPFontsViewModel& m = model;
    const QString value = m.customizedBundles().empty() ? fontSizeValueLabel(m.globalFontSizeCategory.get(), false)
                                                        : Platform::localized(QStringLiteral("global.custom"));
    const View label = VStack{Text(LocalizedString("display.textSize.row.label")),
                              Text(LocalizedString("display.textSize.row.description"))
                                  .foregroundStyle(Foreground::Secondary)
                                  .font(Font::Subheadline)}
                           .alignment(Alignment::Leading);
    // Named by what it opens; the size it shows is its value.
    const View button = BVPID(Button(verbatim(value), [&m] { m.showTextSizeSheet = true; })
                                  .accessibilityLabel(LocalizedString("display.textSize.row.label"))
                                  .accessibilityValue(verbatim(value)),
                              FontSizeSheetNavKeys::AX_FONT_SIZE);
    return LabeledContent(label, button)
        .sheet(bind(m.showTextSizeSheet), [&m] { return View(TextSizeSheet{m}); },
               SheetOptions{.allowsQuit = true, .title = LocalizedString("display.textSize.sheet.title")});
}
