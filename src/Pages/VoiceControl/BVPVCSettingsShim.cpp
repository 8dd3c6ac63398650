#include "Pages/VoiceControl/BVPVCSettingsShim.h"

#include "Framework/BVPUtilities.h"
#include "Platform/Dictation/DictationServices.h"
#include "Platform/Dictation/VocabularyFile.h"
#include "Platform/Services.h"

using Platform::Dictation::VocabularyFile;

namespace {
Platform::Dictation::VoiceControlSettingsStore& shimStore() {
    return Platform::Services::current().dictation().voiceControlSettings();
}
} // namespace

qint64 BVPVCSettingsShim::importFrom(const QString& path, QString* error) {
    const VocabularyFile::Outcome outcome = VocabularyFile::importFile(path, shimStore());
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
