#pragma once

#include "Framework/BVPModel.h"
#include "Platform/Support/BVSheetTakeBack.h"

#include <QComboBox>
#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <memory>
#include <optional>

class BVPAlternateMouseButtonsTableViewEntry;
class BVPPointerControlViewModel;

// Step counts of the pointer tables; the model's slider maxima are these minus one.
inline constexpr int kNumMouseScrollWheelSpeedFactors = 8;
inline constexpr int kNumTrackpadScrollSpeedFactors = 8;
inline constexpr int kNumMouseKeysInitialDelay = 5;
inline constexpr int kNumMouseKeysSpeed = 16;

// What the pointer-control model and page ask of the page controller. The
// alternate-pointer and head-pointer messages do nothing until a controller
// that serves them answers them.
class BVPPointerControlViewModelDelegate {
public:
    virtual ~BVPPointerControlViewModelDelegate() = default;
    virtual void adjustDoubleClickSpeed(QObject* sender) = 0;
    virtual void enableSpringLoading(QObject* sender) = 0;
    virtual void adjustSpringLoadingDelay(QObject* sender) = 0;
    virtual void ignoreTrackpadWhenExternalMouse(QObject* sender) = 0;
    virtual void mouseKeysEnable(QObject* sender) = 0;
    virtual void enableTrackpadScroll(QObject* sender) = 0;
    virtual void trackpadScrollUsingInertia(QObject* sender) = 0;
    virtual void adjustTrackpadScrollSpeed(QObject* sender) = 0;
    virtual void enableTrackpadDragging(QObject* sender) = 0;
    virtual void trackpadDraggingStyle(QObject* sender) = 0;
    virtual void updateTrackpadInactiveRegionEnabled(QObject* sender) = 0;
    virtual void updateTrackpadInactiveRegionShowVisuals(QObject* sender) = 0;
    virtual void updateTrackpadInactiveRegions(QObject* sender) = 0;
    virtual void enableMouseScroll(QObject* sender) = 0;
    virtual void mouseScrollUsingInertia(QObject* sender) = 0;
    virtual void adjustMouseScrollSpeed(QObject* sender) = 0;
    virtual void mouseKeysEnableKeyboardShortcut(QObject* sender) = 0;
    virtual void mouseKeysIgnoreTrackpad(QObject* sender) = 0;
    virtual void mouseKeysChangeInitialDelay(QObject* sender) = 0;
    virtual void mouseKeysChangeMaxSpeed(QObject* sender) = 0;

    // Before an options sheet shows: read again and keep a copy for Cancel.
    virtual void openTrackpadOptions(QObject* sender) = 0;
    virtual void openMouseOptions(QObject* sender) = 0;
    virtual void openMouseKeysOptions(QObject* sender) = 0;
    // Cancel of an options sheet: put back the copy.
    virtual void dismissTrackpadOptionsSheetDiscardingChanges() = 0;
    virtual void dismissMouseOptionsSheetDiscardingChanges() = 0;
    virtual void dismissMouseKeysOptionsSheetDiscardingChanges() = 0;

    // Alternate pointer actions and the head pointer.
    virtual void alternateMouseButtonsEnable(QObject*) {}
    virtual void pressEnableSoundsCheckbox(QObject*) {}
    virtual void pressEnableVisualsCheckbox(QObject*) {}
    virtual void headMouseEnable(QObject*) {}
    virtual void setupAlternateMouseButtonsViewControllerIfNeeded() {}
    virtual void openHeadMouseOptions(QObject*) {}
    virtual void dismissHeadPointerOptionsSheetDiscardingChanges() {}
    virtual void dismissCameraOptionsSheetForHeadPointerDiscardingChanges() {}
    // What the head pointer's camera options wrote, which their sheet notes
    // and their Cancel puts back; none before they were first configured.
    virtual BVSheetTakeBack* cameraOptionsTakeBack() { return nullptr; }
    // From the head-pointer options and alternate-pointer-actions sheets.
    virtual void headMouseConfigureCamera(QObject*) {}
    virtual void pressAltMouseButtonAddSwitch() {}
    virtual void pressAltMouseButtonEditSwitch(const std::shared_ptr<BVPAlternateMouseButtonsTableViewEntry>&) {}
    virtual void pressAltMouseButtonDeleteSwitch(const std::shared_ptr<BVPAlternateMouseButtonsTableViewEntry>&) {}
    virtual void viewDidAppear() {}
    virtual void viewDidDisappear() {}
};

