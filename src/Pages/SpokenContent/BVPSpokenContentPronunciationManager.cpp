/*
 * Keeps the list of editable pronunciation models in step with the records in the speech settings.
 * _stored is the common base: saving compares the models with it, and followStored() uses it to
 * tell this list's unsaved edits from changes stored elsewhere. It therefore moves forward only
 * when records are loaded, followed or successfully saved. The selection is kept as an identifier
 * and resolved to a model again whenever the list is replaced.
 */
#include "Pages/SpokenContent/BVPSpokenContentPronunciationManager.h"

#include "Platform/NotificationCenter.h"
#include "Platform/Services.h"
#include "Platform/Support/BVSpeech.h"
#include "Platform/Support/BVSpeechSettings.h"

BVPSpokenContentPronunciationManager::BVPSpokenContentPronunciationManager()
    : emptyPronunciation(std::make_shared<BVPSpokenContentPronunciationModel>()) {
    // The selection starts at the empty record, so views have a model to show before anything is
    // selected.
    selectedPronunciation.set(emptyPronunciation);
    // The records read are what the list stands for until it is saved.
    _stored = BVSpeechSettings::shared().pronunciationsList().value_or(QList<BVPronunciationSubstitutionModel>());
    pronunciationsList.set(pronunciations(_stored));
    _storedChanges = Platform::Services::current().distributedCenter().observe(
        QString::fromLatin1(BVDomainSpeechSettingsDidChangeNotification), [this](const Platform::Notification&) {
            // A change reported during this manager's own save is skipped, because _stored is
            // still the old base until that save returns.
            if (!_saving) followStored();
        });
}

void BVPSpokenContentPronunciationManager::followStored() {
    QList<BVPronunciationSubstitutionModel> now =
        BVSpeechSettings::shared().pronunciationsList().value_or(QList<BVPronunciationSubstitutionModel>());
    // A notification that leaves the pronunciations as they were must not replace the list.
    if (now == _stored) return;
    // This is a three-way merge of the old base, the models as edited here, and the records stored
    // now. If the base is A and B, A was edited here and C was added elsewhere, the result holds
    // the edited A, B and C.
    const QList<BVPronunciationSubstitutionModel> shown =
        BVSpeechSettings::rebasedPronunciations(_stored, storedRecords(pronunciationsList.get()), now);
    // A record shown as it stands keeps its model (and its editor).
    BVPPronunciationList list;
    list.reserve(std::size_t(shown.size()));
    for (const BVPronunciationSubstitutionModel& record : shown) {
        // The lookup still searches the old list, which is replaced only after the loop.
        std::shared_ptr<BVPSpokenContentPronunciationModel> kept = pronunciation(record.uuid());
        const std::optional<BVPronunciationSubstitutionModel> showing = kept ? kept->substitution() : std::nullopt;
        if (showing && *showing == record) list.push_back(std::move(kept));
        else list.push_back(BVPSpokenContentPronunciationModel::fromSubstitution(record));
    }
    // The base becomes what is stored, not what is shown, so unsaved edits still count as changes
    // at the next save.
    _stored = std::move(now);
    pronunciationsList = std::move(list);
    const std::optional<QUuid> selected = selectedIdentifier.get();
    // The selected record may now have a new model under the same id, so the selection is resolved
    // again; if the record is gone, it is cleared.
    setSelectedIdentifier(selected && pronunciation(*selected) ? selected : std::nullopt);
}

QList<BVPronunciationSubstitutionModel> BVPSpokenContentPronunciationManager::storedRecords(const BVPPronunciationList& list) {
    QList<BVPronunciationSubstitutionModel> records;
    records.reserve(qsizetype(list.size()));
    // A model that yields no stored record is skipped, so the result can be shorter than the list.
    for (const auto& record : list)
        if (auto stored = record->substitution()) records.push_back(*stored);
    return records;
}

BVPPronunciationList BVPSpokenContentPronunciationManager::loadPronunciations() {
    return pronunciations(BVSpeechSettings::shared().pronunciationsList().value_or(QList<BVPronunciationSubstitutionModel>()));
}

BVPPronunciationList BVPSpokenContentPronunciationManager::pronunciations(const QList<BVPronunciationSubstitutionModel>& records) {
    BVPPronunciationList list;
    list.reserve(std::size_t(records.size()));
    for (const auto& record : records) list.push_back(BVPSpokenContentPronunciationModel::fromSubstitution(record));
    return list;
}

void BVPSpokenContentPronunciationManager::setSelectedIdentifier(std::optional<QUuid> identifier) {
    selectedIdentifier = identifier;
    std::shared_ptr<BVPSpokenContentPronunciationModel> record;
    if (identifier) record = pronunciation(*identifier);
    // An unknown identifier is still kept in selectedIdentifier, but the model shown is then the
    // empty one.
    selectedPronunciation = record ? record : emptyPronunciation;
}

void BVPSpokenContentPronunciationManager::savePronunciations(BVPPronunciationList list) {
    // The list is published first, so it shows even when there is nothing to store or storing
    // fails.
    pronunciationsList = std::move(list);
    QList<BVPronunciationSubstitutionModel> records = storedRecords(pronunciationsList.get());
    // Nothing edited since the list was read or last saved: nothing to
    // store (Done on an untouched sheet is no change of the user's).
    if (records == _stored) return;
    // Only this sheet's own change reaches what is stored now.
    _saving = true;
    const bool saved = BVSpeechSettings::shared().setPronunciationsList(_stored, records);
    _saving = false;
    // After a failed save the base stays as it was, so the same edits are found and tried again
    // next time.
    if (saved) _stored = std::move(records);
}

std::shared_ptr<BVPSpokenContentPronunciationModel> BVPSpokenContentPronunciationManager::pronunciation(
    const QUuid& identifier) const {
    for (const auto& record : pronunciationsList.get())
        if (record->id == identifier) return record;
    return nullptr;
}
