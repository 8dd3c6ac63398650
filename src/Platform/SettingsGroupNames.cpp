/*
 * Turns the identifier of a preference domain or settings pane into words for the user. A table
 * built once maps each identifier to a key of the strings tables, and settingsGroupName looks the
 * key up and localises it. settingsGroupNameOrAnother builds on that and puts general words in
 * place of an empty result. The table holds keys, not translated text, so localized() is asked
 * anew on each call.
 */
#include "Platform/SettingsGroupNames.h"

#include "Platform/AssistantServices.h"
#include "Platform/BackgroundSoundService.h"
#include "Platform/Dictation/DictationPreferences.h"
#include "Platform/Dictation/VoiceControlSettingsStore.h"
#include "Platform/FeatureFlagService.h"
#include "Platform/HearingAids.h"
#include "Platform/LiveSpeechPhrases.h"
#include "Platform/Localization.h"
#include "Platform/MediaAccessibility.h"
#include "Platform/NameRecognition.h"
#include "Platform/PersonalAudio.h"
#include "Platform/PreferenceStore.h"
#include "Platform/SpeechVoicePreferences.h"
#include "Platform/Support/BVMouseSettings.h"
#include "Platform/Support/BVPreferences.h"
#include "Platform/Support/BVSpeech.h"
#include "Platform/SymbolicHotKeys.h"
#include "Platform/VocalShortcuts.h"

#include <QHash>

namespace Platform {

namespace {

// One row of the table while it is being built. nameKey points to a string literal, which lives as
// long as the program, so the hash can keep the bare pointer after the rows are gone.
struct SettingsGroup {
    QString identifier;
    const char* nameKey;  // in the strings tables
};

// Every settings group the pane reads or writes, and the panes it opens.
const QHash<QString, const char*>& settingsGroupNameKeys() {
    // Built on the first call, not at program start, and the language makes that initialisation
    // safe when several threads arrive together. Afterwards the hash is only read.
    static const QHash<QString, const char*> keys = [] {
        const SettingsGroup groups[] = {
            {QString::fromLatin1(BVPreferencesDomain), "settingsGroup.accessibility"},
            {QString::fromLatin1(PreferenceStore::globalDomain), "settingsGroup.global"},
            {FeatureFlagService::domain, "settingsGroup.featureFlags"},
            {Dictation::DictationPreferences::domain, "settingsGroup.dictation"},
            {Dictation::VoiceControlSettingsStore::domain, "settingsGroup.voiceControl"},
            {OvikPreferences::assistantDomain, "settingsGroup.ovik"},
            {OvikPreferences::servicesDomain, "settingsGroup.ovikServices"},
            {OvikPreferences::voiceTriggerDomain, "settingsGroup.ovikVoiceTrigger"},
            {QString::fromLatin1(MediaAccessibility::domain), "settingsGroup.mediaAccessibility"},
            {LiveSpeechPhraseStore::domain, "settingsGroup.liveSpeech"},
            {NameRecognitionService::domain, "settingsGroup.nameRecognition"},
            {VocalShortcutStore::domain, "settingsGroup.vocalShortcuts"},
            {QString::fromLatin1(PersonalAudioSettings::kDomain), "settingsGroup.personalAudio"},
            {QString::fromLatin1(HearingAidSettings::kDomain), "settingsGroup.hearingDevices"},
            {QString::fromLatin1(BackgroundSoundSettings::kDomain), "settingsGroup.backgroundSounds"},
            {QString::fromLatin1(SpeechVoicePreferences::kDomain), "settingsGroup.speechVoices"},
            {QString::fromLatin1(BVSpeechSynthesisDomain), "settingsGroup.speech"},
            {QStringLiteral("com.orvelle.speech.recognition.OrvelleSpeechRecognition.prefs"),
             "settingsGroup.speechRecognition"},
            {QString::fromLatin1(SymbolicHotKeys::domain), "settingsGroup.keyboardShortcuts"},
            {QStringLiteral("com.orvelle.hidSystem"), "settingsGroup.pointerDevices"},
            {QString::fromLatin1(BVMachineSettingsDomain), "settingsGroup.machine"},
            {QString::fromLatin1(BVTouchMouseDriverDomain), "settingsGroup.touchMouse"},
            // Applications whose text size the text-size sheet sets.
            {QStringLiteral("com.orvelle.Dovra"), "settingsGroup.calendar"},
            {QStringLiteral("com.orvelle.trovel"), "settingsGroup.fileManager"},
            {QStringLiteral("com.orvelle.mail"), "settingsGroup.mail"},
            {QStringLiteral("com.orvelle.TalvoChat"), "settingsGroup.messages"},
            {QStringLiteral("com.orvelle.Notes"), "settingsGroup.notes"},
            // Settings panes.
            {QString::fromLatin1(SettingsPanes::ovik), "settingsGroup.pane.ovik"},
            {QString::fromLatin1(SettingsPanes::sound), "settingsGroup.pane.sound"},
            {QString::fromLatin1(SettingsPanes::keyboard), "settingsGroup.pane.keyboard"},
        };
        QHash<QString, const char*> byIdentifier;
        // insert replaces an earlier entry, so if two rows had the same identifier the later one
        // would name it.
        for (const SettingsGroup& group : groups) byIdentifier.insert(group.identifier, group.nameKey);
        return byIdentifier;
    }();
    return keys;
}

} // namespace

// The match is exact and case-sensitive: com.orvelle.mail finds settingsGroup.mail, while
// com.orvelle.Mail finds nothing.
QString settingsGroupName(const QString& identifier) {
    // For an unknown identifier value() returns a default-constructed pointer, which is null, and
    // no key is localised.
    const char* key = settingsGroupNameKeys().value(identifier);
    return key ? localized(key) : QString();
}

// Also falls back when a known group's localised text is empty, since only the resulting name is
// tested.
QString settingsGroupNameOrAnother(const QString& identifier) {
    const QString name = settingsGroupName(identifier);
    return name.isEmpty() ? localized("settingsGroup.anotherApplication") : name;
}

} // namespace Platform
