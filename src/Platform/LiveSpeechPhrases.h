#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace Platform {

// One saved live-speech phrase.
struct LiveSpeechPhrase {
    QString text;
    QString inputIdentifier;
    QString categoryIdentifier;
    QDateTime creationDate;

    bool operator==(const LiveSpeechPhrase&) const = default;
};

// A category of phrases: the built-in Recents and Saved ones, or the user's.
struct LiveSpeechCategory {
    std::optional<QString> categoryIdentifier;
    QString name;
    QString localizedName;  // the name to show
    QString symbol;         // a symbol image name
    std::vector<LiveSpeechPhrase> phrases;
    bool saved = false;
    bool recents = false;

    bool operator==(const LiveSpeechCategory&) const = default;

    // Adds a phrase to this category; a text it holds already succeeds
    // without a second copy. False (with error) for a blank text or a
    // category the store does not have.
    bool addPhrase(const QString& text, const QString& inputIdentifier, QString* error = nullptr) const;
    // Deletes the phrase with the record's text from the record's category.
    bool deletePhrase(const LiveSpeechPhrase& phrase, QString* error = nullptr) const;
};

// The live-speech phrase store, kept in the preference store (domain
// "com.orvelle.livespeech"): the categories with their phrases under
// "Categories", the Recents limit under "MaximumPreferredPhraseCount" and
// the flat saved list under "SavedPhrases". Identifiers are only compared,
// never used as paths. A stored record that does not decode is logged and
// skipped, and kept by every write.
class LiveSpeechPhraseStore {
public:
    static inline const QString domain = QStringLiteral("com.orvelle.livespeech");
    static inline const QString categoriesKey = QStringLiteral("Categories");
    static inline const QString maximumCountKey = QStringLiteral("MaximumPreferredPhraseCount");
    static inline const QString savedPhrasesKey = QStringLiteral("SavedPhrases");
    // The built-in categories' identifiers.
    static inline const QString recentsIdentifier = QStringLiteral("recents");
    static inline const QString savedIdentifier = QStringLiteral("saved");

    // Recents and Saved, then the user's categories, in stored order.
    static std::vector<LiveSpeechCategory> categories();
    // A category with no identifier (a placeholder).
    static LiveSpeechCategory emptyCategory() { return {}; }
    // A new user category; none (with error) for a blank name or symbol.
    static std::optional<LiveSpeechCategory> addCategory(const QString& name, const QString& symbol,
                                                         QString* error = nullptr);
    static bool renameCategory(const QString& categoryIdentifier, const QString& name, QString* error = nullptr);
    static bool changeCategorySymbol(const QString& categoryIdentifier, const QString& symbol,
                                     QString* error = nullptr);
    // Deletes a user category and its phrases; nothing for any other identifier.
    static void deleteCategory(const QString& categoryIdentifier);

    static LiveSpeechPhrase emptyPhrase() { return {}; }
    static bool updatePhraseText(const QString& text, const QString& categoryIdentifier, const QString& newText,
                                 QString* error = nullptr);
    static bool movePhrase(const QString& text, const QString& sourceCategoryIdentifier,
                           const QString& targetCategoryIdentifier, QString* error = nullptr);

    // Management forces key of the store's domain: its lists cannot be changed.
    static bool isForced(const QString& key);

    // The limit of the Recents category (10 when none is stored).
    static int maximumPreferredPhraseCount();
    static void setMaximumPreferredPhraseCount(int count);
};

// The flat list of saved phrase texts.
class LiveSpeechPhraseManager {
public:
    QStringList savedPhrases() const;
    void setSavedPhrases(const QStringList& phrases);
};

} // namespace Platform
