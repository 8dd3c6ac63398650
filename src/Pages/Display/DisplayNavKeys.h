#pragma once

#include "Framework/NavKeys/NavKey.h"
#include "Framework/NavKeys/SearchTitle.h"

#include <vector>

// Navigation keys of the display page and of the text-size sheets it opens.

// Rows of the display page.
BVP_NAV_KEYS(DisplayNavKeys,
             text,
             pointer,
             colorFilters,
             AX_INVERT_COLOR,
             AX_INVERT_COLOR_MODE,
             AX_INCREASE_CONTRAST,
             AX_REDUCE_TRANSPARENCY,
             AX_DIFFERENTIATE_WITHOUT_COLOR,
             AX_DIM_FLASHING,
             AX_SHOW_WINDOW_TITLEBAR_ICONS,
             AX_SHOW_TOOLBAR_BUTTON_SHAPES,
             AX_MENU_FONT_SIZE,
             AX_ENHANCE_CONTRAST,
             AX_PREFERS_HORIZ_TEXT_LAYOUT,
             AX_FIND_CURSOR,
             AX_CURSOR_SIZE,
             AX_POINTER_OUTLINE_COLOR,
             AX_POINTER_FILL_COLOR,
             AX_POINTER_RESET_COLOR,
             AX_DISPLAY_FILTER_ENABLED,
             AX_DISPLAY_FILTER_TYPE,
             AX_DISPLAY_FILTER_INTENSITY,
             AX_DISPLAY_FILTER_TINT_COLOR)

// The text-size row and sheet. AX_FONT_SIZE_APP_SETTING is also the prefix of
// each application row's key ("AX_FONT_SIZE_APP_SETTING." + name).
BVP_NAV_KEYS(FontSizeSheetNavKeys,
             fontSize,
             AX_FONT_SIZE,
             AX_FONT_SIZE_SLIDER,
             AX_FONT_SIZE_EXAMPLE,
             AX_FONT_SIZE_APP_SETTING)

// The menu-options sheet over the text-size sheet. AX_MENU_FONT_SIZE shares
// its text with the display page's legacy menu-bar picker.
BVP_NAV_KEYS(MenuOptionsSheetNavKeys, menuOptions, AX_MENU_FONT_SIZE, AX_MENU_BAR_FONT_SIZE_MAX)

// Search finds the display page by DisplayNavKeys, then the text-size keys
// (textSizeSearchKeys), and titles each key as below (DisplayNavKeys.cpp).
std::vector<AnyNavKey> displaySearchKeys();
const std::vector<SearchTitleLine>& displaySearchTitles();

// FontSizeSheetNavKeys, then MenuOptionsSheetNavKeys while the LargeMenus
// feature flag is on: asked afresh on every call, so it follows the flag.
std::vector<AnyNavKey> textSizeSearchKeys();
