#pragma once

#include "Pages/SpokenContent/BVPSpokenContentPronunciationModel.h"
#include "Platform/Subscription.h"

#include <QList>
#include <QUuid>
#include <memory>
#include <optional>
#include <vector>

using BVPPronunciationList = std::vector<std::shared_ptr<BVPSpokenContentPronunciationModel>>;

// The pronunciations sheet's list (every language, stored order), loaded
// from the speech settings when made, its selection and saving. The
// records are shared with the views that edit them; nothing reaches the
// speech settings before savePronunciations, which stores only what changed
// since the list was loaded or last saved (another window's records stay).
// While it lives the list follows what another window or program stores:
// their records come, change and go, this sheet's own changes not saved yet
// stay. Main thread only.
class BVPSpokenContentPronunciationManager : public Platform::ObservableObject {
public:
    BVPSpokenContentPronunciationManager();

    // Stands for no selection; never in the list, never stored.
    const std::shared_ptr<BVPSpokenContentPronunciationModel> emptyPronunciation;
    // Set it through setSelectedIdentifier.
    Platform::Published<std::optional<QUuid>> selectedIdentifier{this};
    Platform::Published<std::shared_ptr<BVPSpokenContentPronunciationModel>> selectedPronunciation{this};
    Platform::Published<BVPPronunciationList> pronunciationsList{this};

    // Stores the identifier and selects its record (emptyPronunciation for
    // none or an identifier no record has).
    void setSelectedIdentifier(std::optional<QUuid> identifier);
    // Publishes the list, then stores it whole in the speech settings.
    void savePronunciations(BVPPronunciationList list);
    std::shared_ptr<BVPSpokenContentPronunciationModel> pronunciation(const QUuid& identifier) const;

    static BVPPronunciationList loadPronunciations();

private:
    static BVPPronunciationList pronunciations(const QList<BVPronunciationSubstitutionModel>& records);
    static QList<BVPronunciationSubstitutionModel> storedRecords(const BVPPronunciationList& list);
    // The stored records changed: the list takes their change.
    void followStored();
    // The records as last loaded, saved or followed here.
    QList<BVPronunciationSubstitutionModel> _stored;
    Platform::Subscription _storedChanges;
    bool _saving = false;
};
