/*
 * Supplies search with the keys of the hover-text page and a title for each of them. Both
 * functions cover the same three key sets, but only the key list follows the enums by itself: a
 * key added to one of them also needs a title line written here.
 */
#include "Pages/HoverText/HoverTextNavKeys.h"

std::vector<AnyNavKey> hoverTextSearchKeys() {
    // HoverColorNavKeys stays out to match sheetForAnchor(), which has no way to the hover-colour
    // sheet: a search hit on one of its rows could not be opened.
    return anyKeys<HoverTextTabNavKeys, HoverTextNavKeys, HoverTypingNavKeys>();
}

const std::vector<SearchTitleLine>& hoverTextSearchTitles() {
    // Built at the first call and kept until the program ends, so the returned reference stays
    // valid. Rows that carry the same title on both sheets are told apart by under():
    // "hoverText.fontSize" stands under "hoverText.settings" for hover text and under
    // "hoverTyping.settings" for hover typing. A row title that one sheet alone uses, such as
    // "hoverText.activationLock", goes without.
    static const std::vector<SearchTitleLine> lines{
        {HoverTextTabNavKeys::AX_HOVER_COLOR_ENABLE, titledBy("zoom.enableHoverColor")},
        {HoverTextTabNavKeys::AX_HOVER_TEXT_ENABLE, titledBy("zoom.enableHoverText")},
        {HoverTextTabNavKeys::AX_HOVER_TYPING_ENABLE, titledBy("zoom.enableHoverTyping")},
        {HoverTextNavKeys::hoverTextOptions, titledBy("zoom.enableHoverText")},
        {HoverTextNavKeys::hoverTextSettings, titledBy("hoverText.settings")},
        {HoverTextNavKeys::hoverTextColors, titledBy("hoverColor.appearance")},
        {HoverTextNavKeys::AX_HOVER_TEXT_FONT_SIZE, titledBy("hoverText.fontSize").under("hoverText.settings")},
        {HoverTextNavKeys::AX_HOVER_TEXT_FONT_FAMILY, titledBy("hoverText.fontFamily").under("hoverText.settings")},
        {HoverTextNavKeys::AX_HOVER_TEXT_MODIFIER, titledBy("hoverText.activationModifier")},
        {HoverTextNavKeys::AX_HOVER_TEXT_ACTIVATION_LOCK_MODE, titledBy("hoverText.activationLock")},
        {HoverTextNavKeys::AX_HOVER_TEXT_FG_COLOR, titledBy("hoverText.colors.text").under("hoverText.settings")},
        {HoverTextNavKeys::AX_HOVER_TEXT_BG_COLOR, titledBy("hoverText.colors.background").under("hoverText.settings")},
        {HoverTextNavKeys::AX_HOVER_TEXT_BORDER_COLOR, titledBy("hoverText.colors.border").under("hoverText.settings")},
        {HoverTextNavKeys::AX_HOVER_TEXT_ELEMENT_COLOR, titledBy("hoverText.colors.elementHighlight").under("hoverText.settings")},
        {HoverTypingNavKeys::hoverTypingOptions, titledBy("zoom.enableHoverTyping")},
        {HoverTypingNavKeys::hoverTypingSettings, titledBy("hoverTyping.settings")},
        {HoverTypingNavKeys::hoverTypingColors, titledBy("hoverText.colors")},
        {HoverTypingNavKeys::AX_HOVER_TYPING_FONT_SIZE, titledBy("hoverText.fontSize").under("hoverTyping.settings")},
        {HoverTypingNavKeys::AX_HOVER_TYPING_FONT_FAMILY, titledBy("hoverText.fontFamily").under("hoverTyping.settings")},
        {HoverTypingNavKeys::AX_HOVER_TYPING_ENTRY_LOCATION, titledBy("hoverText.textEntryLocation")},
        {HoverTypingNavKeys::AX_HOVER_TYPING_FG_COLOR, titledBy("hoverText.colors.text").under("hoverTyping.settings")},
        {HoverTypingNavKeys::AX_HOVER_TYPING_INSERTION_COLOR, titledBy("hoverText.colors.insertionPoint")},
        {HoverTypingNavKeys::AX_HOVER_TYPING_BG_COLOR, titledBy("hoverText.colors.background").under("hoverTyping.settings")},
        {HoverTypingNavKeys::AX_HOVER_TYPING_BORDER_COLOR, titledBy("hoverText.colors.border").under("hoverTyping.settings")},
        {HoverTypingNavKeys::AX_HOVER_TYPING_ELEMENT_COLOR, titledBy("hoverText.colors.elementHighlight").under("hoverTyping.settings")},
    };
    return lines;
}
