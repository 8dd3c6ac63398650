#pragma once

#include <QString>
#include <QStringList>
#include <optional>

// The voice-control store's vocabulary as the page's classic actions use it.
class BVPVCSettingsShim {
public:
    // Phrases imported from the file (0 on failure, with the error's text:
    // its message, a line break, its details); unsupported gets the phrases
    // left out for characters the store cannot carry. Nothing is imported
    // when a language would hold more phrases than the store keeps for one
    // (VoiceControlSettingsStore::kMaximumEntriesPerLocale) or the
    // voice-control domain would grow past what the store reads back.
    static qint64 importFrom(const QString& path, QString* error, QStringList* unsupported = nullptr);
    // Phrases exported for locale (all languages when none); 0 and the error on failure.
    static qint64 exportTo(const QString& path, const std::optional<QString>& localeIdentifier, QString* error);
    static void removeAllVocabularyEntriesForActiveLocale();
    static qint64 visibleVocabularyEntriesForActiveLocaleCount();
    static qint64 visibleVocabularyEntriesForAllLocalesCount();

    // What the user is told of phrases the store cannot carry: one phrase
    // not added, or the phrases an import left out (the first ten named).
    // Each such character shows as U+FFFD.
    static QString unsupportedPhraseText(const QString& phrase);
    static QString unsupportedPhrasesText(const QStringList& phrases);
    static constexpr qsizetype kUnsupportedPhrasesNamed = 10;
};
