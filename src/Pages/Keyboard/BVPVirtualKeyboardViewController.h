#pragma once

#include "Framework/BVPOptionsViewController.h"
#include "Pages/Keyboard/BVPVirtualKeyboardViewModel.h"

#include <QMessageBox>
#include <QPointer>
#include <functional>
#include <memory>

class BVPAssistiveControlAppearanceViewController;
class BVPAssistiveControlTypingViewController;


// The controller of the keyboard page's on-screen keyboard section: reads the
// keyboard, dwell and hot-corner settings into its model, writes what the
// user changes (clamping delays, wait times and tolerances and showing the
// clamped value), asks before turning the keyboard on over switch control or
// off with dwell, opens the panel editor and wires the appearance and typing
// children when the options are shown.
class BVPVirtualKeyboardViewController : public BVPOptionsViewController {
    Q_OBJECT
public:
    explicit BVPVirtualKeyboardViewController(QObject* parent = nullptr);
    ~BVPVirtualKeyboardViewController() override;

    BVPVirtualKeyboardViewModel* model() const { return _modelObject.get(); }
    BVPModel* _model() const override { return _modelObject.get(); }
    QString helpAnchorForCurrentState() const override;

    void readPreferences(QObject* sender) override;

    // The model's actions.
    void toggleEnableVirtualKeyboard();
    void toggleHideAfterDelay();
    void editHideAfterDelay();
    void hideUITransparencySliderChanged();
    void toggleUseClickKeySounds();
    void selectMouseOption();
    void toggleUseRightClick();
    void toggleAutoSpacing();
    void toggleAutoCapitalizationEnabled();
    void topLeftCornerAction();
    void bottomLeftCornerAction();
    void topRightCornerAction();
    void bottomRightCornerAction();
    void toggleAllowHomePanelToFollowTriggeredHotCorner();
    void selectDwellCursorColor();
    void toggleEnableDwellInMenuExtra();
    void toggleEnableDwellInPanels();
    void toggleShowDwellActionsInHomePanel();
    void toggleShowDwellActionsInMenuBar();
    void toggleEnableZoom();
    void editZoomDwellWaitTime();
    void toggleHideProgressIndicators();
    void selectDwellAction();
    void toggleAutoRevertToLeftClick();
    void editDefaultDwellWaitTime();
    void editHomePanelDwellWaitTime();
    void editDwellTolerance();
    void editDwellRetriggerTolerance();

    void pressOpenPanelEditor(QObject* sender);
    // Makes the children once and wires the appearance child to the model
    // again on every call.
    void displayOptions();

    BVPAssistiveControlAppearanceViewController* appearanceViewController() const { return _appearance.get(); }
    BVPAssistiveControlTypingViewController* assistiveTypingViewController() const { return _typing.get(); }
    // The alert on screen, if any; for tests.
    QMessageBox* shownAlert() const { return _alert; }

private:
    void _virtualKeyboardSettingsDidChange();
    void _confirmAndEnableVirtualKeyboard(bool enable, bool dwell, bool forceSkipConfirmation,
                                          std::function<void()> completion);
    void _preferencesEnableVirtualKeyboard(bool enable, bool dwell);
    void _confirmTurningOffDwellControl(bool enable, bool dwell, std::function<void()> completion);
    void _confirmTurningOffSwitchControl(bool dwell, std::function<void()> completion);
    void _updateOnOffCheckboxStateFromPreferences();
    void _setHideAfterDelay(double seconds);
    void _setDwellWaitTime(double seconds, BVDwellWaitTimeType type);
    void _setDwellTolerance(double value, bool retrigger);
    QWidget* _windowForModalSheet() const;
    // Writes, pausing the notification of interest when asked; a refused
    // write (the key is forced) brings a re-read on a later turn.
    void write(bool paused, const std::function<bool()>& writer);

    std::unique_ptr<BVPVirtualKeyboardViewModel> _modelObject;
    std::unique_ptr<BVPAssistiveControlTypingViewController> _typing;
    std::unique_ptr<BVPAssistiveControlAppearanceViewController> _appearance;
    Platform::Subscription _keyboardObserver;
    QPointer<QMessageBox> _alert;
    bool _readPending = false;
};
