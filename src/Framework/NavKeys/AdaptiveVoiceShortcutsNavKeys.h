#pragma once

#include "Framework/NavKeys/NavKey.h"

// Navigation keys of the vocal-shortcuts page.

// Rows of the vocal-shortcuts page and its sheets.
BVP_NAV_KEYS(AdaptiveVoiceShortcutsNavKeys,
             AX_ADAPTIVE_VOICE_SHORTCUTS,
             AX_ADAPTIVE_VOICE_SHORTCUTS_ONBOARDING,
             AX_ADAPTIVE_VOICE_SHORTCUTS_ADD,
             AX_ADAPTIVE_VOICE_SHORTCUTS_DELETE,
             AX_ADAPTIVE_VOICE_SHORTCUTS_DETAIL)
