#pragma once

#include "Framework/BVPOptionsViewController.h"
#include "Pages/General/BVPNarraLineViewModel.h"

#include <memory>

// Controller of the screen-reader page: reads the screen reader's stored
// flag, its lock and the hint on turning it on from anywhere (a fixed text
// where the fingerprint sensor is built in, else the system shortcut), turns
// the screen reader on and off, and opens its training and utility. Where
// no application is registered for one of them (the launcher finds none),
// the page says so instead: the fixed install places tried otherwise are
// not where applications live on this system.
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
    // Whether an application is registered under identifier; if not, the
    // page shows notice (a localisation key).
    bool isRegisteredOrSaySo(const QString& identifier, const char* notice);

    std::unique_ptr<BVPNarraLineViewModel> _pageModel;
};
