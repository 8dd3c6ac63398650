#pragma once

#include "Framework/BVPOptionsViewController.h"
#include "Pages/General/BVPNarraLineViewModel.h"

#include <memory>

// Controller of the screen-reader page: reads the screen reader's stored
// flag, its lock and the hint on turning it on from anywhere (a fixed text
// where the fingerprint sensor is built in, else the system shortcut), turns
// the screen reader on and off, and opens its training and utility: the
// application registered for each, else its fixed install place (the
// training also marks the tutorial as not started from the splash and posts
// its onboarding name). Where nothing opens, the page says so.
//
// It re-reads on the zoom settings notification (its notification of
// interest, paused around its own writes) and on the screen reader's own
// (never paused).
class BVPNarraLineViewController : public BVPOptionsViewController, public BVPNarraLineViewModelDelegate {
    Q_OBJECT
public:
    static constexpr int kEnableOptions = 8;
    static constexpr int kDisableOptions = 64;

    explicit BVPNarraLineViewController(QObject* parent = nullptr);
    ~BVPNarraLineViewController() override;

    BVPNarraLineViewModel* model() const { return _pageModel.get(); }
    BVPModel* _model() const override { return _pageModel.get(); }

    // The controller's own page view: first stores the screen reader's real
    // running state where the stored flag says otherwise.
    QWidget* view();

    void readPreferences(QObject* sender) override;

    void enableNarraLine(QObject* sender) override;
    void pressOpenNarraLineTraining(QObject* sender) override;
    void pressOpenNarraLineUtility(QObject* sender) override;

private:
    void _narraLineSettingsDidChange();
    // Opens the application of identifier; where nothing opens, the page
    // shows notice (a localisation key).
    void launchOrSaySo(const QString& identifier, const char* notice);

    std::unique_ptr<BVPNarraLineViewModel> _pageModel;
};
