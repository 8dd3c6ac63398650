/*
 * Runs a vocabulary import as a rehearsal before the store is touched, and passes export, removal
 * and counts on to the same store. For an import the file is read once, its bytes become entries,
 * and the entries are replayed on a copy of the stored vocabulary. Only when that result keeps to
 * the limits are the same bytes handed to the real import. Failures come back as text through the
 * error pointer. No state is kept between calls: the store is fetched from the current services
 * each time.
 */
#include "Pages/VoiceControl/BVPVCSettingsShim.h"

#include "Framework/BVPUtilities.h"
#include "Pages/VoiceControl/VoiceControlStoreLimit.h"
#include "Platform/Dictation/DictationServices.h"
#include "Platform/Dictation/VocabularyFile.h"
#include "Platform/PreferenceStore.h"
#include "Platform/PropertyList.h"
#include "Platform/Services.h"

#include <QDateTime>
#include <QHash>
#include <QLocale>
#include <QSet>

using Platform::Dictation::VocabularyEntry;
using Platform::Dictation::VocabularyFile;
using Platform::Dictation::VoiceControlSettingsStore;

namespace {
Platform::Dictation::VoiceControlSettingsStore& shimStore() {
    return Platform::Services::current().dictation().voiceControlSettings();
}

// The phrase quoted, each character that does not print (the ones the store
// cannot carry among them) shown as U+FFFD, so the user sees where it is.
QString shimShownPhrase(const QString& phrase) {
    QString shown;
    shown.reserve(phrase.size() + 2);
    for (qsizetype i = 0; i < phrase.size(); ++i) {
        const QChar c = phrase.at(i);
        if (c.isHighSurrogate() && i + 1 < phrase.size() && phrase.at(i + 1).isLowSurrogate()) {
            const char32_t code = QChar::surrogateToUcs4(c, phrase.at(i + 1));
            shown += QChar::isPrint(code) ? phrase.mid(i, 2) : QString(QChar::ReplacementCharacter);
            ++i;
            continue;
        }
        shown += c.isPrint() || c == u' ' ? c : QChar(QChar::ReplacementCharacter);
    }
    return QStringLiteral("“%1”").arg(shown);
}

// A vocabulary file as the import reads it: its bytes and whether they are
// read as our property list (our extension, or XML) or as plain text.
struct ShimVocabularyFile {
    QByteArray content;
    bool propertyList = false;
    QString errorKey;  // why it is not read at all
};

ShimVocabularyFile shimReadVocabularyFile(const QString& path) {
    ShimVocabularyFile read;
    // On failure content stays empty and errorKey says why, so callers look at errorKey before
    // they use the bytes.
    if (auto chosen = VocabularyFile::readChosenFile(path, &read.errorKey)) {
        read.content = std::move(chosen->content);
        read.propertyList = chosen->propertyList;
    }
    return read;
}

// The entries of a file that reads, as the import takes them; none when it
// does not read (the import itself then says why).
std::optional<std::vector<VocabularyEntry>> shimFileEntries(const ShimVocabularyFile& file) {
    std::vector<VocabularyEntry> entries;
    if (!file.propertyList) {
        const auto phrases = VocabularyFile::textPhrases(file.content, nullptr);
        if (!phrases) return std::nullopt;
        // Plain text names no language, so its phrases go to the active one. They have no
        // pronunciations and no date; the rehearsal dates them with the current time.
        const QString locale = shimStore().activeLocaleIdentifier();
        for (const QString& phrase : *phrases) entries.push_back({phrase, {}, locale, {}});
        return entries;
    }
    const Platform::PlistResult result = Platform::PropertyList::read(file.content);
    const QVariant vocabulary = result.value.toMap().value(VocabularyFile::vocabularyKey);
    // A property list that does not parse, or whose vocabulary is not a dictionary, counts as
    // unreadable as a whole. Faults further in cost only the part concerned.
    if (!result.ok() || vocabulary.typeId() != QMetaType::QVariantMap) return std::nullopt;
    const QVariantMap byLocale = vocabulary.toMap();
    for (auto it = byLocale.begin(); it != byLocale.end(); ++it) {
        for (const QVariant& item : it.value().toList()) {
            const QVariantMap map = item.toMap();
            // An item that is not a dictionary turns into an empty map, so this test drops it
            // along with items whose text is missing or not a string. The rest of the list still
            // counts.
            if (map.value(QStringLiteral("Text")).typeId() != QMetaType::QString) continue;
            VocabularyEntry entry{map.value(QStringLiteral("Text")).toString(), {}, it.key(), {}};
            for (const QVariant& p : map.value(QStringLiteral("Pronunciations")).toList())
                if (p.typeId() == QMetaType::QString) entry.pronunciations << p.toString();
            // A missing or mistyped date leaves creationDate invalid, which the rehearsal replaces
            // with the current time.
            if (map.value(QStringLiteral("CreationDate")).typeId() == QMetaType::QDateTime)
                entry.creationDate = map.value(QStringLiteral("CreationDate")).toDateTime();
            entries.push_back(std::move(entry));
        }
    }
    return entries;
}

// The stored vocabulary as adding entries would leave it, as the store adds
// them (blank, repeated and uncarried texts skipped), with each locale's
// visible phrases before and after.
struct ShimVocabularyAfter {
    // The whole stored value with the new entries in it, languages the file does not mention
    // included, so that its size can be judged as it would be written.
    QVariant vocabulary;
    // Both have the same keys: the languages for which at least one entry passed the first checks.
    QHash<QString, qsizetype> before, after;
};

// Works on a copy, and nothing is written back. With alpha and beta visible in a language and a
// file giving beta, gamma, gamma, one entry is appended, before is 2 and after is 3.
ShimVocabularyAfter shimVocabularyAfter(const std::vector<VocabularyEntry>& entries) {
    const QString textKey = QStringLiteral("Text");
    QVariantMap vocabulary = Platform::Services::current()
                                 .preferences()
                                 .value(VoiceControlSettingsStore::domain, VoiceControlSettingsStore::vocabularyKey)
                                 .toMap();
    QHash<QString, QSet<QString>> seen;
    ShimVocabularyAfter out;
    const QDateTime now = QDateTime::currentDateTimeUtc();
    for (const VocabularyEntry& entry : entries) {
        if (entry.text.trimmed().isEmpty() || !VoiceControlSettingsStore::canCarry(entry.text, entry.pronunciations))
            continue;
        // The first usable entry of a language loads its visible phrases, and before is recorded
        // here, ahead of any addition. Phrases marked as deleted are not loaded, so importing one
        // again counts as new, though the old record stays in the list and still adds to the size.
        if (!seen.contains(entry.localeIdentifier)) {
            QSet<QString>& texts = seen[entry.localeIdentifier];
            for (const QVariant& stored : vocabulary.value(entry.localeIdentifier).toList()) {
                const QVariantMap map = stored.toMap();
                if (!map.value(QStringLiteral("Deleted")).toBool() && map.value(textKey).typeId() == QMetaType::QString)
                    texts.insert(map.value(textKey).toString());
            }
            out.before.insert(entry.localeIdentifier, texts.size());
        }
        // Looked up again for each entry, since an insertion into a QHash can invalidate
        // references taken earlier.
        QSet<QString>& texts = seen[entry.localeIdentifier];
        if (texts.contains(entry.text)) continue;
        texts.insert(entry.text);
        QVariantMap added{{textKey, entry.text},
                          {QStringLiteral("CreationDate"), entry.creationDate.isValid() ? entry.creationDate : now}};
        if (!entry.pronunciations.isEmpty()) added.insert(QStringLiteral("Pronunciations"), entry.pronunciations);
        QVariantList list = vocabulary.value(entry.localeIdentifier).toList();
        list << added;
        vocabulary.insert(entry.localeIdentifier, list);
    }
    for (auto it = seen.begin(); it != seen.end(); ++it) out.after.insert(it.key(), it.value().size());
    out.vocabulary = vocabulary;
    return out;
}

// Why the import must not go in (the message, a line break, the details),
// or empty: a language would hold more phrases than the store keeps for
// one, or the voice-control domain would grow past what the store reads back.
QString shimImportRefusal(const std::vector<VocabularyEntry>& entries) {
    constexpr qsizetype limit = VoiceControlSettingsStore::kMaximumEntriesPerLocale;
    const ShimVocabularyAfter after = shimVocabularyAfter(entries);
    const QString title = BVPLOCSTR("VocabularyImportExport.importOverflowWillOccurAlertTitle");
    for (auto it = after.after.begin(); it != after.after.end(); ++it) {
        // A language already over the limit does not block an import that adds nothing to it; only
        // growth beyond the limit does.
        if (it.value() <= limit || it.value() == after.before.value(it.key())) continue;
        // The room left, held at 0 when the language is already over. Were the limit 100, a
        // language going from 98 to 103 would be reported with 2 free, and one going from 100 to
        // 101 would get the text for no room.
        const qlonglong free = std::max<qlonglong>(0, limit - after.before.value(it.key()));
        return title + u'\n' +
               (free > 0 ? BVPLOCSTR("VocabularyImportExport.importOverflowFailAlertDescription").arg(free)
                         : BVPLOCSTR("VocabularyImportExport.importOverflowFailNoNewAlertDescription"));
    }
    // Tested apart from the counts, because a few long phrases can exceed the size while each
    // language stays within its number.
    if (!VoiceControlStoreLimit::fits(VoiceControlSettingsStore::domain, VoiceControlSettingsStore::vocabularyKey,
                                      after.vocabulary))
        return title + u'\n' + BVPLOCSTR("VocabularyImportExport.importTooLargeAlertDescription");
    return {};
}
} // namespace

