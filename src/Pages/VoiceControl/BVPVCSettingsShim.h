#pragma once

#include <QString>
#include <optional>

// The voice-control store's vocabulary as the page's classic actions use it.
class BVPVCSettingsShim {
public:
    // Phrases imported from the file (0 on failure, with the error's text).
    static qint64 importFrom(const QString& path, QString* error);
    // Phrases exported for locale (all languages when none); 0 and the error on failure.
    static qint64 exportTo(const QString& path, const std::optional<QString>& localeIdentifier, QString* error);
    static void removeAllVocabularyEntriesForActiveLocale();
    static qint64 visibleVocabularyEntriesForActiveLocaleCount();
    static qint64 visibleVocabularyEntriesForAllLocalesCount();
};
