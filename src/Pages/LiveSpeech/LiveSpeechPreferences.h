#pragma once

#include "Platform/LiveSpeechPhrases.h"
#include "Platform/ServicesBound.h"

#include <QMap>
#include <QVariant>
#include <QString>
#include <optional>

// The live-speech settings of the support library, and the phrase manager,
// behind one process-wide object. It follows newly installed services: under
// each it writes the saved phrases it reads back, so the list is never absent
// after start (an empty one where none is stored; a stored value that is no
// list is kept under a key of its own first; not while management forces it).
class LiveSpeechPreferences {
public:
    static LiveSpeechPreferences& shared();

    Platform::LiveSpeechPhraseManager& phraseManager() { return _phraseManager; }

    // The flat saved-phrase list: its texts, in order. Entries that are not
    // texts, or a stored value that is no list, are not shown (logged once
    // under the installed services).
    QStringList savedPhrases() const;
    // Stores the change an editor made from before (the texts as it read or
    // last wrote them) to texts, merged text by text into the list stored
    // now: texts another window stored meanwhile, and entries that are not
    // texts, stay where they are. False when the store refused it.
    bool setSavedPhrases(const QStringList& before, const QStringList& texts);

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
