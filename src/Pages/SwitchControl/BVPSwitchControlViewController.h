#pragma once

#include "Framework/BVPOptionsViewController.h"
#include "Framework/BVPSecureFileAuthenticationManager.h"
#include "Pages/SwitchControl/BVPDeviceAssignmentWindowController.h"
#include "Pages/SwitchControl/BVPSwitchControlInputEntity.h"
#include "Pages/SwitchControl/BVPSwitchControlViewModel.h"
#include "Platform/Subscription.h"

#include <QList>
#include <QMessageBox>
#include <QPointer>
#include <QVariantMap>
#include <memory>

class BVPAssistiveControlAppearanceViewController;
class BVPAssistiveControlTypingViewController;
class BVPSwitchActionChooser;
class BVPSwitchOptionsView;

// The switch-control page's controller: reads every switch-control setting
// into its model (a timing shown within its row's range, left as stored until
// the user changes that row),
// writes what the user changes, guards turning switch control on (the
// secure-tap permission, the on-screen keyboard) and off (a confirmation),
// drives the platform-switching permission, and keeps the switch list: the
// stored switch table turned into the page's entries, with the required
// select and step switches first, removal and saving; and the switch sheet
// in which a switch is added or changed (capture, check, options).
class BVPSwitchControlViewController : public BVPOptionsViewController,
                                       public BVPSwitchControlViewModelDelegate,
                                       public BVPSecureFileAuthenticationManagerDelegate,
                                       public BVPDeviceAssignmentWindowControllerDelegate {
    Q_OBJECT
public:
    // The timing ranges the controller keeps (seconds; the sweeping speed is
    // a plain number).
    struct TimingRange {
        double minimum;
        double maximum;
    };
    static constexpr TimingRange kHideAfterDelayRange{0.25, 60};
    // What the page's inactivity stepper reaches (it goes down to 0).
    static constexpr TimingRange kHideAfterDelayShownRange{0, 60};
    static constexpr TimingRange kSweepingSpeedRange{0, 100};
    static constexpr TimingRange kScanIntervalRange{0.05, 25};
    static constexpr TimingRange kFirstItemDelayRange{0, 10};
    static constexpr TimingRange kPressDurationRange{0, 10};
    static constexpr TimingRange kCoalesceRange{0, 10};
    static constexpr TimingRange kHoldBeforeRepeatRange{0.3, 5};
    static constexpr int kVirtualKeyboardHandOverDelayMs = 2000;

    // Clamps into the range; a value that is no number becomes the maximum.
    static double clampTiming(double value, TimingRange range);

    explicit BVPSwitchControlViewController(QObject* parent = nullptr);
    ~BVPSwitchControlViewController() override;

    BVPSwitchControlViewModel* model() const { return _modelObject.get(); }
    BVPModel* _model() const override { return _modelObject.get(); }

    void readPreferences(QObject* sender) override;
    QString helpAnchorForCurrentState() const override;

    // The model's actions.
    void toggleEnableSwitch(QObject* sender) override;
    void toggleHideAfterDelayEnabled(QObject* sender) override;
    void setHideAfterDelay(double seconds) override;
    void toggleEnableAutoScan(QObject* sender) override;
    void toggleAllowPlatformSwitching(QObject* sender) override;
    void toggleHoverTextToolbarEnabled(QObject* sender) override;
    void toggleAutoSpacing(QObject* sender) override;
    void toggleAutoCapitalizationEnabled(QObject* sender) override;
    void selectNavigationFeedback(QObject* sender) override;
    void selectElementRestartOption(QObject* sender) override;
    void selectActionAfterSelectInAutoScanning(QObject* sender) override;
    void selectActionWhenMouseCursorReachesScreenEdge(QObject* sender) override;
    void selectCursorSize(QObject* sender) override;
    void selectMouseMoveStyle(QObject* sender) override;
    void selectAutoScanCycle(QObject* sender) override;
    void setMinimumPressDuration(double seconds) override;
    void setCoalesceInterval(double seconds) override;
    void setMinimumPressBeforeRepeatDuration(double seconds) override;
    void setSweepingCursorSpeed(double speed) override;
    void setFirstItemDelay(double seconds) override;
    void setAutoScanPanelStepInterval(double seconds) override;
    void setAutoScanElementStepInterval(double seconds) override;
    void pressOpenPanelEditor(QObject* sender) override;
    void showAssistiveTypingKeyboardPreferences(QObject* sender) override;
    void pressSwitchAdd(QObject* sender) override;
    void pressSwitchRemove(QObject* sender) override;
    void pressSwitchOptions(QObject* sender) override;

    // The permission manager's reports.
    void secureFileAuthenticationManagerUpdatedSecureTapEnabled(BVPSecureFileAuthenticationManager*, bool enabled) override;
    void secureFileAuthenticationManagerUpdatedPlatformSwitchingEnabled(BVPSecureFileAuthenticationManager*,
                                                                       bool enabled) override;
    void secureFileAuthenticationManagerUpdatedUIRequiringAuthentication(BVPSecureFileAuthenticationManager*,
                                                                         bool enabled) override;
    // Tells why switch control or platform switching was not changed.
    void secureFileAuthenticationManagerWasNotAuthorized(BVPSecureFileAuthenticationManager*, Platform::PrivilegedFile file,
                                                         bool requested, Platform::Authorizer::Result result) override;

    // The switch list.
    const QVariantMap& switchInputs() const { return _switchInputs; }
    const QList<std::shared_ptr<BVPSwitchControlInputEntity>>& switchInputEntities() const { return _switchInputEntities; }
    void _updateSwitchesTableModel();
    std::shared_ptr<BVPSwitchControlInputEntity> _selectedInputEntity() const;
    std::shared_ptr<BVPSwitchControlInputEntity> _entityToDelete() const;
    void _removeSwitchEntityWithConfirmation(const std::shared_ptr<BVPSwitchControlInputEntity>& entity);
    void _removeSwitchEntity(const std::shared_ptr<BVPSwitchControlInputEntity>& entity);
    // Stores the entity's description under its action key (an edit of the
    // row at its index, or a new switch); the caller rebuilds the list.
    void _saveChangesForEntity(BVPSwitchControlInputEntity& entity);
    static QList<int> _switchActionsForActionKey(const QString& actionKey);

    // The switch sheet.
    void deviceAssignmentWindowControllerDidUpdateDeviceAssignment(BVPDeviceAssignmentWindowController&,
                                                                   const BVSwitchDescription& description) override;
    void deviceAssignmentWindowControllerOK(BVPDeviceAssignmentWindowController&) override;
    void deviceAssignmentWindowControllerDone(BVPDeviceAssignmentWindowController&) override;
    void deviceAssignmentWindowControllerCancel(BVPDeviceAssignmentWindowController&) override;
    void deviceAssignmentWindowControllerReassign(BVPDeviceAssignmentWindowController&) override;
    void switchAssignDeviceInputWindowOK(QObject* sender);
    void switchAssignDeviceInputWindowDone(QObject* sender);
    void switchAssignDeviceInputWindowCancelled(QObject* sender);
    void switchAssignDeviceInputWindowReassign(QObject* sender);
    // Checks a capture: allowed under secure input, no conflict with another
    // switch of the page or of pointer control. A refusal shows its warning.
    bool _verifyDeviceAssignment(const std::optional<BVSwitchDescription>& description);
    // The open-application and run-shortcut choosers of the action pop-up.
    void _addOpenApplicationAction();
    void _addRunShortcutAction();
    BVPDeviceAssignmentWindowController& deviceAssignmentWindowController() { return *_deviceAssignmentWindowController; }
    BVPSwitchOptionsView* deviceAssignmentOptionsView();
    BVPSwitchActionChooser& actionChooser() { return *_actionChooser; }
    BVPSwitchControlInputEntity& editingSwitchInputEntity() { return _editingEntity; }

    BVPSecureFileAuthenticationManager& authenticationManager() { return *_authenticationManager; }
    BVPAssistiveControlAppearanceViewController* appearanceViewController() const { return _appearance.get(); }
    BVPAssistiveControlTypingViewController* assistiveTypingViewController() const { return _typing.get(); }
    // The alert on screen, if any; for tests.
    QMessageBox* shownAlert() const { return _alert; }
    // Re-reads of the switch domain run so far; for tests.
    int switchSettingsReads() const { return _switchSettingsReads; }

protected:
    // A refused write (management forces the key) brings a re-read on a later turn.
    void showStoredAfterRefusal() override;
    // The switch sheet goes with the window it is attached to.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void _switchSettingsDidChange();
    void _detachAssignmentSheet();
    void _enableSwitchControlAndDisplayKeyboardWarningIfNeeded(bool enable);
    void _enableSwitchControl(bool enable);
    void _confirmTurningOffSwitchControl();
    void _confirmTurningOffVirtualKeyboardAndStartingSwitchControl();
    void _configureAppearanceViewIfNeeded();
    void _configureAssistiveTypingViewIfNeeded();
    void _setEditableScanMode(bool editable);
    void _reloadSwitchInputs();
    void _writeSwitchInputs();
    void _addNewSwitch();
    void _configureDeviceInputsForActionEntity(const std::shared_ptr<BVPSwitchControlInputEntity>& entity);
    void _configureForAssignmentFlow();
    void _showAssignmentSheet();
    void _configureSheetForSwitchEditView(std::optional<int> action = std::nullopt,
                                          const std::optional<QString>& title = std::nullopt);
    void _updateDeviceInputWarningLabel();
    void _switchEditCancelSheet();
    // Clamps (roundDown: to a whole number first), stores and (with
    // showAtOnce, the hide delay) shows a timing. A timing management forces
    // is never written: its field shows the forced value, within shownRange.
    void _writeTiming(double value, TimingRange range, TimingRange shownRange, Platform::Published<double>& field, bool showAtOnce,
                      const BVSetting<double>& setting, bool roundDown = false);
    // Reading: stores each unforced timing stored outside its range clamped.
    void _storeTimingsWithinTheirRanges();

    std::unique_ptr<BVPSwitchControlViewModel> _modelObject;
    std::unique_ptr<BVPSecureFileAuthenticationManager> _authenticationManager;
    std::unique_ptr<BVPAssistiveControlAppearanceViewController> _appearance;
    std::unique_ptr<BVPAssistiveControlTypingViewController> _typing;
    BVPSwitchControlInputEntity _editingEntity{-1, std::nullopt};
    // The sheet owns its window, which holds the options view; the chooser
    // works on the editing entity, so it goes first.
    std::unique_ptr<BVPDeviceAssignmentWindowController> _deviceAssignmentWindowController;
    QPointer<BVPSwitchOptionsView> _deviceAssignmentOptionsView;
    // The window the switch sheet is attached to while it shows.
    QPointer<QWidget> _sheetHost;
    std::unique_ptr<BVPSwitchActionChooser> _actionChooser;
    QVariantMap _switchInputs;
    QVariantMap _switchInputsWritten;  // the table as read or last written here
    QList<std::shared_ptr<BVPSwitchControlInputEntity>> _switchInputEntities;
    Platform::Subscription _switchObserver;
    QPointer<QMessageBox> _alert;
    bool _readPending = false;
    bool _reading = false;
    int _switchSettingsReads = 0;
};