QString BVPVCSettingsShim::unsupportedPhraseText(const QString& phrase) {
    return BVPLOCSTR("voiceControl.vocabulary.unsupportedCharacters %@").arg(shimShownPhrase(phrase));
}

// Up to ten phrases are all named, joined in the manner of the user's locale. Twelve give the
// first ten and the count 2. Both values go in through one arg call, so a phrase that itself
// contains %2 is not mistaken for a place to fill.
QString BVPVCSettingsShim::unsupportedPhrasesText(const QStringList& phrases) {
    if (phrases.isEmpty()) return {};
    QStringList named;
    // QList::first needs a count no larger than the list, hence the minimum.
    for (const QString& phrase : phrases.first(std::min(phrases.size(), kUnsupportedPhrasesNamed)))
        named << shimShownPhrase(phrase);
    if (phrases.size() <= kUnsupportedPhrasesNamed)
        return BVPLOCSTR("VocabularyImportExport.phrasesLeftOut %@").arg(QLocale().createSeparatedList(named));
    // The count closes the list, so the names are joined without a conjunction.
    return BVPLOCSTR("VocabularyImportExport.phrasesLeftOutMore %@ %@")
        .arg(named.join(QStringLiteral(", ")), QLocale().toString(qlonglong(phrases.size() - kUnsupportedPhrasesNamed)));
}

