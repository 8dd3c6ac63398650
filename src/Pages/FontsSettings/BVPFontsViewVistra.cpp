/*
 * Shows the text-size row and routes anchors to the sheets behind it. The row's button and
 * openTextSizeSheets meet in the model's flags: whichever of them sets showTextSizeSheet, the
 * sheet bound to it in body() opens. textSizeSheetsTarget changes nothing; it answers which row an
 * anchor belongs to.
 */
#include "Pages/FontsSettings/BVPFontsViewVistra.h"

#include "Controls/BVPDetailText.h"
#include "Controls/BVPID.h"
#include "Framework/AccessibilityRuntimeFeatureFlag.h"
#include "Pages/Display/DisplayNavKeys.h"
#include "Pages/FontsSettings/FontSizeLabels.h"
#include "Pages/FontsSettings/TextSizeSheet.h"
#include "Platform/Localization.h"
#include "Vistra/Button.h"
#include "Vistra/LabeledContent.h"
#include "Vistra/Layout.h"
#include "Vistra/Modifiers.h"
#include "Vistra/Text.h"

using namespace Vistra;

void openTextSizeSheets(BVPFontsViewModel& model, const QString& anchor) {
    if (navKeyForAnchor<FontSizeSheetNavKeys>(anchor)) model.showTextSizeSheet = true;
    // Both flags are set because the menu options sheet lies over the text-size sheet. With
    // LargeMenus off, such an anchor sets neither.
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
    // The callbacks below capture this reference, which names the model itself and not the view,
    // so they stay usable after body() returns for as long as the model lives.
    BVPFontsViewModel& m = model;
    // Rows without a picker are not in customizedBundles(), so they cannot turn the value to the
    // custom text.
    const QString value = m.customizedBundles().empty() ? fontSizeValueLabel(m.globalFontSizeCategory.get(), false)
                                                        : Platform::localized(QStringLiteral("global.custom"));
    const View label = VStack{Text(LocalizedString("display.textSize.row.label")),
                              BVPDetailText(LocalizedString("display.textSize.row.description"))}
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
