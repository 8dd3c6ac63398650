#include "Pages/SpokenContent/BVPSpokenContentPronunciationManager.h"

#include "Platform/Support/BVSpeechSettings.h"

BVPSpokenContentPronunciationManager::BVPSpokenContentPronunciationManager()
    : emptyPronunciation(std::make_shared<BVPSpokenContentPronunciationModel>()) {
    selectedPronunciation.set(emptyPronunciation);
    // The records read are what the list stands for until it is saved.
    _stored = BVSpeechSettings::shared().pronunciationsList().value_or(QList<BVPronunciationSubstitutionModel>());
    pronunciationsList.set(pronunciations(_stored));
}

QList<BVPronunciationSubstitutionModel> BVPSpokenContentPronunciationManager::storedRecords(const BVPPronunciationList& list) {
    QList<BVPronunciationSubstitutionModel> records;
    records.reserve(qsizetype(list.size()));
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
