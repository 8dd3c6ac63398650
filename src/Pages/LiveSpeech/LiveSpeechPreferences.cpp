#include "Pages/LiveSpeech/LiveSpeechPreferences.h"

#include "Platform/Support/BVLiveSpeech.h"


LiveSpeechPreferences& LiveSpeechPreferences::shared() {
    static auto* const instance = new LiveSpeechPreferences;  // never destroyed
    if (instance->_services.follow()) instance->start();
    return *instance;
}

void LiveSpeechPreferences::start() { _phraseManager.setSavedPhrases(_phraseManager.savedPhrases()); }

bool LiveSpeechPreferences::enabled() const { return BVLiveSpeechEnabled(); }
void LiveSpeechPreferences::setEnabled(bool enabled) { BVLiveSpeechSetEnabled(enabled); }

double LiveSpeechPreferences::fontSize() const {
    const double size = BVLiveSpeechFontSize();
    return size > 0 ? size : kDefaultFontSize;
}
void LiveSpeechPreferences::setFontSize(double size) { BVLiveSpeechSetFontSize(size); }

std::optional<QMap<QString, QString>> LiveSpeechPreferences::languageVoiceSelections() const {
    return BVLiveSpeechLanguageVoiceSelections();
}
void LiveSpeechPreferences::setLanguageVoiceSelections(const std::optional<QMap<QString, QString>>& selections) {
    BVLiveSpeechSetLanguageVoiceSelections(selections.value_or(QMap<QString, QString>()));
}

QString LiveSpeechPreferences::preferredLanguage() const { return BVLiveSpeechPreferredLanguage(); }
void LiveSpeechPreferences::setPreferredLanguage(const QString& language) { BVLiveSpeechSetPreferredLanguage(language); }

