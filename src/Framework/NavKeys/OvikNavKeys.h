#pragma once

#include "Framework/NavKeys/NavKey.h"

// Navigation keys of the voice-assistant page.

// Rows of the voice-assistant page.
BVP_NAV_KEYS(OvikNavKeys, AX_TYPE_TO_OVIK_ENABLED, AX_OVIK_PREFS, AX_OVIK_ATYPICAL_SPEECH)
