#pragma once

#include "Platform/Support/BVSheetTakeBack.h"
#include "Pages/PointerControl/BVPPointerControlViewModel.h"
#include "Pages/SwitchControl/BVPDeviceAssignmentWindowController.h"
#include "Platform/MotionTrackingInputManager.h"
#include "Platform/Support/BVSwitchControl.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QObject>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <memory>
#include <optional>

// The head pointer's options: tracking mode, pointer speed (the stored
// sensitivity, 0 to 9), distance to the screen edge (the stored tolerance,
// 0 to 1) and its two actions, pause/resume (0) and recalibrate (1), each
// with an on/off setting and an assigned switch (a device switch or a facial
// expression).
//
// It is the page model's headPointerDelegate: the model sends the head
// pointer's setting changes here, and every read pushes the stored values
// into the model inside updateProgrammatically(). The page controller reads
// it with its own cache flag and reverts it when the head-pointer options
// are cancelled.
//
// A switch is assigned through switch control's device-assignment window
// controller; the declarative device-assignment sheet shows the steps from
// the stage kept here (_sheetMode):
//   0 none, 1 choosing the pause/resume switch, 2 choosing the recalibrate
//   switch, 3 waiting for a device switch, 4 warning about the pressed input.
// While an assignment runs, the on/off settings and another assign are
// ignored. Main thread only.
//
// Its classic options view shows the speed and the distance to the edge as
// percentages in text fields beside their steppers (the distance only in the
// facing-edge mode). A typed percentage within range is stored at once, and
// reads are skipped until 0.1 s after the last accepted keystroke, so the
// text being typed is not replaced; ending the edit reads again.
class BVPHeadMouseViewController : public QObject,
                                   public BVPPointerControlHeadPointerDelegate,
                                   public BVPDeviceAssignmentWindowControllerDelegate {
    Q_OBJECT
public:
    explicit BVPHeadMouseViewController(std::shared_ptr<Platform::BVMotionTrackingInputManager> manager,
                                        QObject* parent = nullptr);
    ~BVPHeadMouseViewController() override;

    // The page's model, which the controller keeps up to date; none: only
    // the classic controls show what it reads.
    BVPPointerControlViewModel* _model() const { return _pageModel; }
    void set_model(BVPPointerControlViewModel* model) { _pageModel = model; }
    unsigned _sheetMode() const override { return _mode; }
    void set_sheetMode(unsigned mode) override { _mode = mode; }
    std::optional<unsigned> _headMouseActionNumberBeingAssigned() const { return _actionBeingAssigned; }

    // Reads every setting into the classic controls and the model; with
    // cacheSettings the options' take-back opens: what revert() puts back.
    void readPreferences(QObject* sender, bool cacheSettings = false);
    // Puts back what the options wrote since the last caching read, as the
    // sheet take-back does (an option another window or program stored
    // since stays); nothing before the first caching read.
    void revert(QObject* sender);
    // Prepares the classic controls and makes the device-assignment window
    // controller on first use.
    void viewWillAppear() override;

    // Sent by the model when a head-pointer value changes.
    void headMouseChangeMode(QObject* sender) override;
    void headMouseChangeSensitivityStepper(QObject* sender) override;
    void headMouseChangeToleranceStepper(QObject* sender) override;
    void headMousePauseResumeEnable(QObject* sender) override;
    void headMouseRecalibrateEnable(QObject* sender) override;

    // Assignment, from the options and device-assignment sheets.
    void headMousePauseResumeAssign(QObject* sender) override;
    void headMouseRecalibrateAssign(QObject* sender) override;
    void startPhysicalSwitchAssignment() override;
    // Stores the expression chosen in the expression pop-up for the action
    // being assigned; nothing when the chosen item is not enabled.
    void _facialExpressionSwitchAssignmentComplete() override;
    void _deviceAssignmentCancel() override;

    // Device-assignment window controller messages.
    void deviceAssignmentWindowControllerDidUpdateDeviceAssignment(BVPDeviceAssignmentWindowController& controller,
                                                                   const BVSwitchDescription& description) override;
    void deviceAssignmentWindowControllerOK(BVPDeviceAssignmentWindowController& controller) override;
    void deviceAssignmentWindowControllerCancel(BVPDeviceAssignmentWindowController& controller) override;
    void deviceAssignmentWindowControllerNext(BVPDeviceAssignmentWindowController& controller) override;

    // The user-facing and stored values are the same numbers; only the way
    // to the store limits them.
    static double _normalizedSensitivityForUsingFacingSensitivity(double value);
    static double _userFacingSensitivityFromNormalizedSensitivity(double value) { return value; }
    static double _normalizedToleranceForUsingFacingTolerance(double value);
    static double _userFacingToleranceFromNormalizedTolerance(double value) { return value; }
    static const QList<unsigned>& _relevantTrackingModes();
    static std::optional<BVUserSwitch> _userSwitchFromPreferencesForAction(unsigned action,
                                                                          const QList<BVUserSwitch>& switches);
    // A user-facing value as the percent fields show it (0.05: "5%").
    static QString percentText(double value);
    // The percentage a field's text gives ("250%" or "250": 250); none when
    // it does not read as a number.
    static std::optional<double> percentageFromText(const QString& text);

    // The classic percent fields: typing, and the end of an edit.
    void controlTextDidChange(QLineEdit* field);
    void controlTextDidEndEditing(QLineEdit* field);
    bool skipsUpdatingPreferences() const { return _skipUpdatingPreferences; }

    // The classic controls that carry state, and the window controller.
    QWidget* view() const;
    QComboBox* modePopUp() const { return _modePopUp; }
    QLabel* modeDescriptionLabel() const { return _modeDescription; }
    QDoubleSpinBox* sensitivityStepper() const { return _sensitivityStepper; }
    QDoubleSpinBox* toleranceStepper() const { return _toleranceStepper; }
    QLineEdit* sensitivityTextField() const { return _sensitivityTextField; }
    QLineEdit* toleranceTextField() const { return _toleranceTextField; }
    QLabel* toleranceFooter() const { return _toleranceFooter; }
    QCheckBox* pauseResumeCheckbox() const { return _pauseResumeCheckbox; }
    QCheckBox* recalibrateCheckbox() const { return _recalibrateCheckbox; }
    QLabel* pauseResumeSwitchLabel() const { return _pauseResumeLabel; }
    QLabel* recalibrateSwitchLabel() const { return _recalibrateLabel; }
    QRadioButton* physicalSwitchRadioButton() const { return _physicalRadio; }
    QRadioButton* facialExpressionRadioButton() const { return _facialRadio; }
    QComboBox* facialExpressionPopUpButton() const { return _expressionPopUp; }
    BVPDeviceAssignmentWindowController* deviceAssignmentWindowController() const { return _windowController.get(); }

private:
    void buildView();
    void fillModePopUp(unsigned selected);
    void showModeExplanation(unsigned mode);
    void setUserFacingSensitivity(double value, bool updateTextField = true);
    void setUserFacingTolerance(double value, bool updateTextField = true);
    void skipUpdatingPreferencesTemporarily();
    void clearSkipUpdatingPreferences();
    void changeMode(unsigned mode);
    void changeSensitivity(double value);
    void changeTolerance(double value);
    void setPauseResumeEnabled(bool enabled);
    void setRecalibrateEnabled(bool enabled);
    bool validateOrPresentErrorForEnablingAction(unsigned action);
    bool validateAssignmentOfSwitch(const std::optional<BVUserSwitch>& userSwitch, BVPSwitchError* error) const;
    void startAssignment(unsigned sheetMode, unsigned action, bool editedSwitchEnabled);
    void setupExpressionTypePickerView(bool editedSwitchEnabled);
    void deviceAssignmentComplete(const BVSwitchDescription& description);
    void deviceAssignmentWarningOK();
    void endDeviceAssignmentSheet();
    void storeSwitches(const QList<BVUserSwitch>& switches);
    // A write of the options, noted by their take-back.
    void writeOfOptions(const std::function<void()>& write) { _takeBack.noting(write); }

    QPointer<BVPPointerControlViewModel> _pageModel;
    std::shared_ptr<Platform::BVMotionTrackingInputManager> _motionTrackingInputManager;
    unsigned _mode = 0;
    std::optional<unsigned> _actionBeingAssigned;
    std::unique_ptr<BVPDeviceAssignmentWindowController> _windowController;
    // What the options wrote since they opened, for their Cancel.
    BVSheetTakeBack _takeBack;
    bool _skipUpdatingPreferences = false;
    std::optional<std::uint64_t> _pendingSkipClear;

    std::unique_ptr<QWidget> _view;
    QPointer<QComboBox> _modePopUp;
    QPointer<QLabel> _modeDescription;
    QPointer<QDoubleSpinBox> _sensitivityStepper;
    QPointer<QDoubleSpinBox> _toleranceStepper;
    QPointer<QLabel> _toleranceFooter;
    QPointer<QLineEdit> _sensitivityTextField;
    QPointer<QLineEdit> _toleranceTextField;
    QPointer<QCheckBox> _pauseResumeCheckbox;
    QPointer<QCheckBox> _recalibrateCheckbox;
    QPointer<QPushButton> _pauseResumeAssignButton;
    QPointer<QPushButton> _recalibrateAssignButton;
    QPointer<QLabel> _pauseResumeLabel;
    QPointer<QLabel> _recalibrateLabel;
    QPointer<QWidget> _expressionTypeView;
    QPointer<QRadioButton> _physicalRadio;
    QPointer<QRadioButton> _facialRadio;
    QPointer<QComboBox> _expressionPopUp;
};
