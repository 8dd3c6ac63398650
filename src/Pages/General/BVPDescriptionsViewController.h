#pragma once

#include "Framework/BVPOptionsViewController.h"
#include "Pages/General/BVPDescriptionsViewModel.h"

#include <memory>

// Controller of the descriptions page: reads and writes the media
// accessibility preference for audio descriptions, and tells the sound
// settings' listeners of each change. It re-reads on the sound settings
// notification (paused around its own writes).
class BVPDescriptionsViewController : public BVPOptionsViewController, public BVPDescriptionsViewModelDelegate {
    Q_OBJECT
public:
    explicit BVPDescriptionsViewController(QObject* parent = nullptr);

    BVPDescriptionsViewModel* model() const { return _pageModel.get(); }
    BVPModel* _model() const override { return _pageModel.get(); }

    void readPreferences(QObject* sender) override;
    void pressPreferVideoDescriptions(QObject* sender) override;

private:
    std::unique_ptr<BVPDescriptionsViewModel> _pageModel;
};
