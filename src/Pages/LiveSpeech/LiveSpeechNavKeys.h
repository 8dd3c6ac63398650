#pragma once

#include "Framework/NavKeys/NavKey.h"
#include "Framework/NavKeys/SearchTitle.h"

#include <vector>

// Navigation keys of the live-speech page.

// Rows of the live-speech page and its category sheet. A category's row is
// keyed "AX_LIVE_SPEECH_CATEGORY_DETAIL." + its name.
BVP_NAV_KEYS(LiveSpeechNavKeys,
             AX_LIVE_SPEECH_ENABLED,
             AX_LIVE_SPEECH_FONT_SIZE,
             AX_LIVE_SPEECH_PREFERRED_LANGUAGE,
             AX_LIVE_SPEECH_SAVED_PHRASES,
             AX_LIVE_SPEECH_VOICE_SELECTION,
             AX_LIVE_SPEECH_ADD_CATEGORY,
             AX_LIVE_SPEECH_EDIT_CATEGORY,
             AX_LIVE_SPEECH_DELETE_CATEGORY,
             AX_LIVE_SPEECH_CATEGORY_DETAIL,
             AX_LIVE_SPEECH_CATEGORIES)

// Search finds the live-speech page by the cases of LiveSpeechNavKeys, each in
// declaration order, and titles each key as LiveSpeechNavKeys.cpp lists.
std::vector<AnyNavKey> liveSpeechSearchKeys();
const std::vector<SearchTitleLine>& liveSpeechSearchTitles();
