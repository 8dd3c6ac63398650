#pragma once

#include "Framework/NavKeys/NavKey.h"
#include "Framework/NavKeys/SearchTitle.h"

#include <vector>

// Navigation keys of the vocal-shortcuts page.

// Rows of the vocal-shortcuts page and its sheets.
BVP_NAV_KEYS(AdaptiveVoiceShortcutsNavKeys,
             AX_ADAPTIVE_VOICE_SHORTCUTS,
             AX_ADAPTIVE_VOICE_SHORTCUTS_ONBOARDING,
             AX_ADAPTIVE_VOICE_SHORTCUTS_ADD,
             AX_ADAPTIVE_VOICE_SHORTCUTS_DELETE,
             AX_ADAPTIVE_VOICE_SHORTCUTS_DETAIL)

// Search finds the vocal-shortcuts page by the cases of
// AdaptiveVoiceShortcutsNavKeys, each in declaration order, and titles each key
// as AdaptiveVoiceShortcutsNavKeys.cpp lists.
std::vector<AnyNavKey> avsSearchKeys();
const std::vector<SearchTitleLine>& avsSearchTitles();
