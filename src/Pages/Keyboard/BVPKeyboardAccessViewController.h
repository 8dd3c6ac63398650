#pragma once

#include "Framework/BVPOptionsViewController.h"
#include "Pages/Keyboard/BVPKeyboardAccessViewModel.h"

#include <memory>

// The controller of the keyboard page's full-keyboard-access section: reads
// the switch and the focus-ring options into its model (the auto-hide delay
// kept within 1 to 300 seconds, stored back and shown so), writes what the
// user changes, hands the model its curated focus-ring colours and opens the
// keyboard settings pane.
class BVPKeyboardAccessViewController : public BVPOptionsViewController {
    Q_OBJECT
public:
    explicit BVPKeyboardAccessViewController(QObject* parent = nullptr);
    ~BVPKeyboardAccessViewController() override;

    BVPKeyboardAccessViewModel* model() const { return _modelObject.get(); }
    BVPModel* _model() const override { return _modelObject.get(); }
    QString helpAnchorForCurrentState() const override;

    // The refresh: the switch, then the focus-ring options.
    void validateControls() override;

    // The model's actions.
    void toggleFullKeyboardAccessEnabled(QObject* sender);
    void toggleAutoHide(QObject* sender);
    void editAutoHideDelay(QObject* sender);
    void toggleIncreaseSizeCheckbox(QObject* sender);
    void toggleHighContrastCheckbox(QObject* sender);
    void updateColor(QObject* sender = nullptr);
    void pressOpenKeyboardPreferences(QObject* sender);

    // A physical keyboard with the U.S. layout was attached when the
    // controller was made.
    bool hasUSKeyboard() const { return _hasUSKeyboard; }

    // The delay bounds, in seconds.
    static constexpr double kMinimumAutoHideDelay = 1;
    static constexpr double kMaximumAutoHideDelay = 300;

private:
    void _updatePanelUI();
    void _updateAppearanceTab();
    void _setupColorPopupButton();
    // Clamps, stores and answers the delay.
    double _setAutoHideDelay(double seconds);
    void write(bool paused, const std::function<bool()>& writer);

    bool _hasUSKeyboard = false;
    Platform::Subscription _screenReaderObserver;
    std::unique_ptr<BVPKeyboardAccessViewModel> _modelObject;
};
