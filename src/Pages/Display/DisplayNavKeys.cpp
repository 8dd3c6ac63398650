/*
 * Supplies search with the keys that lead to the display page and with the titles those keys are
 * found under. The two sides are built differently: the key list is put together afresh on each
 * call and follows the LargeMenus flag, while the titles are one table built once that never looks
 * at the flag. A key added to the page therefore reaches the key list through its declaration, but
 * its title has to be entered in the table by hand.
 */
#include "Pages/Display/DisplayNavKeys.h"

#include "Framework/AccessibilityRuntimeFeatureFlag.h"

// With the flag off this gives the five text-size keys; with it on, the three menu-options keys
// follow, eight in all.
std::vector<AnyNavKey> textSizeSearchKeys() {
    if (isFeatureEnabled(AccessibilityRuntimeFeatureFlag::LargeMenus))
        return anyKeys<FontSizeSheetNavKeys, MenuOptionsSheetNavKeys>();
    return anyKeys<FontSizeSheetNavKeys>();
}

// The page's own 23 keys come first, so the result has 28 keys, or 31 under LargeMenus. Nothing
// removes duplicates: under the flag the text AX_MENU_FONT_SIZE occurs twice, once from each key
// set that declares it.
std::vector<AnyNavKey> displaySearchKeys() {
    auto keys = anyKeys<DisplayNavKeys>();
    // Held in a local because insert needs both iterators from the same vector; two calls to
    // textSizeSearchKeys would return two separate ones.
    const auto textSize = textSizeSearchKeys();
    keys.insert(keys.end(), textSize.begin(), textSize.end());
    return keys;
}

const std::vector<SearchTitleLine>& displaySearchTitles() {
    // Built on the first call and kept until the program ends, which is what makes returning a
    // reference sound. Titles need not be unique: fontSize and AX_FONT_SIZE_APP_SETTING both use
    // the sheet's title.
    static const std::vector<SearchTitleLine> lines{
        {DisplayNavKeys::text, titledBy("display.header.text")},
        {DisplayNavKeys::pointer, titledBy("display.header.pointer")},
        {DisplayNavKeys::colorFilters, titledBy("display.header.colorFilters")},
        {DisplayNavKeys::AX_INVERT_COLOR, titledBy("display.invertColors")},
        {DisplayNavKeys::AX_INVERT_COLOR_MODE, titledBy("display.invertColorsMode")},
        {DisplayNavKeys::AX_INCREASE_CONTRAST, titledBy("display.increaseContrast")},
        {DisplayNavKeys::AX_REDUCE_TRANSPARENCY, titledBy("display.reduceTransparency")},
        {DisplayNavKeys::AX_DIFFERENTIATE_WITHOUT_COLOR, titledBy("display.differentiateWithoutColor")},
        {DisplayNavKeys::AX_DIM_FLASHING, titledBy("photosensitiveMitigation.title", "Localizable-WXJ")},
        {DisplayNavKeys::AX_SHOW_WINDOW_TITLEBAR_ICONS, titledBy("display.showWindowTitleIcons")},
        {DisplayNavKeys::AX_SHOW_TOOLBAR_BUTTON_SHAPES, titledBy("display.showToolbarButtonShapes")},
        // The legacy menu-bar picker; under LargeMenus the text size's menu row too.
        {DisplayNavKeys::AX_MENU_FONT_SIZE, titledBy("display.menuBarSize").alsoShownAs("display.textSize.menu")},
        {DisplayNavKeys::AX_ENHANCE_CONTRAST, titledBy("display.contrast")},
        {DisplayNavKeys::AX_PREFERS_HORIZ_TEXT_LAYOUT, titledBy("display.prefersHorizontalTextLayout")},
        {DisplayNavKeys::AX_FIND_CURSOR, titledBy("display.shakePointer")},
        {DisplayNavKeys::AX_CURSOR_SIZE, titledBy("display.pointerSize")},
        {DisplayNavKeys::AX_POINTER_OUTLINE_COLOR, titledBy("display.pointerOutlineColor")},
        {DisplayNavKeys::AX_POINTER_FILL_COLOR, titledBy("display.pointerFillColor")},
        {DisplayNavKeys::AX_POINTER_RESET_COLOR, titledBy("display.pointerReset")},
        {DisplayNavKeys::AX_DISPLAY_FILTER_ENABLED, titledBy("display.colorFilter.enable")},
        {DisplayNavKeys::AX_DISPLAY_FILTER_TYPE, titledBy("display.colorFilter.type")},
        {DisplayNavKeys::AX_DISPLAY_FILTER_INTENSITY, titledBy("display.colorFilter.intensity")},
        {DisplayNavKeys::AX_DISPLAY_FILTER_TINT_COLOR, titledBy("display.colorFilter.tint")},
        {FontSizeSheetNavKeys::fontSize, titledBy("display.textSize.sheet.title")},
        {FontSizeSheetNavKeys::AX_FONT_SIZE, titledBy("display.textSize.row.label")},
        {FontSizeSheetNavKeys::AX_FONT_SIZE_SLIDER, titledBy("display.textSize.slider.hiddenLabel")},
        {FontSizeSheetNavKeys::AX_FONT_SIZE_EXAMPLE, titledBy("display.textSize.fontSizeDefault.example")},
        {FontSizeSheetNavKeys::AX_FONT_SIZE_APP_SETTING, titledBy("display.textSize.sheet.title")},
        // The menu options are a development feature whose texts are not
        // translated: found as their page.
        {MenuOptionsSheetNavKeys::menuOptions, foundAsPage()},
        {MenuOptionsSheetNavKeys::AX_MENU_BAR_FONT_SIZE_MAX, foundAsPage()},
    };
    return lines;
}
