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
class BVPVirtualKeyboardViewController : public BVPOptionsViewController,
                                         public BVPVirtualKeyboardViewModelDelegate {
    Q_OBJECT
public:
    explicit BVPVirtualKeyboardViewController(QObject* parent = nullptr);
    ~BVPVirtualKeyboardViewController() override;

    BVPVirtualKeyboardViewModel* model() const { return _modelObject.get(); }
    BVPModel* _model() const override { return _modelObject.get(); }
    QString helpAnchorForCurrentState() const override;

    void readPreferences(QObject* sender) override;

    // The model's actions.
    void toggleEnableVirtualKeyboard() override;
    void toggleHideAfterDelay() override;
    void editHideAfterDelay() override;
    void hideUITransparencySliderChanged() override;
    void toggleUseClickKeySounds() override;
    void selectMouseOption() override;
    void toggleUseRightClick() override;
    void toggleAutoSpacing() override;
    void toggleAutoCapitalizationEnabled() override;
    void topLeftCornerAction() override;
    void bottomLeftCornerAction() override;
    void topRightCornerAction() override;
    void bottomRightCornerAction() override;
    void toggleAllowHomePanelToFollowTriggeredHotCorner() override;
    void selectDwellCursorColor() override;
    void toggleEnableDwellInMenuExtra() override;
    void toggleEnableDwellInPanels() override;
    void toggleShowDwellActionsInHomePanel() override;
    void toggleShowDwellActionsInMenuBar() override;
    void toggleEnableZoom() override;
    void editZoomDwellWaitTime() override;
    void toggleHideProgressIndicators() override;
    void selectDwellAction() override;
    void toggleAutoRevertToLeftClick() override;
    void editDefaultDwellWaitTime() override;
    void editHomePanelDwellWaitTime() override;
    void editDwellTolerance() override;
    void editDwellRetriggerTolerance() override;

    void pressOpenPanelEditor(QObject* sender) override;
    // Makes the children once and wires the appearance child to the model
    // again on every call.
    void displayOptions() override;

    BVPAssistiveControlAppearanceViewController* appearanceViewController() const { return _appearance.get(); }
    BVPAssistiveControlTypingViewController* assistiveTypingViewController() const { return _typing.get(); }
    // The alert on screen, if any; for tests.
    QMessageBox* shownAlert() const { return _alert; }

protected:
    void showStoredAfterRefusal() override;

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
    // Writes while listening; a refused write (the key is forced) brings a
    // re-read on a later turn, as after a quiet write.
    void writeHeard(const std::function<bool()>& writer);

    std::unique_ptr<BVPVirtualKeyboardViewModel> _modelObject;
    std::unique_ptr<BVPAssistiveControlTypingViewController> _typing;
    std::unique_ptr<BVPAssistiveControlAppearanceViewController> _appearance;
    Platform::Subscription _keyboardObserver;
    QPointer<QMessageBox> _alert;
    bool _readPending = false;
};