// What the pointer-control model asks of the head-pointer controller.
class BVPPointerControlHeadPointerDelegate {
public:
    virtual ~BVPPointerControlHeadPointerDelegate() = default;
    virtual void headMouseChangeMode(QObject* sender) = 0;
    virtual void headMouseChangeSensitivityStepper(QObject* sender) = 0;
    virtual void headMouseChangeToleranceStepper(QObject* sender) = 0;
    virtual void headMousePauseResumeEnable(QObject* sender) = 0;
    virtual void headMouseRecalibrateEnable(QObject* sender) = 0;
    virtual unsigned _sheetMode() const = 0;
    virtual void set_sheetMode(unsigned mode) = 0;

    // From the options and device-assignment sheets; nothing until a
    // controller that serves them answers them.
    virtual void viewWillAppear() {}
    virtual void headMousePauseResumeAssign(QObject*) {}
    virtual void headMouseRecalibrateAssign(QObject*) {}
    virtual void startPhysicalSwitchAssignment() {}
    virtual void _facialExpressionSwitchAssignmentComplete() {}
    virtual void _deviceAssignmentCancel() {}
};

// What triggers an assigned action.
enum class SwitchType : int { physicalSwitch = 0, facialExpression = 1 };
std::optional<SwitchType> switchTypeFromRawValue(int raw);

// One choice of the device-assignment sheet's expression picker, mirroring an
// item of the classic expression pop-up.
struct FacialExpressionPickerEntry {
    unsigned expression = 0;
    QString title;
    bool enabled = true;
    bool operator==(const FacialExpressionPickerEntry&) const = default;
};

// An assignment error the head-pointer controller reports to its sheets.
struct BVPPointerControlError {
    QString domain;
    int code = 0;
    QString localizedDescription;
    bool operator==(const BVPPointerControlError&) const = default;
};

// One row of the camera options sheet: an expression and its sensitivity.
// Setting the sensitivity writes the head pointer's expression configuration
// at once (not while updating programmatically).
class BVPExpressionSensitivityListEntry : public BVPModel {
public:
    BVPExpressionSensitivityListEntry(unsigned expression, BVPPointerControlViewModel* model);

    BVPPointerControlViewModel* model() const { return _model; }
    Platform::Published<QString> expressionTitle{this, QString()};
    Platform::Published<unsigned> expression{this, 0u};
    BVField<unsigned> sensitivity;

private:
    BVPPointerControlViewModel* _model;
};

using BVPAlternateMouseButtonsEntryList = QList<std::shared_ptr<BVPAlternateMouseButtonsTableViewEntry>>;
using BVPExpressionSensitivityList = QList<std::shared_ptr<BVPExpressionSensitivityListEntry>>;

// The pointer-control page model. Every setting tells its controller on
// every assignment, also of the value it holds (not while updating
// programmatically): the page controller (delegate) for the mouse,
// trackpad, mouse-keys and on/off settings, the head-pointer controller
// (headPointerDelegate) for the head pointer's own settings. Both links are
// weak; an empty link sends nothing.
class BVPPointerControlViewModel : public BVPModelOf<BVPPointerControlViewModelDelegate> {
public:
    explicit BVPPointerControlViewModel(QObject* parent = nullptr);

    using Page = BVPPointerControlViewModelDelegate;
    using Head = BVPPointerControlHeadPointerDelegate;

    Page* pageDelegate() const { return delegate(); }
    Head* headPointer() const { return headPointerDelegate.get(); }
    // The head-pointer controller, once the page hosts it (weak).
    BVPDelegateLink<Head> headPointerDelegate;
    // The window of the device-assignment sheet while it records a switch.
    QWidget* deviceAssignmentWindow() const { return _deviceAssignmentWindow; }
    void setDeviceAssignmentWindow(QWidget* window) { _deviceAssignmentWindow = window; }

    static constexpr BVFieldTells every = BVFieldTells::onEveryAssignment;

