#pragma once

#include "Framework/NavKeys/NavKey.h"
#include "Framework/NavKeys/SearchTitle.h"

#include <vector>

// Navigation keys of the accessibility-shortcut page.

// Rows of the accessibility-shortcut page. Each feature row is keyed "AX_" +
// its feature identifier.
BVP_NAV_KEYS(ShortcutNavKeys, AX_SHORTCUT_DESC, AX_SHORTCUT_FEATURES, AX_feature)

// Search finds the accessibility-shortcut page by the cases of ShortcutNavKeys,
// each in declaration order, and titles each key as ShortcutNavKeys.cpp lists.
std::vector<AnyNavKey> shortcutSearchKeys();
const std::vector<SearchTitleLine>& shortcutSearchTitles();
