#include "Pages/VoiceControl/BVPVCSettingsShim.h"

#include "Framework/BVPUtilities.h"
#include "Platform/Dictation/DictationServices.h"
#include "Platform/Dictation/VocabularyFile.h"
#include "Platform/Services.h"

#include <QLocale>

using Platform::Dictation::VocabularyFile;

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
} // namespace

QString BVPVCSettingsShim::unsupportedPhraseText(const QString& phrase) {
    return BVPLOCSTR("voiceControl.vocabulary.unsupportedCharacters %@").arg(shimShownPhrase(phrase));
}

QString BVPVCSettingsShim::unsupportedPhrasesText(const QStringList& phrases) {
    if (phrases.isEmpty()) return {};
    QStringList named;
    for (const QString& phrase : phrases.first(std::min(phrases.size(), kUnsupportedPhrasesNamed)))
        named << shimShownPhrase(phrase);
    if (phrases.size() <= kUnsupportedPhrasesNamed)
        return BVPLOCSTR("VocabularyImportExport.phrasesLeftOut %@").arg(QLocale().createSeparatedList(named));
    // The count closes the list, so the names are joined without a conjunction.
    return BVPLOCSTR("VocabularyImportExport.phrasesLeftOutMore %@ %@")
        .arg(named.join(QStringLiteral(", ")), QLocale().toString(qlonglong(phrases.size() - kUnsupportedPhrasesNamed)));
}

qint64 BVPVCSettingsShim::importFrom(const QString& path, QString* error, QStringList* unsupported) {
    const VocabularyFile::Outcome outcome = VocabularyFile::importFile(path, shimStore());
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
    return failure.isEmpty() ? count : 0;
}

void BVPVCSettingsShim::removeAllVocabularyEntriesForActiveLocale() {
    shimStore().removeAllEntries(shimStore().activeLocaleIdentifier());
}

qint64 BVPVCSettingsShim::visibleVocabularyEntriesForActiveLocaleCount() {
    return qint64(shimStore().visibleEntries(shimStore().activeLocaleIdentifier()).size());
}

qint64 BVPVCSettingsShim::visibleVocabularyEntriesForAllLocalesCount() {
    return qint64(shimStore().allVisibleEntries().size());
}
