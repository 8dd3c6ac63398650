#pragma once

#include "Platform/LiveSpeechPhrases.h"
#include "Platform/ServicesBound.h"

#include <QMap>
#include <QString>
#include <optional>

// The live-speech settings of the support library, and the phrase manager,
// behind one process-wide object. It follows newly installed services: under
// each it writes the saved phrases back once (an empty list when there are
// none), so the list is never absent after start.
class LiveSpeechPreferences {
public:
    static LiveSpeechPreferences& shared();

    Platform::LiveSpeechPhraseManager& phraseManager() { return _phraseManager; }

    bool enabled() const;
    void setEnabled(bool enabled);
    // Points; a stored size of 0 or less reads as 32.
    double fontSize() const;
    void setFontSize(double size);
    // Language identifier to voice identifier; none when nothing is stored or
    // what is stored is not texts. None is written as an empty map.
    std::optional<QMap<QString, QString>> languageVoiceSelections() const;
    void setLanguageVoiceSelections(const std::optional<QMap<QString, QString>>& selections);
    // Empty: the system language.
    QString preferredLanguage() const;
    void setPreferredLanguage(const QString& language);

    static constexpr double kDefaultFontSize = 32.0;

private:
    LiveSpeechPreferences() = default;
    void start();

    Platform::LiveSpeechPhraseManager _phraseManager;
    Platform::ServicesBinding _services;
};
