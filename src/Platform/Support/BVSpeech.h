#pragma once

#include "Platform/Support/BVSetting.h"

#include <cstdint>
#include <optional>

// Spoken content in the accessibility domain: the switches of spoken
// announcements, speak selection and typing feedback, the typing-feedback
// options, and the enumerations BVSpeechSettings shows.

enum BVSpeakSelectionHighlightOptions : std::int64_t {
    BVSpeakSelectionHighlightNone = 0,
    BVSpeakSelectionHighlightWords = 1,
    BVSpeakSelectionHighlightSentences = 2,
    BVSpeakSelectionHighlightWordsAndSentences = 3,
};
enum BVSpeakSelectionHighlightColor : std::int64_t {
    BVSpeakSelectionHighlightColorDefault = 0,
    BVSpeakSelectionHighlightColorBlue = 1,
    BVSpeakSelectionHighlightColorYellow = 2,
    BVSpeakSelectionHighlightColorGreen = 3,
    BVSpeakSelectionHighlightColorPink = 4,
    BVSpeakSelectionHighlightColorPurple = 5,
};
enum BVSpeakSelectionSentenceStyle : std::int64_t {
    BVSpeakSelectionSentenceStyleUnderline = 0,
    BVSpeakSelectionSentenceStyleBackgroundColor = 1,
};
enum BVSpokenContentControllerMode : std::int64_t {
    BVSpokenContentControllerModeAutomatically = 0,
    BVSpokenContentControllerModeNever = 1,
    BVSpokenContentControllerModeAlways = 2,
};
enum BVSpeakItemUnderMouseMode : std::int64_t {
    BVSpeakItemUnderMouseModeWhenZoomed = 1,
    BVSpeakItemUnderMouseModeAlways = 2,
};
enum BVSpeakItemUnderMouseVerbosity : std::int64_t {
    BVSpeakItemUnderMouseVerbosityHigh = 0,
    BVSpeakItemUnderMouseVerbosityMedium = 1,
    BVSpeakItemUnderMouseVerbosityLow = 2,
};

BV_SETTING(bool, BVSpokenAlertsIsEnabled, BVSpokenAlertsSetEnabled, "spokenAlertsEnabled", BVSpeechSettingsDomain, false)
BV_SETTING(bool, BVSpeakSelectionIsEnabled, BVSpeakSelectionSetEnabled, "speakSelectionEnabled", BVSpeechSettingsDomain,
           false)
BV_SETTING(bool, BVTypingEchoIsEnabled, BVTypingEchoSetEnabled, "typingEchoEnabled", BVSpeechSettingsDomain, false)

// Typing-feedback option bits: characters, words, selection changes and
// modifier keys. Other bits belong to other readers and pass through.
inline constexpr std::int64_t BVTypingEchoCharacters = 1;
inline constexpr std::int64_t BVTypingEchoWords = 4;
inline constexpr std::int64_t BVTypingEchoSelectionChanges = 8;
inline constexpr std::int64_t BVTypingEchoModifierKeys = 16;
inline constexpr std::int64_t BVTypingEchoOptionBits =
    BVTypingEchoCharacters | BVTypingEchoWords | BVTypingEchoSelectionChanges | BVTypingEchoModifierKeys;
BV_SETTING(std::int64_t, BVTypingEchoGetOptions, BVTypingEchoSetOptions, "typingEchoOptions", BVSpeechSettingsDomain,
           BVTypingEchoCharacters | BVTypingEchoWords)

// The speech-synthesis domain, where the speak-selection key combination lives.
inline constexpr char BVSpeechSynthesisDomain[] = "com.orvelle.speech.synthesis.general.prefs";
inline constexpr char BVSpeakSelectionHotKeyComboKey[] = "SpokenUIUseSpeakingHotKeyCombo";
inline constexpr char BVSpeakSelectionHotKeyActiveKey[] = "SpokenUIUseSpeakingHotKeyActive";
// Option (0x800) with the key of code 53.
inline constexpr std::int16_t BVSpeakSelectionDefaultHotKeyCombo = 2101;

// A stored number that is a whole number (an integer, or a real without a
// fraction); none for anything else. The speech domains' readers use it.
std::optional<std::int64_t> BVSpeechWholeNumber(const QVariant& stored);

// Whether the speak-selection key acts: off while its key is being
// recorded, speak selection's own state otherwise. Stored beside the
// combination.
void BVSpeakSelectionSyncEnabledPref(bool enabled);
bool BVSpeakSelectionHotKeyIsActive();
