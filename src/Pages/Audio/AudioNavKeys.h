#pragma once

#include "Framework/NavKeys/NavKey.h"
#include "Framework/NavKeys/SearchTitle.h"

#include <vector>

// Navigation keys of the audio page, its sheets and its headphone-accommodation
// section.

// Rows of the audio page, its background-sound rows and timer and tinnitus-
// filter controls.
BVP_NAV_KEYS(AudioNavKeys,
             headphones,
             backgroundSounds,
             AX_FLASH_SCREEN,
             AX_MONO_AUDIO,
             AX_PLAY_SYSTEM_SOUNDS,
             AX_SPATIAL_AUDIO_FOLLOWS_HEAD,
             AX_BACKGROUND_SOUNDS,
             AX_BACKGROUND_SOUND_CHOOSE,
             AX_BACKGROUND_SOUND_TIMER_CHOOSE,
             AX_BACKGROUND_SOUND_FILTER_CHOOSE,
             AX_BACKGROUND_SOUNDS_VOLUME,
             AX_BACKGROUND_SOUNDS_LOCK_SCREEN,
             AX_BACKGROUND_SOUNDS_TIMER_OPTIONS,
             AX_BACKGROUND_SOUNDS_TIMER_TOGGLE,
             AX_BACKGROUND_SOUNDS_TIMER_ALWAYS,
             AX_BACKGROUND_SOUNDS_TIMER_DURATION,
             AX_BACKGROUND_SOUNDS_FREQUENCY,
             AX_BACKGROUND_SOUNDS_BANDWIDTH,
             AX_BACKGROUND_SOUNDS_GAIN,
             AX_BACKGROUND_SOUNDS_FILTER,
             AX_BACKGROUND_SOUNDS_FILTER_RESET,
             AX_BACKGROUND_SOUNDS_FILTER_BALANCE,
             AX_SOUND_PREFS)

// One headphone's settings. A single device is revealed by "AX_HEADPHONES." +
// its address.
BVP_NAV_KEYS(HeadphoneSettingsNavKeys,
             AX_HEADPHONES,
             AX_HEADPHONE_PRESS_SPEED,
             AX_HEADPHONE_HOLD_DURATION,
             AX_HEADPHONE_NOISE_CANCEL,
             AX_HEADPHONE_TONE_VOLUME,
             AX_HEADPHONE_LOUD_NOISE_REDUCTION,
             AX_HEADPHONE_CASE_TONES,
             AX_HEADPHONE_CASE_TONES_VOLUME)

// The background-sound sheet. A sound's row is keyed "AX_SOUND." + its
// identifier.
BVP_NAV_KEYS(BackgroundSoundsSheetNavKeys, backgroundSoundSelect, AX_BG_SOUND_SELECT_HEADER, AX_SOUND)

// The background-sound timer sheet (identifiers only: not searchable).
BVP_NAV_KEYS(BackgroundSoundsTimerSheetNavKeys, backgroundSoundTimerSelect, AX_BG_SOUND_TIMER_HEADER)

// The tinnitus-filter sheet (identifiers only: not searchable).
BVP_NAV_KEYS(BackgroundSoundsFilterSheetNavKeys, backgroundSoundFilterSelect, AX_BG_SOUND_FILTER_HEADER, AX_BACKGROUND_SOUND_FILTER_OPTION)

// The headphone-accommodation section and its transparency controls.
BVP_NAV_KEYS(HeadphoneAccommodationNavKeys,
             AX_QTA_TOGGLE,
             AX_QTA_SETUP,
             AX_QTA_SHAPE,
             AX_QTA_LEVEL,
             AX_QTA_SAMPLE,
             AX_QTA_PHONE,
             AX_QTA_MEDIA,
             AX_QTA_TRANSPARENCY,
             AX_QTA_AMPLIFICATION,
             AX_QTA_BALANCE,
             AX_QTA_TONE,
             AX_QTA_NOISE_SUPPRESSOR,
             AX_QTA_BEAM_FORMING,
             AX_QTA_OWN_VOICE_AMPLIFICATION)

// Search finds the audio page by the cases of AudioNavKeys,
// HeadphoneSettingsNavKeys, BackgroundSoundsSheetNavKeys,
// HeadphoneAccommodationNavKeys, each in declaration order, and titles each key
// as AudioNavKeys.cpp lists.
std::vector<AnyNavKey> audioSearchKeys();
const std::vector<SearchTitleLine>& audioSearchTitles();
