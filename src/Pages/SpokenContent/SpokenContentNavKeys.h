#pragma once

#include "Framework/NavKeys/NavKey.h"
#include "Framework/NavKeys/SearchTitle.h"

#include <vector>

// Navigation keys of the spoken-content page, its option sheets and the
// reader row.

// Rows of the spoken-content page.
BVP_NAV_KEYS(SpokenContentNavKeys,
             AX_SPOKEN_LANGUAGE,
             AX_SPOKEN_VOICE,
             AX_SPOKEN_DETECT_LANGUAGES,
             AX_SPOKEN_PRONUNCIATIONS,
             AX_SPOKEN_ALERTS,
             AX_SPOKEN_HOTKEY,
             AX_SPOKEN_POINTER_ELEMENT,
             AX_SPOKEN_TYPING_ECHO)

// The pronunciations sheet.
BVP_NAV_KEYS(SpokenContentPronunciationsNavKeys, pronunciationsOptions, AX_SPOKEN_PRONUNCIATIONS_EDIT)

// The spoken-announcements sheet.
BVP_NAV_KEYS(SpeakAnnouncementsNavKeys,
             speakAnnouncementsOptions,
             AX_SPEECH_VOICES,
             AX_SPEECH_PHRASE,
             AX_SPEECH_DELAY,
             AX_SPEECH_TEST)

// The speak-selection sheet.
BVP_NAV_KEYS(SpeakSelectionNavKeys,
             speakSelectionOptions,
             AX_SPOKEN_SELECTION_HOTKEY,
             AX_SPOKEN_SELECTION_HIGHLIGHT_CONTENT,
             AX_SPOKEN_SELECTION_HIGHLIGHT_WORD_COLOR,
             AX_SPOKEN_SELECTION_HIGHLIGHT_SENTENCE_COLOR,
             AX_SPOKEN_SELECTION_HIGHLIGHT_SENTENCE_STYLE,
             AX_SPOKEN_SELECTION_SHOW_CONTROLLER)

// The speak-item-under-pointer sheet.
BVP_NAV_KEYS(SpeakItemUnderPointerNavKeys,
             speakItemUnderPointerOptions,
             AX_SPOKEN_POINTER_ELEMENT_MODE,
             AX_SPOKEN_POINTER_ELEMENT_VERBOSITY,
             AX_SPOKEN_POINTER_ELEMENT_DELAY)

// The typing-feedback sheet.
BVP_NAV_KEYS(TypingEchoNavKeys,
             typingEchoOptions,
             AX_SPOKEN_TYPING_ECHO_CHARS,
             AX_SPOKEN_TYPING_ECHO_WORDS,
             AX_SPOKEN_TYPING_ECHO_SELECTION,
             AX_SPOKEN_TYPING_ECHO_MODIFIER_KEYS)

// The reader row and its options sheet (identifiers only: not searchable).
BVP_NAV_KEYS(AccessibilityReaderNavKeys,
             hotkeyConfig,
             AX_READER_ENABLED,
             AX_READER_HOTKEY_ENABLED,
             AX_READER_AUTO_SPEAK,
             AX_READER_HOTKEY_VIEW_IN_READER)

// Search finds the spoken-content page by the cases of SpokenContentNavKeys,
// SpokenContentPronunciationsNavKeys, SpeakAnnouncementsNavKeys,
// SpeakSelectionNavKeys, SpeakItemUnderPointerNavKeys, TypingEchoNavKeys, each
// in declaration order, and titles each key as SpokenContentNavKeys.cpp lists.
std::vector<AnyNavKey> spokenContentSearchKeys();
const std::vector<SearchTitleLine>& spokenContentSearchTitles();
