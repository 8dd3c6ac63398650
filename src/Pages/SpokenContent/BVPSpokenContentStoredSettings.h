#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <cstdint>
#include <optional>

// The stored announcement settings of
// "com.orvelle.speech.synthesis.general.prefs" as the announcements sheet
// shows them: the delay slider's scale, which rows management locks, and
// the custom phrases, stored as a whole. The announcements sheet controller
// derives from it and keeps the rest of these settings.
struct BVPSpeechAnnouncementSettings {
    static constexpr const char* kSystemVoice = "system";
    // The delay slider's positions 0, 50, … 250 stand for these seconds.
    static constexpr double kSliderBreaks[6] = {0, 2, 5, 10, 30, 60};
    static constexpr double kDefaultDelaySeconds = 20.0;

    static double getSecondsForDelaySlider(int position);
    static int delaySliderPositionForSeconds(double seconds);

    // Whether management forces the stored voice, phrase choice, custom
    // phrases or delay (the sheet locks their rows).
    static bool isVoiceForced();
    static bool isPhraseChoiceForced();
    static bool arePhrasesForced();
    static bool isDelayForced();

    // The phrases spoken before an alert, stored as a whole (none removes them).
    static void savePhraseArray(const std::optional<QStringList>& phrases);
    // The stored phrases: the texts of the stored list in their order, none
    // when no list is stored. Items that are no text are not offered (logged
    // once) and stay stored.
    static std::optional<QStringList> storedPhrases();
    // A phrase editor's change: base is the list it showed when it opened,
    // edited the list it shows now. Only the change is merged, entry by
    // entry, into the list stored now, so phrases another window stored
    // meanwhile and items that are no text stay. Then the sync step.
    static void savePhraseEdits(const QStringList& base, const QStringList& edited);

protected:
    static constexpr char kOptionsVoiceCreatorKey[] = "TalkingAlertsSelectedVoiceCreator";
    static constexpr char kOptionsVoiceIdKey[] = "TalkingAlertsSelectedVoiceID";
    static constexpr char kOptionsSpeakPhraseKey[] = "TalkingAlertsSpeakPhraseFlag";
    static constexpr char kOptionsStrategyKey[] = "TalkingAlertsPhraseSelectionStrategy";
    static constexpr char kOptionsPhraseIndexKey[] = "TalkingAlertsSelectedPhraseIndex";
    static constexpr char kOptionsDelayKey[] = "TalkingAlertsStartDelay";
    static constexpr char kOptionsPhrasesKey[] = "TalkingAlertsCustomPhraseArray";

    // The keys the announcements sheet writes.
    static constexpr const char* kOptionsSheetKeys[] = {kOptionsVoiceCreatorKey, kOptionsVoiceIdKey,
                                                        kOptionsSpeakPhraseKey,  kOptionsStrategyKey,
                                                        kOptionsPhraseIndexKey,  kOptionsDelayKey};

    static QVariant optionsValue(const char* key);
    static void optionsStore(const char* key, const QVariant& value);
    static bool optionsIsForced(const char* key);
    // The step that ends every write: the domain re-read, then
    // "com.orvelle.speech.synthesis.TalkingAlertsSyncWithPrefsNotification"
    // once the writes are done.
    static void _postTalkingAlertSettingsChangedNotification();
};

// Speak selection's key combination ("SpokenUIUseSpeakingHotKeyCombo" of the
// speech-synthesis domain) as the speak-selection sheet shows it. The page
// controller derives from it and stores the combination.
struct BVPSpeakSelectionKeyComboSetting {
    // The stored key combination, 2101 when absent or not a 16-bit number.
    static std::int16_t _currentSpeakSelectionComboKey();
    // Whether management forces the key combination (its row locks).
    static bool isSpeakSelectionComboForced();
};
