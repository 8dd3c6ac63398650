#pragma once

#include "Framework/BVPOptionsViewController.h"
#include "Pages/Captions/BVPRTTViewModel.h"

#include <memory>

// The real-time-text page controller: reads the three settings into its
// model, writes the user's changes, and re-reads on the two system-wide
// real-time-text notifications. The relay number is stored in its tidied
// form (relayNumberToStore) and read back at once, so the field shows the
// stored form as the user types.
class BVPRTTViewController : public BVPOptionsViewController, public BVPRTTViewModelDelegate {
    Q_OBJECT
public:
    explicit BVPRTTViewController(QObject* parent = nullptr);
    ~BVPRTTViewController() override;

    BVPRTTViewModel* model() const { return _pageModel.get(); }
    BVPModel* _model() const override { return _pageModel.get(); }

    // The page is offered: software RTT runs here, or every page shows for debugging.
    static bool shouldShowUI();

    void readPreferences(QObject* sender) override;
    void validateControls() override;
    QString helpAnchorForCurrentState() const override;

    void softwareRTTStateDidChange(QObject* sender) override;
    void sendImmediatelyDidChange(QObject* sender) override;
    void relayNumberDidChange(QObject* sender) override;

    // The relay number as typed, tidied without regrouping its digits: a
    // leading "+", the digits, and one space wherever the user put a break
    // (spaces, "-", ".", "/", brackets) after a digit; a break typed last is
    // kept, so the next group can be typed. Other characters are dropped.
    // Tidying a tidied number gives it back unchanged.
    static QString relayNumberToStore(const QString& typed);

private:
    std::unique_ptr<BVPRTTViewModel> _pageModel;
};
