#pragma once

#include "Platform/Dictation/VoiceControlNotifications.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <functional>
#include <QVariantMap>
#include <vector>

namespace Platform {
class Services;
}

namespace Platform::Dictation {

class DictationPreferences;

// One vocabulary entry: a phrase recognition should know, with the
// pronunciations recorded for it.
struct VocabularyEntry {
    QString text;
    QStringList pronunciations;
    QString localeIdentifier;
    QDateTime creationDate;
    bool operator==(const VocabularyEntry&) const = default;
};

// Voice control's own store (domain "com.orvelle.voicecontrol"): the
// persistent sleep state and the custom vocabulary per locale. Deleted
// entries are kept marked (so other devices could learn of the deletion) and
// never listed as visible. A change of the vocabulary posts
// vocabularyEntriesChangedNotification on the distributed centre on a later
// main-queue turn.
class VoiceControlSettingsStore {
public:
    static inline const QString domain = QStringLiteral("com.orvelle.voicecontrol");
    static inline const QString vocabularyKey = QStringLiteral("Vocabulary");
    static inline const QString persistentSleepStateKey = QStringLiteral("PersistentSleepState");
    static inline const QString vocabularyEntriesChangedNotification =
        QStringLiteral("com.orvelle.voicecontrol.VocabularyEntriesChanged");
    static inline const QString localeIdentifierChangedNotification = kVoiceControlLocaleIdentifierChangedNotification;
    static constexpr int kMaximumEntriesPerLocale = 10000;

    enum class AddResult { Added, Blank, Duplicate, Full, UnsupportedCharacters, WriteFailed };

    // What adding several entries did.
    struct AddEntriesResult {
        bool written = true;       // false: nothing was stored (too many, or the write failed)
        int added = 0;
        bool full = false;         // the new texts would pass a locale's maximum
        QStringList unsupported;   // texts left out for characters the store cannot carry, in order
    };

    // Whether the store can carry text and its pronunciations: the property
    // list it is kept in holds no control characters but tab and line ends,
    // no lone surrogates and neither U+FFFE nor U+FFFF.
    static bool canCarry(const QString& text, const QStringList& pronunciations = {});

    VoiceControlSettingsStore(Services& services, DictationPreferences& preferences)
        : _services(services), _preferences(preferences) {}

    int persistentSleepState() const;
    bool setPersistentSleepState(int state);

    // The recognition language vocabulary belongs to now.
    QString activeLocaleIdentifier() const;

    // Visible entries of a locale, in stored order. From the first read on,
    // another writer's change of the vocabulary is announced (by the store's
    // check for outside changes) as vocabularyEntriesChangedNotification too.
    std::vector<VocabularyEntry> visibleEntries(const QString& locale) const;
    // Visible entries of every locale.
    std::vector<VocabularyEntry> allVisibleEntries() const;
    QStringList localesWithEntries() const;

    // Refuses a blank text, a text the locale holds already (exactly), a text
    // or pronunciation the store cannot carry, and a locale at its maximum.
    AddResult addEntry(const QString& text, const QStringList& pronunciations, const QString& locale);
    bool removeEntry(const QString& text, const QString& locale);
    bool setPronunciations(const QString& text, const QString& locale, const QStringList& pronunciations);
    bool removeAllEntries(const QString& locale);
    // Makes the visible entries of locale exactly these texts, in one write:
    // others are marked deleted, kept ones keep their pronunciations and
    // date, new ones are added (blank and repeated texts skipped). Refused
    // (false, nothing written) when the texts pass the locale's maximum.
    // Given before (the texts an editor read), only the editor's own change
    // is made: a text stored since that before lacks is kept.
    bool replaceVisibleEntries(const QString& locale, const std::vector<VocabularyEntry>& entries,
                               const QStringList* before = nullptr);
    // Adds the new texts of entries in one write: blank texts and texts the
    // locale has (or that repeat) are skipped, and those the store cannot
    // carry are left out and listed. Nothing is added when the locale would
    // pass its maximum.
    AddEntriesResult addEntries(const std::vector<VocabularyEntry>& entries);

private:
    bool updateVocabulary(const std::function<bool(QVariantMap&)>& change);
    // Changes the visible entries of locale (those with text, when given) in one write.
    bool changeVisibleEntries(const QString& locale, const QString* text,
                              const std::function<void(QVariantMap&)>& change);
    Services& _services;
    DictationPreferences& _preferences;
};

} // namespace Platform::Dictation
