#pragma once

#include "Framework/NavKeys/NavKey.h"

// Navigation keys of the personal-voice page.

// The personal-voice page.
BVP_NAV_KEYS(PersonalVoiceNavKeys, AX_PERSONAL_VOICES)
