#pragma once

#include "Framework/NavKeys/NavKey.h"
#include "Framework/NavKeys/SearchTitle.h"

#include <vector>

// Navigation keys of the hover-text page and its three option sheets.

// Rows of the hover-text page.
BVP_NAV_KEYS(HoverTextTabNavKeys, AX_HOVER_COLOR_ENABLE, AX_HOVER_TEXT_ENABLE, AX_HOVER_TYPING_ENABLE)

// The hover-text options sheet.
BVP_NAV_KEYS(HoverTextNavKeys,
             hoverTextOptions,
             hoverTextSettings,
             hoverTextColors,
             AX_HOVER_TEXT_FONT_SIZE,
             AX_HOVER_TEXT_FONT_FAMILY,
             AX_HOVER_TEXT_MODIFIER,
             AX_HOVER_TEXT_ACTIVATION_LOCK_MODE,
             AX_HOVER_TEXT_FG_COLOR,
             AX_HOVER_TEXT_BG_COLOR,
             AX_HOVER_TEXT_BORDER_COLOR,
             AX_HOVER_TEXT_ELEMENT_COLOR)

// The hover-typing options sheet.
BVP_NAV_KEYS(HoverTypingNavKeys,
             hoverTypingOptions,
             hoverTypingSettings,
             hoverTypingColors,
             AX_HOVER_TYPING_FONT_SIZE,
             AX_HOVER_TYPING_FONT_FAMILY,
             AX_HOVER_TYPING_ENTRY_LOCATION,
             AX_HOVER_TYPING_FG_COLOR,
             AX_HOVER_TYPING_INSERTION_COLOR,
             AX_HOVER_TYPING_BG_COLOR,
             AX_HOVER_TYPING_BORDER_COLOR,
             AX_HOVER_TYPING_ELEMENT_COLOR)

// The hover-colour options sheet (identifiers only: not searchable).
BVP_NAV_KEYS(HoverColorNavKeys,
             hoverColorOptions,
             hoverColorSettings,
             hoverColorAppearance,
             AX_HOVER_COLOR_FONT_SIZE,
             AX_HOVER_COLOR_FONT_FAMILY,
             AX_HOVER_COLOR_MODIFIER,
             AX_HOVER_COLOR_ACTIVATION_LOCK_MODE,
             AX_HOVER_COLOR_FG_COLOR,
             AX_HOVER_COLOR_BG_COLOR,
             AX_HOVER_COLOR_BORDER_COLOR)

// Search finds the hover-text page by the cases of HoverTextTabNavKeys,
// HoverTextNavKeys, HoverTypingNavKeys, each in declaration order, and titles
// each key as HoverTextNavKeys.cpp lists.
std::vector<AnyNavKey> hoverTextSearchKeys();
const std::vector<SearchTitleLine>& hoverTextSearchTitles();
