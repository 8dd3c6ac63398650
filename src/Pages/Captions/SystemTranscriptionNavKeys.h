#pragma once

#include "Framework/NavKeys/NavKey.h"
#include "Framework/NavKeys/SearchTitle.h"

#include <vector>

// Navigation keys of the live-captions page.

// Rows of the live-captions page.
BVP_NAV_KEYS(SystemTranscriptionNavKeys,
             AX_SYSTEM_TRANSCRIPTION_ENABLED,
             AX_SYSTEM_TRANSCRIPTION_TEXT_FONT_FAMILY_MAIN,
             AX_SYSTEM_TRANSCRIPTION_TEXT_FONT_SIZE_MAIN,
             AX_SYSTEM_TRANSCRIPTION_TEXT_COLOR_MAIN,
             AX_SYSTEM_TRANSCRIPTION_BACKGROUND_COLOR_MAIN,
             AX_SYSTEM_TRANSCRIPTION_LANGUAGE,
             AX_IN_APP,
             AX_CHATLENS_TRANSCRIPTIONS)

// Search finds the live-captions page by the cases of
// SystemTranscriptionNavKeys, each in declaration order, and titles each key as
// SystemTranscriptionNavKeys.cpp lists.
std::vector<AnyNavKey> systemTranscriptionSearchKeys();
const std::vector<SearchTitleLine>& systemTranscriptionSearchTitles();
