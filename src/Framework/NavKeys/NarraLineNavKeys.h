#pragma once

#include "Framework/NavKeys/NavKey.h"

// Navigation keys of the screen-reader page.

// Rows of the screen-reader page.
BVP_NAV_KEYS(NarraLineNavKeys, AX_NARRALINE_ENABLED, AX_NL_OPEN_TRAINING, AX_NL_OPEN_UTILITY)
