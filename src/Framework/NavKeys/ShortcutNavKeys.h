#pragma once

#include "Framework/NavKeys/NavKey.h"

// Navigation keys of the accessibility-shortcut page.

// Rows of the accessibility-shortcut page. Each feature row is keyed "AX_" +
// its feature identifier.
BVP_NAV_KEYS(ShortcutNavKeys, AX_SHORTCUT_DESC, AX_SHORTCUT_FEATURES, AX_feature)