qint64 BVPVCSettingsShim::importFrom(const QString& path, QString* error, QStringList* unsupported) {
    if (unsupported) unsupported->clear();
    // What the file would add is worked out before anything is written.
    const ShimVocabularyFile file = shimReadVocabularyFile(path);
    QString refusal = file.errorKey.isEmpty() ? QString() : BVPLOCSTR(std::optional<QString>(file.errorKey)).value();
    if (refusal.isEmpty())
        if (const auto entries = shimFileEntries(file)) refusal = shimImportRefusal(*entries);
    if (!refusal.isEmpty()) {
        // The error is written only on failure, so text the caller left there survives a
        // successful import.
        if (error) *error = refusal;
        return 0;
    }
    // Takes the bytes that were checked instead of opening the path again, so a file changed on
    // disk in the meantime cannot slip past the limits.
    const VocabularyFile::Outcome outcome = VocabularyFile::importContent(file.content, file.propertyList, shimStore());
    // Handed over before the outcome is tested, so the caller also gets the list when the import
    // fails.
    if (unsupported) *unsupported = outcome.unsupported;
    if (!outcome.ok()) {
        if (error) {
            *error = BVPLOCSTR(std::optional<QString>(outcome.errorKey)).value();
            if (!outcome.detail.isEmpty()) *error += QStringLiteral("\n") + outcome.detail;
        }
        return 0;
    }
    return outcome.added;
}

qint64 BVPVCSettingsShim::exportTo(const QString& path, const std::optional<QString>& localeIdentifier, QString* error) {
    QString failure;
    const qint64 count = VocabularyFile::exportFile(path, localeIdentifier, shimStore(), &failure);
    if (!failure.isEmpty() && error) *error = failure;
    // The failure text decides, not the count: whatever count came with a failure is replaced by
    // 0.
    return failure.isEmpty() ? count : 0;
}

void BVPVCSettingsShim::removeAllVocabularyEntriesForActiveLocale() {
    shimStore().removeAllEntries(shimStore().activeLocaleIdentifier());
}

qint64 BVPVCSettingsShim::visibleVocabularyEntriesForActiveLocaleCount() {
    // Fetched and counted afresh at each call, so the result follows changes to the store and to
    // the active language.
    return qint64(shimStore().visibleEntries(shimStore().activeLocaleIdentifier()).size());
}

qint64 BVPVCSettingsShim::visibleVocabularyEntriesForAllLocalesCount() {
    return qint64(shimStore().allVisibleEntries().size());
}
