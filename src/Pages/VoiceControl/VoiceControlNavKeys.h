#pragma once

#include "Framework/NavKeys/NavKey.h"
#include "Framework/NavKeys/SearchTitle.h"

#include <vector>

// Navigation keys of the voice-control page, its options menu and its two
// sheets.

// Rows of the voice-control page.
BVP_NAV_KEYS(VoiceControlNavKeys,
             AX_VOICE_CONTROL_ENABLED,
             AX_VOICE_CONTROL_LANGUAGE,
             AX_VOICE_CONTROL_MIC,
             AX_VOICE_CONTROL_OVERLAY,
             AX_VOICE_CONTROL_OVERLAY_FADING_ENABLED,
             AX_VOICE_CONTROL_OVERLAY_FADE_DELAY,
             AX_VOICE_CONTROL_OVERLAY_FADE_OPACITY,
             AX_VOICE_CONTROL_SHOW_HINTS_ENABLED,
             AX_VOICE_CONTROL_PLAY_SOUND_ENABLED,
             AX_VOICE_CONTROL_OPEN_TRAINING,
             AX_VOICE_CONTROL_AUDIO_DONATION_ENABLED)

// The options menu of the voice-control page footer and its items.
BVP_NAV_KEYS(ActionsNavKeys,
             AX_VOICE_CONTROL_OPTIONS,
             AX_VOICE_OPTION_VOCAB_IMPORT,
             AX_VOICE_OPTION_VOCAB_EXPORT,
             AX_VOICE_OPTION_VOCAB_DELETE_ALL,
             AX_VOICE_OPTION_COMMANDS_IMPORT,
             AX_VOICE_OPTION_COMMANDS_EXPORT,
             AX_VOICE_OPTION_COMMANDS_DELETE_ALL)

// The Commands button and the commands sheet.
BVP_NAV_KEYS(CommandsSheetNavKeys, AX_VOICE_CONTROL_COMMANDS)

// The Vocabulary button and the vocabulary sheet.
BVP_NAV_KEYS(VocabularySheetNavKeys, AX_VOICE_CONTROL_VOCABULARY)

// Search finds the voice-control page by the cases of VoiceControlNavKeys,
// ActionsNavKeys, CommandsSheetNavKeys, VocabularySheetNavKeys, each in
// declaration order, and titles each key as VoiceControlNavKeys.cpp lists.
std::vector<AnyNavKey> voiceControlSearchKeys();
const std::vector<SearchTitleLine>& voiceControlSearchTitles();
