#pragma once

#include "Framework/NavKeys/NavKey.h"
#include "Framework/NavKeys/SearchTitle.h"

#include <vector>

// Navigation keys of the screen-reader page.

// Rows of the screen-reader page.
BVP_NAV_KEYS(NarraLineNavKeys, AX_NARRALINE_ENABLED, AX_NL_OPEN_TRAINING, AX_NL_OPEN_UTILITY)

// Search finds the screen-reader page by the cases of NarraLineNavKeys, each in
// declaration order, and titles each key as NarraLineNavKeys.cpp lists.
std::vector<AnyNavKey> narraLineSearchKeys();
const std::vector<SearchTitleLine>& narraLineSearchTitles();
