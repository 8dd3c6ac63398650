#pragma once

#include "Framework/NavKeys/NavKey.h"
#include "Framework/NavKeys/SearchTitle.h"

#include <vector>

// Navigation keys of the hearing-devices page.

// Rows of the hearing-devices page (combined controls).
BVP_NAV_KEYS(HearingAidsNavKeys,
             AX_HEARING_AIDS_BLUETOOTH_ENABLE,
             AX_HEARING_AIDS_SEARCHING_ENABLE,
             AX_HEARING_AIDS_ADJUST_INDEPENDENTLY,
             AX_HEARING_AIDS_FORGET_THIS_DEVICE,
             AX_HEARING_AIDS_MIXED_VOLUME,
             AX_HEARING_AIDS_MICROPHONE_LEVEL,
             AX_HEARING_AIDS_SENSITIVITY,
             AX_HEARING_AIDS_STREAMING_VOLUME,
             AX_HEARING_AIDS_TREBLE,
             AX_HEARING_AIDS_BASS,
             AX_HEARING_COMBINED_PRESETS,
             AX_HEARING_COMBINED_STREAMING_PRESETS,
             AX_HEARING_AIDS_MULTI_DEVICE_SETTING)

// Left-ear controls (identifiers only: not searchable).
BVP_NAV_KEYS(LeftHearingAidsNavKeys,
             AX_HEARING_AIDS_STREAMING_TO_LEFT,
             AX_LEFT_HEARING_AIDS_MIXED_VOLUME,
             AX_LEFT_HEARING_AIDS_SENSITIVITY,
             AX_LEFT_HEARING_AIDS_MICROPHONE_LEVEL,
             AX_LEFT_HEARING_AIDS_STREAMING_VOLUME,
             AX_LEFT_HEARING_PRESETS,
             AX_LEFT_HEARING_STREAMING_PRESETS)

// Right-ear controls (identifiers only: not searchable).
BVP_NAV_KEYS(RightHearingAidsNavKeys,
             AX_HEARING_AIDS_STREAMING_TO_RIGHT,
             AX_RIGHT_HEARING_AIDS_MIXED_VOLUME,
             AX_RIGHT_HEARING_AIDS_SENSITIVITY,
             AX_RIGHT_HEARING_AIDS_MICROPHONE_LEVEL,
             AX_RIGHT_HEARING_AIDS_STREAMING_VOLUME,
             AX_RIGHT_HEARING_PRESETS,
             AX_RIGHT_HEARING_STREAMING_PRESETS)

// Search finds the hearing-devices page by the cases of HearingAidsNavKeys,
// each in declaration order, and titles each key as HearingAidsNavKeys.cpp
// lists.
std::vector<AnyNavKey> hearingAidsSearchKeys();
const std::vector<SearchTitleLine>& hearingAidsSearchTitles();
