/*
 * Moves vocabulary between files and the settings store. An import reads the file, decides between
 * property list and plain text, collects entries from either form and hands them to the store in
 * one call, so a file that fails to parse never reaches it. Failures travel back as a strings key
 * in the outcome. An export goes the other way, building one map per locale with the same keys the
 * import looks for, and replaces the target file only once everything is written.
 */
#include "Platform/Dictation/VocabularyFile.h"

#include "Platform/Dictation/VoiceControlSettingsStore.h"
#include "Platform/ImportFile.h"
#include "Platform/PropertyList.h"

#include <QFileInfo>
#include <QSaveFile>
#include <QStringDecoder>

namespace Platform::Dictation {

namespace {
const QString kVocabFileText = QStringLiteral("Text");
const QString kVocabFilePronunciations = QStringLiteral("Pronunciations");
const QString kVocabFileCreationDate = QStringLiteral("CreationDate");

// The outcome's ok looks only at the error key, so a failure needs one that is not empty.
VocabularyFile::Outcome vocabFileFailure(const QString& errorKey, const QString& detail = {}) {
    VocabularyFile::Outcome outcome;
    outcome.errorKey = errorKey;
    outcome.detail = detail;
    return outcome;
}

bool vocabFileLooksLikeXml(const QByteArray& content) {
    // A UTF-8 byte-order mark and leading white space may come before the XML. UTF-16 content does
    // not match here and counts as a property list only through its extension.
    qsizetype i = content.startsWith("\xEF\xBB\xBF") ? 3 : 0;
    while (i < content.size() && QChar::isSpace(uchar(content[i]))) ++i;
    return content.mid(i, 5) == "<?xml" || content.mid(i, 6) == "<plist";
}
} // namespace

std::optional<QStringList> VocabularyFile::textPhrases(const QByteArray& content, QString* errorKey) {
    QStringDecoder::Encoding encoding = QStringDecoder::Utf8;
    QByteArray body = content;
    // The byte-order mark picks the encoding and is cut off so it does not become part of the
    // first phrase; without one the content is read as UTF-8. Bytes FF FE 41 00 leave 41 00, which
    // is "A" in little-endian order.
    if (content.startsWith("\xFF\xFE")) {
        encoding = QStringDecoder::Utf16LE;
        body = content.mid(2);
    } else if (content.startsWith("\xFE\xFF")) {
        encoding = QStringDecoder::Utf16BE;
        body = content.mid(2);
    } else if (content.startsWith("\xEF\xBB\xBF")) {
        body = content.mid(3);
    }
    // Stateless because the whole content is here: a sequence cut off at the end is an error, not
    // something to hold for a next chunk.
    QStringDecoder decoder(encoding, QStringDecoder::Flag::Stateless);
    const QString text = decoder.decode(body);
    // A UTF-16 body of odd length, such as 3 bytes, ends in half a code unit and is refused by its
    // size alone.
    if (decoder.hasError() || ((encoding != QStringDecoder::Utf8) && body.size() % 2 != 0)) {
        if (errorKey) *errorKey = QStringLiteral("VocabularyImportExport.invalidEncoding");
        return std::nullopt;
    }
    QStringList phrases;
    for (const QString& line : text.split(u'\n')) {
        QString phrase = line;
        if (phrase.endsWith(u'\r')) phrase.chop(1);
        phrase = phrase.trimmed();
        // Order and duplicates are kept, and a file of blank lines gives an empty list, which is
        // not an error.
        if (!phrase.isEmpty()) phrases << phrase;
    }
    return phrases;
}

std::optional<VocabularyFile::Chosen> VocabularyFile::readChosenFile(const QString& path, QString* errorKey) {
    ImportFile file = ImportFile::read(path, kMaximumFileSize);
    if (!file.ok()) {
        if (errorKey) {
            switch (file.problem) {
            case ImportFile::Problem::NotAPlainFile: *errorKey = QStringLiteral("VocabularyImportExport.notAPlainFile"); break;
            case ImportFile::Problem::TooLarge: *errorKey = QStringLiteral("VocabularyImportExport.fileTooLarge"); break;
            default: *errorKey = QStringLiteral("VocabularyImportExport.cannotReadFile"); break;
            }
        }
        return std::nullopt;
    }
    // Has to be worked out before the content is moved into the result. The extension decides on
    // its own, so a file carrying it that is not a valid property list fails to parse instead of
    // being imported line by line as phrases.
    const bool propertyList = QFileInfo(path).suffix() == extension || vocabFileLooksLikeXml(file.content);
    return Chosen{std::move(file.content), propertyList};
}

VocabularyFile::Outcome VocabularyFile::importFile(const QString& path, VoiceControlSettingsStore& store) {
    QString errorKey;
    const std::optional<Chosen> chosen = readChosenFile(path, &errorKey);
    if (!chosen) return vocabFileFailure(errorKey);
    return importContent(chosen->content, chosen->propertyList, store);
}

VocabularyFile::Outcome VocabularyFile::importContent(const QByteArray& content, bool propertyList,
                                                      VoiceControlSettingsStore& store) {
    std::vector<VocabularyEntry> entries;
    if (propertyList) {
        const PlistResult result = PropertyList::read(content);
        if (!result.ok()) {
            const PlistError& e = *result.error;
            return vocabFileFailure(QStringLiteral("VocabularyImportExport.cannotReadFile"),
                                    QStringLiteral("%1 (line %2, column %3)").arg(e.message).arg(e.line).arg(e.column));
        }
        // A root that is not a map converts to an empty one, so the lookup is harmless and the
        // type test below catches both a wrong root and a missing vocabulary.
        const QVariant vocabulary = result.value.toMap().value(vocabularyKey);
        if (result.value.typeId() != QMetaType::QVariantMap || vocabulary.typeId() != QMetaType::QVariantMap)
            return vocabFileFailure(QStringLiteral("VocabularyImportExport.wrongFormat"));
        const QVariantMap byLocale = vocabulary.toMap();
        for (auto it = byLocale.begin(); it != byLocale.end(); ++it) {
            for (const QVariant& item : it.value().toList()) {
                // An item of the wrong type, or without a string for its text, is passed over and
                // the rest still import; only a wrong root or vocabulary type fails the file.
                if (item.typeId() != QMetaType::QVariantMap) continue;
                const QVariantMap map = item.toMap();
                if (map.value(kVocabFileText).typeId() != QMetaType::QString) continue;
                VocabularyEntry entry;
                entry.text = map.value(kVocabFileText).toString();
                entry.localeIdentifier = it.key();
                for (const QVariant& p : map.value(kVocabFilePronunciations).toList())
                    if (p.typeId() == QMetaType::QString) entry.pronunciations << p.toString();
                if (map.value(kVocabFileCreationDate).typeId() == QMetaType::QDateTime)
                    entry.creationDate = map.value(kVocabFileCreationDate).toDateTime();
                entries.push_back(std::move(entry));
            }
        }
    } else {
        QString errorKey;
        const auto phrases = textPhrases(content, &errorKey);
        if (!phrases) return vocabFileFailure(errorKey);
        // Plain text names no language, so all its phrases get the locale active at this moment.
        const QString locale = store.activeLocaleIdentifier();
        entries.reserve(phrases->size());
        for (const QString& phrase : *phrases) entries.push_back({phrase, {}, locale, {}});
    }
    const VoiceControlSettingsStore::AddEntriesResult result = store.addEntries(entries);
    // Nothing written is not in itself a failure. If all 3 phrases of a file are already there,
    // added is 0, full is false, and the import succeeds with a count of 0. With added above 0
    // there was something to store, so the write failed.
    if (!result.written) {
        if (result.full)
            return vocabFileFailure(QStringLiteral("VocabularyImportExport.importOverflowWillOccurAlertTitle"));
        if (result.added > 0) return vocabFileFailure(QStringLiteral("VocabularyImportExport.cannotWrite"));
    }
    VocabularyFile::Outcome outcome;
    outcome.added = result.added;
    // Left-out phrases are reported only here; the failure outcomes above return without them.
    outcome.unsupported = result.unsupported;
    return outcome;
}

qint64 VocabularyFile::exportFile(const QString& path, const std::optional<QString>& locale,
                                  VoiceControlSettingsStore& store, QString* error) {
    QVariantMap byLocale;
    qint64 count = 0;
    // A given locale is used even if it has no entries. The result is then 0 phrases, the same
    // number a failure returns, so the caller has to look at the error text to tell them apart.
    const QStringList locales = locale ? QStringList{*locale} : store.localesWithEntries();
    for (const QString& each : locales) {
        QVariantList list;
        for (const VocabularyEntry& entry : store.visibleEntries(each)) {
            QVariantMap map{{kVocabFileText, entry.text}};
            // Missing pronunciations or dates are left out rather than written empty; the import
            // reads an absent key the same way.
            if (!entry.pronunciations.isEmpty()) map.insert(kVocabFilePronunciations, entry.pronunciations);
            if (entry.creationDate.isValid()) map.insert(kVocabFileCreationDate, entry.creationDate);
            list << map;
        }
        count += list.size();
        if (!list.isEmpty()) byLocale.insert(each, list);
    }
    const auto content = PropertyList::write(QVariantMap{{vocabularyKey, byLocale}}, error);
    if (!content) return 0;
    QSaveFile file(path);
    // QSaveFile writes to a temporary file and puts it in place on commit. The conditions run in
    // this order so that a failed open or a short write never reaches commit, and an existing file
    // at the path stays as it was.
    if (!file.open(QIODevice::WriteOnly) || file.write(*content) != content->size() || !file.commit()) {
        if (error) *error = file.errorString();
        return 0;
    }
    return count;
}

} // namespace Platform::Dictation
