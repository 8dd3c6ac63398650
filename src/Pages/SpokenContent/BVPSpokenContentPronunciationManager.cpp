#include "Pages/SpokenContent/BVPSpokenContentPronunciationManager.h"

#include "Platform/Support/BVSpeechSettings.h"

BVPSpokenContentPronunciationManager::BVPSpokenContentPronunciationManager()
    : emptyPronunciation(std::make_shared<BVPSpokenContentPronunciationModel>()) {
    selectedPronunciation.set(emptyPronunciation);
    pronunciationsList.set(loadPronunciations());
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
    QList<BVPronunciationSubstitutionModel> records;
    records.reserve(qsizetype(pronunciationsList->size()));
    for (const auto& record : pronunciationsList.get())
        if (auto stored = record->substitution()) records.push_back(*stored);
    BVSpeechSettings::shared().setPronunciationsList(records);
}

std::shared_ptr<BVPSpokenContentPronunciationModel> BVPSpokenContentPronunciationManager::pronunciation(
    const QUuid& identifier) const {
    for (const auto& record : pronunciationsList.get())
        if (record->id == identifier) return record;
    return nullptr;
}
