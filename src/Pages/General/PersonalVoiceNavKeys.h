#pragma once

#include "Framework/NavKeys/NavKey.h"
#include "Framework/NavKeys/SearchTitle.h"

#include <vector>

// Navigation keys of the personal-voice page.

// The personal-voice page.
BVP_NAV_KEYS(PersonalVoiceNavKeys, AX_PERSONAL_VOICES)

// Search finds the personal-voice page by the cases of PersonalVoiceNavKeys,
// each in declaration order, and titles each key as PersonalVoiceNavKeys.cpp
// lists.
std::vector<AnyNavKey> personalVoiceSearchKeys();
const std::vector<SearchTitleLine>& personalVoiceSearchTitles();
