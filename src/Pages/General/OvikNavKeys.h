#pragma once

#include "Framework/NavKeys/NavKey.h"
#include "Framework/NavKeys/SearchTitle.h"

#include <vector>

// Navigation keys of the voice-assistant page.

// Rows of the voice-assistant page.
BVP_NAV_KEYS(OvikNavKeys, AX_TYPE_TO_OVIK_ENABLED, AX_OVIK_PREFS, AX_OVIK_ATYPICAL_SPEECH)

// Search finds the voice-assistant page by the cases of OvikNavKeys, each in
// declaration order, and titles each key as OvikNavKeys.cpp lists.
std::vector<AnyNavKey> ovikSearchKeys();
const std::vector<SearchTitleLine>& ovikSearchTitles();