    BVField<float> doubleClickSpeed{this, 0.0f, tells(&Page::adjustDoubleClickSpeed), every};
    BVField<bool> springLoadingToggle{this, false, tells(&Page::enableSpringLoading), every};
    BVField<float> springLoadingDelay{this, 0.0f, tells(&Page::adjustSpringLoadingDelay), every};
    Platform::Published<bool> ignoreTrackpadWhenExternalMouseHidden{this, false};
    BVField<bool> ignoreTrackpadWhenExternalMouse{this, false, tells(&Page::ignoreTrackpadWhenExternalMouse), every};
    BVField<bool> mouseKeysToggle{this, false, tells(&Page::mouseKeysEnable), every};
    Platform::Published<BVPAlternateMouseButtonsEntryList> altPointerActionSwitches{this, {}};
    Platform::Published<bool> altPointerActionsOptionsSheetVisible{this, false};
    Platform::Published<bool> altPointerActionsToggleAllowed{this, true};
    BVField<bool> altPointerActionsToggle{this, false, tells(&Page::alternateMouseButtonsEnable), every};
    BVField<bool> altPointerActionsEnableSoundsToggle{this, false, tells(&Page::pressEnableSoundsCheckbox), every};
    BVField<bool> altPointerActionsEnableVisualsToggle{this, false, tells(&Page::pressEnableVisualsCheckbox), every};
    Platform::Published<bool> headPointerToggleAllowed{this, true};
    BVField<bool> headPointerToggle{this, false, tells(&Page::headMouseEnable), every};
    Platform::Published<bool> mouseOptionsButtonHidden{this, false};
    Platform::Published<bool> trackpadOptionsButtonHidden{this, false};
    Platform::Published<std::optional<BVPPointerControlError>> validationError{this, std::nullopt};
    Platform::Published<bool> trackpadOptionsSheetVisible{this, false};
    BVField<bool> trackpadScrollEnabled{this, false, tells(&Page::enableTrackpadScroll), every};
    BVField<bool> trackpadScrollUseInertia{this, false, tells(&Page::trackpadScrollUsingInertia), every};
    const float trackpadScrollSpeedMax;
    BVField<float> trackpadScrollSpeed{this, 0.0f, tells(&Page::adjustTrackpadScrollSpeed), every};
    BVField<bool> trackpadDraggingEnabled{this, false, tells(&Page::enableTrackpadDragging), every};
    Platform::Published<bool> trackpadDraggingStyleAllowed{this, false};
    BVField<qint64> trackpadDraggingStyle{this, qint64(0), tells(&Page::trackpadDraggingStyle), every};
    BVField<bool> trackpadInactiveRegionEnabled{this, false, tells(&Page::updateTrackpadInactiveRegionEnabled), every};
    BVField<bool> trackpadInactiveRegionShowVisuals{this, true, tells(&Page::updateTrackpadInactiveRegionShowVisuals),
                                                    every};
    BVField<double> trackpadInactiveRegionTopPercent{this, 0.0, tells(&Page::updateTrackpadInactiveRegions), every};
    BVField<double> trackpadInactiveRegionBottomPercent{this, 0.0, tells(&Page::updateTrackpadInactiveRegions), every};
    BVField<double> trackpadInactiveRegionLeftPercent{this, 0.0, tells(&Page::updateTrackpadInactiveRegions), every};
    BVField<double> trackpadInactiveRegionRightPercent{this, 0.0, tells(&Page::updateTrackpadInactiveRegions), every};
    Platform::Published<bool> mouseOptionsSheetVisible{this, false};
    Platform::Published<bool> mouseScrollEnabledHidden{this, false};
    BVField<bool> mouseScrollEnabled{this, false, tells(&Page::enableMouseScroll), every};
    Platform::Published<bool> mouseScrollUseInertiaHidden{this, false};
    BVField<bool> mouseScrollUseInertia{this, false, tells(&Page::mouseScrollUsingInertia), every};
    const float mouseScrollSpeedMax;
    BVField<float> mouseScrollSpeed{this, 0.0f, tells(&Page::adjustMouseScrollSpeed), every};
    Platform::Published<bool> mouseKeysOptionsSheetVisible{this, false};
    // False while mouse keys ignore the trackpad (the shortcut then stays on).
    Platform::Published<bool> mouseKeysEnableKeyboardShortcutAllowed{this, false};
    BVField<bool> mouseKeysEnableKeyboardShortcut{this, false, tells(&Page::mouseKeysEnableKeyboardShortcut), every};
    BVField<bool> mouseKeysIgnoreTrackpad{this, false, tells(&Page::mouseKeysIgnoreTrackpad), every};
    const float mouseKeysInitialDelayMax;
    BVField<float> mouseKeysInitialDelay{this, 0.0f, tells(&Page::mouseKeysChangeInitialDelay), every};
    const float mouseKeysMaxSpeedMax;
    BVField<float> mouseKeysMaxSpeed{this, 0.0f, tells(&Page::mouseKeysChangeMaxSpeed), every};
    Platform::Published<bool> headPointerOptionsSheetVisible{this, false};
    // 1 the facing-edge mode, 2 the head-relative mode.
    BVField<unsigned> headPointerMode{
        this, 1u, BVPTellsThrough(headPointerDelegate, &Head::headMouseChangeMode), every};
    BVField<double> headPointerSpeed{
        this, 0.0, BVPTellsThrough(headPointerDelegate, &Head::headMouseChangeSensitivityStepper),
        every};
    BVField<double> headPointerDistanceToEdge{
        this, 0.0, BVPTellsThrough(headPointerDelegate, &Head::headMouseChangeToleranceStepper),
        every};
    Platform::Published<QString> headPointerPauseResumeSwitchLabel{this, QString()};
    BVField<bool> headPointerPauseResumeEnabled{
        this, false, BVPTellsThrough(headPointerDelegate, &Head::headMousePauseResumeEnable), every};
    Platform::Published<QString> headPointerRecalibrateSwitchLabel{this, QString()};
    BVField<bool> headPointerRecalibrateEnabled{
        this, false, BVPTellsThrough(headPointerDelegate, &Head::headMouseRecalibrateEnable), every};
    Platform::Published<bool> cameraOptionsButtonAllowed{this, false};
    Platform::Published<bool> deviceAssignmentSheetVisible{this, false};
    Platform::Published<QPointer<QWidget>> deviceAssignmentPhysicalSwitchView{this, nullptr};
    Platform::Published<bool> facialExpressionAllowed{this, false};
    Platform::Published<QList<FacialExpressionPickerEntry>> facialExpressionPickerEntries{this, {}};
    // Set through setDeviceAssignmentFacialExpressionSelector().
    Platform::Published<QPointer<QComboBox>> deviceAssignmentFacialExpressionSelector{this, nullptr};
    // Selects the expression pop-up's item of that tag (not while updating
    // programmatically); tells no controller.
    BVField<unsigned> facialExpression;
    Platform::Published<SwitchType> switchType{this, SwitchType::physicalSwitch};
    Platform::Published<bool> cameraOptionsSheetVisible{this, false};
    Platform::Published<QPointer<QWidget>> cameraPreviewContainerView{this, nullptr};
    Platform::Published<QPointer<QWidget>> cameraPickerContainerView{this, nullptr};
    Platform::Published<BVPExpressionSensitivityList> expressionSensitivityList{this, {}};

