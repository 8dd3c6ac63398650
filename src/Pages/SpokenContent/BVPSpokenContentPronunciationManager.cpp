#include "Pages/SpokenContent/BVPSpokenContentPronunciationManager.h"

#include "Platform/Support/BVSpeechSettings.h"

BVPSpokenContentPronunciationManager::BVPSpokenContentPronunciationManager()
    : emptyPronunciation(std::make_shared<BVPSpokenContentPronunciationModel>()) {
    selectedPronunciation.set(emptyPronunciation);
    pronunciationsList.set(loadPronunciations());
    _stored = storedRecords(pronunciationsList.get());
}

QList<BVPronunciationSubstitutionModel> BVPSpokenContentPronunciationManager::storedRecords(const BVPPronunciationList& list) {
    QList<BVPronunciationSubstitutionModel> records;
    records.reserve(qsizetype(list.size()));
    for (const auto& record : list)
        if (auto stored = record->substitution()) records.push_back(*stored);
    return records;
}

BVPPronunciationList BVPSpokenContentPronunciationManager::loadPronunciations() {
    BVPPronunciationList list;
    const auto stored = BVSpeechSettings::shared().pronunciationsList();
    if (!stored) return list;
    list.reserve(stored->size());
    for (const auto& record : *stored) list.push_back(BVPSpokenContentPronunciationModel::fromSubstitution(record));
    return list;
}

void BVPSpokenContentPronunciationManager::setSelectedIdentifier(std::optional<QUuid> identifier) {
    selectedIdentifier = identifier;
    std::shared_ptr<BVPSpokenContentPronunciationModel> record;
    if (identifier) record = pronunciation(*identifier);
    selectedPronunciation = record ? record : emptyPronunciation;
}

void BVPSpokenContentPronunciationManager::savePronunciations(BVPPronunciationList list) {
    pronunciationsList = std::move(list);
    QList<BVPronunciationSubstitutionModel> records = storedRecords(pronunciationsList.get());
    // Only this sheet's own change reaches what is stored now.
    if (BVSpeechSettings::shared().setPronunciationsList(_stored, records)) _stored = std::move(records);
}

std::shared_ptr<BVPSpokenContentPronunciationModel> BVPSpokenContentPronunciationManager::pronunciation(
    const QUuid& identifier) const {
    for (const auto& record : pronunciationsList.get())
        if (record->id == identifier) return record;
    return nullptr;
}
