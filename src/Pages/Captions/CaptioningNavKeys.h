#pragma once

#include "Framework/NavKeys/NavKey.h"
#include "Framework/NavKeys/SearchTitle.h"

#include <vector>

// Navigation keys of the captions page.

// Rows of the captions page and its profile editor sheet.
BVP_NAV_KEYS(CaptioningNavKeys,
             AX_CAPTIONING_PREFER_SDH,
             AX_CAPTIONING_LANGUAGE_MISMATCH,
             AX_CAPTIONING_STYLE_NAME,
             AX_CAPTIONING_BACKGROUND_COLOR,
             AX_CAPTIONING_BACKGROUND_COLOR_OVERRIDE,
             AX_CAPTIONING_BACKGROUND_OPACITY,
             AX_CAPTIONING_BACKGROUND_OPACITY_OVERRIDE,
             AX_CAPTIONING_TEXT_COLOR,
             AX_CAPTIONING_TEXT_COLOR_OVERRIDE,
             AX_CAPTIONING_TEXT_SIZE,
             AX_CAPTIONING_TEXT_SIZE_OVERRIDE,
             AX_CAPTIONING_FONT_DEFAULT,
             AX_CAPTIONING_FONT_DEFAULT_OVERRIDE,
             AX_CAPTIONING_TEXT_OPACITY,
             AX_CAPTIONING_TEXT_OPACITY_OVERRIDE,
             AX_CAPTIONING_EDGE_STYLE,
             AX_CAPTIONING_EDGE_STYLE_OVERRIDE,
             AX_CAPTIONING_WINDOW_COLOR,
             AX_CAPTIONING_WINDOW_COLOR_OVERRIDE,
             AX_CAPTIONING_WINDOW_OPACITY,
             AX_CAPTIONING_WINDOW_OPACITY_OVERRIDE,
             AX_CAPTIONING_FONT_MONOSPACE_SERIF,
             AX_CAPTIONING_FONT_PROPORTIONAL_SERIF,
             AX_CAPTIONING_FONT_MONOSPACE,
             AX_CAPTIONING_FONT_PROPORTIONAL,
             AX_CAPTIONING_FONT_CASUAL,
             AX_CAPTIONING_FONT_CURSIVE,
             AX_CAPTIONING_FONT_SMALL_CAPITAL)

// Search finds the captions page by the cases of CaptioningNavKeys, each in
// declaration order, and titles each key as CaptioningNavKeys.cpp lists.
std::vector<AnyNavKey> captionsSearchKeys();
const std::vector<SearchTitleLine>& captionsSearchTitles();