    // Computed values.
    bool validationErrorAlertVisible() const;
    void setValidationErrorAlertVisible(bool visible);
    double headPointerSpeedPercent() const { return headPointerSpeed.get() * 100.0; }
    void setHeadPointerSpeedPercent(double percent) { headPointerSpeed = percent / 100.0; }
    double headPointerDistanceToEdgePercent() const { return headPointerDistanceToEdge.get() * 100.0; }
    void setHeadPointerDistanceToEdgePercent(double percent) { headPointerDistanceToEdge = percent / 100.0; }
    // The head-pointer controller's sheet mode; 0 and no effect without one.
    unsigned deviceAssignmentSheetMode() const;
    void setDeviceAssignmentSheetMode(unsigned mode);
    bool selectedSwitchTypeIsFacialExpression() const { return switchType.get() == SwitchType::facialExpression; }
    void setSelectedSwitchTypeIsFacialExpression(bool facial) {
        switchType = facial ? SwitchType::facialExpression : SwitchType::physicalSwitch;
    }

    // Stores the classic expression pop-up and, when there is one, mirrors
    // its items into the picker entries and its selection into facialExpression.
    void setDeviceAssignmentFacialExpressionSelector(QComboBox* popUp);

    // One row per supported expression with its stored sensitivity; loading
    // writes nothing back.
    void updateExpressionSensitivityList();

private:
    void selectFacialExpressionInPopUp(unsigned expression);

    QPointer<QWidget> _deviceAssignmentWindow;
};
