#pragma once

#include "Framework/NavKeys/NavKey.h"

#include <vector>

// Search-key lists of the pages whose keys come from several enumerations.
// Each list is the cases of its enumerations, each enumeration in declaration
// order. The lists returned by reference are built on first use and kept for
// the life of the process.

// ZoomNavKeys, AdvancedNavKeys, ChooseDisplayNavKeys: 41 keys.
const std::vector<AnyNavKey>& zoomSearchKeys();

// FontSizeSheetNavKeys, then MenuOptionsSheetNavKeys while the LargeMenus
// feature flag is on. Built afresh on every call, so it follows the flag.
std::vector<AnyNavKey> textSizeSearchKeys();

// SpokenContentNavKeys, SpokenContentPronunciationsNavKeys,
// SpeakAnnouncementsNavKeys, SpeakSelectionNavKeys,
// SpeakItemUnderPointerNavKeys, TypingEchoNavKeys: 31 keys.
const std::vector<AnyNavKey>& spokenContentSearchKeys();

// AudioNavKeys, HeadphoneSettingsNavKeys, BackgroundSoundsSheetNavKeys,
// HeadphoneAccommodationNavKeys: 48 keys.
const std::vector<AnyNavKey>& audioSearchKeys();

// VoiceControlNavKeys, ActionsNavKeys, CommandsSheetNavKeys,
// VocabularySheetNavKeys: 20 keys.
const std::vector<AnyNavKey>& voiceControlSearchKeys();

// KeyboardNavKeys, KeyboardAccessNavKeys, StickyKeysNavKeys, SlowKeysNavKeys,
// VirtualKeyboardNavKeys: 64 keys.
const std::vector<AnyNavKey>& keyboardSearchKeys();

// SwitchControlNavKeys, SwitchTimingNavKeys, NavigationTimingNavKeys: 32 keys.
const std::vector<AnyNavKey>& switchControlSearchKeys();

// PointerControlNavKeys, MouseOptionsNavKeys, TrackpadOptionsNavKeys,
// MouseKeysOptionsNavKeys, AlternatePointerActionsOptionsNavKeys,
// HeadPointerOptionsNavKeys: 43 keys.
const std::vector<AnyNavKey>& pointerControlSearchKeys();
