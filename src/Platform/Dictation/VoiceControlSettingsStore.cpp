/*
 * Keeps the custom vocabulary as one stored value, a map from locale to a list of entry maps, with
 * the sleep state as a plain integer beside it. Reads filter a locale's list through
 * vocabIsVisible and build VocabularyEntry values from what remains. Edits go through
 * updateVocabulary, which hands a lambda a copy of the current map and posts a change notice only
 * when the lambda reports a change and the write succeeds. Deletion marks an entry instead of
 * taking it out, so an edit has to start from the full stored list, hidden items included, and put
 * all of it back.
 */
#include "Platform/Dictation/VoiceControlSettingsStore.h"

#include "Platform/Dictation/DictationPreferences.h"
#include "Platform/Log.h"
#include "Platform/NotificationCenter.h"
#include "Platform/PreferenceStore.h"
#include "Platform/StoredListMerge.h"
#include "Platform/PropertyList.h"
#include "Platform/Scheduler.h"
#include "Platform/Services.h"

#include <QSet>
#include <QVariantMap>
#include <functional>
#include <memory>

namespace Platform::Dictation {

namespace {
// These keys are the stored format. Entries written under an old key would lose that field after a
// rename, and without its text an entry is no longer visible.
const QString kVocabTextKey = QStringLiteral("Text");
const QString kVocabPronunciationsKey = QStringLiteral("Pronunciations");
const QString kVocabCreationDateKey = QStringLiteral("CreationDate");
const QString kVocabDeletedKey = QStringLiteral("Deleted");

// Hides an item that is not a map, is marked deleted or has no string as its text. A missing
// deletion mark reads as false, which is why vocabStoredFrom writes none.
bool vocabIsVisible(const QVariant& stored) {
    if (stored.typeId() != QMetaType::QVariantMap) return false;
    const QVariantMap map = stored.toMap();
    return !map.value(kVocabDeletedKey).toBool() && map.value(kVocabTextKey).typeId() == QMetaType::QString;
}

// The locale comes from the caller because the entry map does not hold it: it is the key the list
// is stored under. A pronunciation that is not a string is dropped without losing the entry.
VocabularyEntry vocabEntryFrom(const QVariantMap& map, const QString& locale) {
    VocabularyEntry entry;
    entry.text = map.value(kVocabTextKey).toString();
    for (const QVariant& p : map.value(kVocabPronunciationsKey).toList())
        if (p.typeId() == QMetaType::QString) entry.pronunciations << p.toString();
    entry.localeIdentifier = locale;
    entry.creationDate = map.value(kVocabCreationDateKey).toDateTime();
    return entry;
}

QVariantMap vocabStoredFrom(const QString& text, const QStringList& pronunciations, const QDateTime& created) {
    QVariantMap map{{kVocabTextKey, text}, {kVocabCreationDateKey, created}};
    // No key stands for no pronunciations, the same form setPronunciations leaves behind when it
    // is given an empty list.
    if (!pronunciations.isEmpty()) map.insert(kVocabPronunciationsKey, pronunciations);
    return map;
}
} // namespace

// Appends the text to a copy of the pronunciations, so one trial encoding covers every string and
// a single bad one refuses the whole entry.
bool VoiceControlSettingsStore::canCarry(const QString& text, const QStringList& pronunciations) {
    // The codec that writes the store's file is the judge of what it can hold.
    return PropertyList::write(QStringList(pronunciations) << text).has_value();
}

int VoiceControlSettingsStore::persistentSleepState() const {
    return _services.preferences().value(domain, persistentSleepStateKey).toInt();
}

bool VoiceControlSettingsStore::setPersistentSleepState(int state) {
    return _services.preferences().setValue(domain, persistentSleepStateKey, state);
}

QString VoiceControlSettingsStore::activeLocaleIdentifier() const { return _preferences.bestLocaleIdentifier(); }

std::vector<VocabularyEntry> VoiceControlSettingsStore::visibleEntries(const QString& locale) const {
    // Another writer's change of the vocabulary is announced as its own notice.
    _services.preferences().announceChangesWith(domain, vocabularyKey, vocabularyEntriesChangedNotification);
    std::vector<VocabularyEntry> entries;
    const QVariantMap vocabulary = _services.preferences().value(domain, vocabularyKey).toMap();
    // A missing vocabulary or an unknown locale becomes an empty map or list here, so the caller
    // gets no entries rather than an error.
    const QVariantList list = vocabulary.value(locale).toList();
    entries.reserve(list.size());
    for (const QVariant& stored : list)
        if (vocabIsVisible(stored)) entries.push_back(vocabEntryFrom(stored.toMap(), locale));
    return entries;
}

// Entries come grouped by locale, in the key order of the map, and in stored order within a
// locale. The preferences are read again for each locale.
std::vector<VocabularyEntry> VoiceControlSettingsStore::allVisibleEntries() const {
    std::vector<VocabularyEntry> entries;
    for (const QString& locale : localesWithEntries()) {
        auto some = visibleEntries(locale);
        entries.insert(entries.end(), some.begin(), some.end());
    }
    return entries;
}

QStringList VoiceControlSettingsStore::localesWithEntries() const {
    QStringList locales;
    const QVariantMap vocabulary = _services.preferences().value(domain, vocabularyKey).toMap();
    for (auto it = vocabulary.begin(); it != vocabulary.end(); ++it) {
        const QVariantList list = it.value().toList();
        // A locale whose entries are all marked deleted still has its key in the map, but is not
        // listed.
        if (std::any_of(list.begin(), list.end(), vocabIsVisible)) locales << it.key();
    }
    return locales;
}

// The result tells whether the store was written, not whether anything changed. When change
// returns false its edits are dropped, because the value is handed back as it was read. Callers
// that must tell a refusal from a success keep their own flag outside the lambda, as addEntry does
// with its result.
bool VoiceControlSettingsStore::updateVocabulary(const std::function<bool(QVariantMap&)>& change) {
    bool changed = false;
    const bool written = updateStoredList(_services.preferences(), domain, vocabularyKey, QMetaType::QVariantMap,
                                          QStringLiteral("Voice Control vocabulary"), [&](const QVariant& current) {
                                              QVariantMap vocabulary = current.toMap();
                                              changed = change(vocabulary);
                                              return changed ? QVariant(vocabulary) : current;
                                          });
    if (written && changed) {
        // The task captures the services and not this store, so the store may be gone when the
        // task runs; the services must still exist then.
        Services* services = &_services;
        _services.scheduler().post(
            [services] { services->distributedCenter().post(vocabularyEntriesChangedNotification); });
    }
    return written;
}

VoiceControlSettingsStore::AddResult VoiceControlSettingsStore::addEntry(const QString& text,
                                                                         const QStringList& pronunciations,
                                                                         const QString& locale) {
    // Only the test trims. The text is stored as given and later compared exactly, so "Oslo" and
    // "Oslo " are two different entries.
    if (text.trimmed().isEmpty()) return AddResult::Blank;
    if (!canCarry(text, pronunciations)) {
        BVLOG_ERROR() << "VoiceControl: a vocabulary phrase holds characters the store cannot carry";
        return AddResult::UnsupportedCharacters;
    }
    // Starts as success and is lowered by the lambda, which sees the stored list. A refusal there
    // writes no new entry, so the reason has to travel out through this variable.
    AddResult result = AddResult::Added;
    const QDateTime now = QDateTime::currentDateTimeUtc();
    const bool written = updateVocabulary([&](QVariantMap& vocabulary) {
        QVariantList list = vocabulary.value(locale).toList();
        int visible = 0;
        for (const QVariant& stored : list) {
            if (!vocabIsVisible(stored)) continue;
            ++visible;
            if (stored.toMap().value(kVocabTextKey).toString() == text) result = AddResult::Duplicate;
        }
        // A duplicate is reported as such even when the locale is full. With 9,999 visible entries
        // one more fits; with 10,000 the answer is Full. Entries marked deleted do not count.
        if (result == AddResult::Added && visible >= kMaximumEntriesPerLocale) result = AddResult::Full;
        if (result != AddResult::Added) return false;
        list << vocabStoredFrom(text, pronunciations, now);
        vocabulary.insert(locale, list);
        return true;
    });
    if (!written) return AddResult::WriteFailed;
    return result;
}

// Sorts out texts the store cannot carry first, then adds the rest in one change, all or nothing
// with regard to the maximum. The carried pointers refer into the caller's vector, which must stay
// unchanged until the call returns.
VoiceControlSettingsStore::AddEntriesResult VoiceControlSettingsStore::addEntries(
    const std::vector<VocabularyEntry>& entries) {
    int count = 0;
    bool tooMany = false;
    QStringList unsupported;
    std::vector<const VocabularyEntry*> carried;
    carried.reserve(entries.size());
    for (const VocabularyEntry& entry : entries) {
        if (canCarry(entry.text, entry.pronunciations)) carried.push_back(&entry);
        else unsupported << entry.text;
    }
    if (!unsupported.isEmpty())
        BVLOG_ERROR() << "VoiceControl: " << unsupported.size()
                      << " vocabulary phrases hold characters the store cannot carry; left out";
    const QDateTime now = QDateTime::currentDateTimeUtc();
    const bool written = updateVocabulary([&](QVariantMap& vocabulary) {
        QHash<QString, QSet<QString>> texts;
        QHash<QString, QVariantList> lists;
        // Loads a locale's list and the set of its visible texts on first use, so a batch with
        // many entries scans each stored list once. The set then answers both the duplicate test
        // and the count against the maximum.
        auto listOf = [&](const QString& locale) -> QVariantList& {
            auto it = lists.find(locale);
            if (it != lists.end()) return *it;
            QVariantList list = vocabulary.value(locale).toList();
            QSet<QString>& seen = texts[locale];
            for (const QVariant& stored : list)
                if (vocabIsVisible(stored)) seen.insert(stored.toMap().value(kVocabTextKey).toString());
            return lists.insert(locale, list).value();
        };
        for (const VocabularyEntry* each : carried) {
            const VocabularyEntry& entry = *each;
            if (entry.text.trimmed().isEmpty()) continue;
            // Both references point into hashes that may move their contents when a new locale is
            // inserted, so they are fetched anew for each entry, the list first because listOf
            // also fills the set.
            QVariantList& list = listOf(entry.localeIdentifier);
            QSet<QString>& seen = texts[entry.localeIdentifier];
            if (seen.contains(entry.text)) continue;
            // Tested after the duplicate check, so repeating a known text never counts as too
            // many. With 9,999 texts stored and two new ones, the first brings the set to 10,000
            // and the second stops the batch; returning false then drops the first as well.
            if (seen.size() >= kMaximumEntriesPerLocale) {
                tooMany = true;
                return false;
            }
            seen.insert(entry.text);
            list << vocabStoredFrom(entry.text, entry.pronunciations,
                                    entry.creationDate.isValid() ? entry.creationDate : now);
            ++count;
        }
        if (count == 0) return false;
        // The map is touched only after the loop has passed every entry, so a batch that stops
        // halfway leaves no locale partly changed.
        for (auto it = lists.begin(); it != lists.end(); ++it) vocabulary.insert(it.key(), it.value());
        return true;
    });
    // The count may be above zero when the batch was stopped, so it is reported as 0 in that case.
    return {written && !tooMany, tooMany ? 0 : count, tooMany, unsupported};
}

// A null text selects all visible entries of the locale. Otherwise every visible entry with
// exactly that text is changed, should the list hold it more than once.
bool VoiceControlSettingsStore::changeVisibleEntries(const QString& locale, const QString* text,
                                                     const std::function<void(QVariantMap&)>& change) {
    return updateVocabulary([&](QVariantMap& vocabulary) {
        QVariantList list = vocabulary.value(locale).toList();
        bool changed = false;
        for (QVariant& stored : list) {
            if (!vocabIsVisible(stored)) continue;
            QVariantMap map = stored.toMap();
            if (text && map.value(kVocabTextKey).toString() != *text) continue;
            change(map);
            // Compares with the stored map before it is overwritten, so an edit that leaves all
            // entries equal reports no change and posts no notice.
            changed = changed || map != stored.toMap();
            stored = map;
        }
        if (changed) vocabulary.insert(locale, list);
        return changed;
    });
}

// The entry keeps its other fields and its place in the list. Adding the same text later appends a
// new entry, because a marked one no longer counts as a duplicate.
bool VoiceControlSettingsStore::removeEntry(const QString& text, const QString& locale) {
    return changeVisibleEntries(locale, &text, [](QVariantMap& entry) { entry.insert(kVocabDeletedKey, true); });
}

bool VoiceControlSettingsStore::setPronunciations(const QString& text, const QString& locale,
                                                  const QStringList& pronunciations) {
    return changeVisibleEntries(locale, &text, [&](QVariantMap& entry) {
        if (pronunciations.isEmpty()) entry.remove(kVocabPronunciationsKey);
        else entry.insert(kVocabPronunciationsKey, pronunciations);
    });
}

// Works in two passes over the locale: the first keeps or marks what is stored, the second appends
// wanted texts that were not found. For stored A, B and wanted B, C, it marks A, keeps B untouched
// and appends C.
bool VoiceControlSettingsStore::replaceVisibleEntries(const QString& locale,
                                                      const std::vector<VocabularyEntry>& entries,
                                                      const QStringList* before) {
    QStringList wanted;
    QHash<QString, QDateTime> dates;
    for (const VocabularyEntry& entry : entries) {
        // The first occurrence of a text decides its place and its date; dates also serves as the
        // set of wanted texts.
        if (entry.text.trimmed().isEmpty() || dates.contains(entry.text)) continue;
        wanted << entry.text;
        dates.insert(entry.text, entry.creationDate);
    }
    if (wanted.size() > kMaximumEntriesPerLocale) {
        BVLOG_ERROR() << "VoiceControl: " << wanted.size() << " vocabulary entries are more than a language keeps";
        return false;
    }
    const QDateTime now = QDateTime::currentDateTimeUtc();
    return updateVocabulary([&](QVariantMap& vocabulary) {
        QVariantList list = vocabulary.value(locale).toList();
        QSet<QString> kept;
        bool changed = false;
        for (QVariant& stored : list) {
            if (!vocabIsVisible(stored)) continue;
            QVariantMap map = stored.toMap();
            const QString text = map.value(kVocabTextKey).toString();
            // Only the first visible entry with a wanted text is kept. A second one with the same
            // text falls through to the checks below.
            if (dates.contains(text) && !kept.contains(text)) {
                kept.insert(text);
                continue;
            }
            // If the editor read A and B, now wants only A, and another writer has added D
            // meanwhile, B is marked deleted and D stays.
            if (before && !before->contains(text)) continue;  // stored since by another: not this editor's
            map.insert(kVocabDeletedKey, true);
            stored = map;
            changed = true;
        }
        for (const QString& text : std::as_const(wanted)) {
            if (kept.contains(text)) continue;
            const QDateTime date = dates.value(text);
            // Added without pronunciations: only the text and date of the given entries are used
            // here.
            list << vocabStoredFrom(text, {}, date.isValid() ? date : now);
            changed = true;
        }
        if (changed) vocabulary.insert(locale, list);
        return changed;
    });
}

bool VoiceControlSettingsStore::removeAllEntries(const QString& locale) {
    return changeVisibleEntries(locale, nullptr, [](QVariantMap& entry) { entry.insert(kVocabDeletedKey, true); });
}

} // namespace Platform::Dictation
