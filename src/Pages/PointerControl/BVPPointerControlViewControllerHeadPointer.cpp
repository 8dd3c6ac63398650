// The pointer-control page controller's head pointer: its switch, the camera
// input it follows while the row shows, its options sheet, and the camera
// options windows it and the alternate pointer actions open.

#include "Framework/BVPUtilities.h"
#include "Pages/PointerControl/BVPAlternateMouseButtonsViewController.h"
#include "Pages/PointerControl/BVPHeadMouseViewController.h"
#include "Pages/PointerControl/BVPPointerControlClassicView.h"
#include "Pages/PointerControl/BVPPointerControlViewController.h"
#include "Platform/Support/BVPointerControlSettingsDomain.h"
#include "Platform/Support/BVPointerControlSwitches.h"

#include <QDialog>
#include <QList>
#include <QString>

bool BVPPointerControlViewController::headMouseInputAvailable() const {
    return _motionTrackingInputManager->inputToUse().has_value();
}

// Takes the switch's value before writing, then reads the preferences back so that the model
// follows the stored setting.
void BVPPointerControlViewController::headMouseEnable(QObject*) {
    const bool enabled = _pointerModel->headPointerToggle;
    writeQuietly([enabled] { BVHeadMouseSetEnabled(enabled); });
    readPreferences(nullptr);
}

// The switch shows on only when the setting is on and a camera input is available. With the
// setting on and no input, it shows off and is barred, but the stored setting stays on, so the
// switch comes back on by itself once an input appears.
void BVPPointerControlViewController::_headMouseUpdateCheckbox() {
    const bool enabled = BVHeadMouseIsEnabled();
    const bool available = headMouseInputAvailable();
    BVPPointerControlViewModel& m = *_pointerModel;
    // Without the programmatic update, showing off for a missing camera would call
    // headMouseEnable, which would store that off as if the user had chosen it.
    m.updateProgrammatically([&] {
        // The switch announces every assignment; as the page shows, an
        // unchanged value would only render the page again.
        if (m.headPointerToggle.get() != (enabled && available)) m.headPointerToggle = enabled && available;
        m.headPointerToggleAllowed = available;
    });
}

void BVPPointerControlViewController::_headMouseUpdateCameraOptionsButton() {
    const bool available = headMouseInputAvailable();
    BVPPointerControlViewModel& m = *_pointerModel;
    m.updateProgrammatically([&] { m.cameraOptionsButtonAllowed = available; });
}

void BVPPointerControlViewController::viewDidAppear() {
    // Monitoring starts before the two updates, so they ask a manager that is already watching for
    // inputs.
    _motionTrackingInputManager->startMonitoring();
    _headMouseUpdateCheckbox();
    _headMouseUpdateCameraOptionsButton();
}

void BVPPointerControlViewController::viewDidDisappear() {
    // Stopped before the updates, so the switch and button show what the manager answers once it
    // no longer monitors.
    _motionTrackingInputManager->stopMonitoring();
    _headMouseUpdateCheckbox();
    _headMouseUpdateCameraOptionsButton();
}

void BVPPointerControlViewController::motionTrackingInputManagerUpdatedInputToUse(
    Platform::BVMotionTrackingInputManager& manager, const std::optional<Platform::MotionTrackingInput>& input) {
    // The lambda may capture by reference because passOnCameraReport calls it before returning and
    // does not keep it.
    passOnCameraReport([&](Platform::BVMotionTrackingInputManagerDelegate& child) {
        child.motionTrackingInputManagerUpdatedInputToUse(manager, input);
    });
}

void BVPPointerControlViewController::motionTrackingInputManagerUpdatedCompatibleInputs(
    Platform::BVMotionTrackingInputManager& manager, const QList<Platform::MotionTrackingInput>& inputs) {
    passOnCameraReport([&](Platform::BVMotionTrackingInputManagerDelegate& child) {
        child.motionTrackingInputManagerUpdatedCompatibleInputs(manager, inputs);
    });
}

// Refreshes this page's own switch and button, then hands the report to each child controller that
// exists by now. The report can run up to three times, so it must not move from what it captures.
// A further child that needs camera reports has to be added here.
void BVPPointerControlViewController::passOnCameraReport(
    const std::function<void(Platform::BVMotionTrackingInputManagerDelegate&)>& report) {
    _headMouseUpdateCheckbox();
    _headMouseUpdateCameraOptionsButton();
    if (_alternateMouseButtonsViewController) report(*_alternateMouseButtonsViewController);
    if (_cameraOptionsWindowControllerForAlternatePointerActions)
        report(*_cameraOptionsWindowControllerForAlternatePointerActions);
    if (_cameraOptionsWindowControllerForHeadPointer) report(*_cameraOptionsWindowControllerForHeadPointer);
}

void BVPPointerControlViewController::_setupHeadMouseViewControllerIfNeeded() {
    if (_headMouseViewController) return;
    // The controller gets its model before the model gets its link to the controller, so the first
    // message over that link finds both sides connected. Until the link is set, the model's
    // head-pointer fields tell nobody and its sheet mode reads as 0.
    _headMouseViewController = std::make_unique<BVPHeadMouseViewController>(_motionTrackingInputManager);
    _headMouseViewController->set_model(_pointerModel);
    _pointerModel->headPointerDelegate = _headMouseViewController.get();
}

void BVPPointerControlViewController::_setupCameraOptionsWindowControllerIfNeededForHeadPointer() {
    if (_cameraOptionsWindowControllerForHeadPointer) return;
    // Prepared in a local and stored in the member only when complete. While the window is being
    // set up, cameraOptionsTakeBack therefore still returns null. The model pointer below is an
    // aliasing shared_ptr with an empty owner: it counts no references and never deletes the
    // model.
    auto controller = std::make_unique<BVPCameraOptionsWindowController>(this, *_motionTrackingInputManager);
    // The model belongs to this controller, which outlives the window controller.
    controller->model = std::shared_ptr<BVPPointerControlViewModel>(std::shared_ptr<void>(), _pointerModel);
    controller->window();
    _cameraOptionsWindowControllerForHeadPointer = std::move(controller);
}

void BVPPointerControlViewController::openHeadMouseOptions(QObject*) {
    _setupHeadMouseViewControllerIfNeeded();
    // Used without a null check, because the setup call above guarantees the controller.
    _headMouseViewController->viewWillAppear();
    // Reads with caching, which keeps the copy that Cancel of these options goes back to.
    _readPreferences(nullptr, true);
}

void BVPPointerControlViewController::headMouseConfigureCamera(QObject*) {
    _setupCameraOptionsWindowControllerIfNeededForHeadPointer();
    // The camera options open over the head-pointer options: their Cancel
    // must still find what stood when the head-pointer options opened.
    readCycle(nullptr, true, false);
    BVPCameraOptionsWindowController& camera = *_cameraOptionsWindowControllerForHeadPointer;
    BVPPointerControlViewModel& m = *_pointerModel;
    // No window is opened here. The window controller's preview and picker containers are handed
    // to the model instead, so the head-pointer sheet can host them.
    m.updateProgrammatically([&] {
        m.cameraPreviewContainerView = camera.cameraPreviewContainerView();
        m.cameraPickerContainerView = camera.cameraPickerContainerView();
    });
}

void BVPPointerControlViewController::dismissHeadPointerOptionsSheetDiscardingChanges() {
    if (_headMouseViewController) _headMouseViewController->revert(this);
}

void BVPPointerControlViewController::dismissCameraOptionsSheetForHeadPointerDiscardingChanges() {
    if (_cameraOptionsWindowControllerForHeadPointer) _cameraOptionsWindowControllerForHeadPointer->revert();
}

// The pointer leads into the window controller and is valid only while that lives. It is null
// until headMouseConfigureCamera has run once; sensitivity rows then write directly, with nothing
// noted for Cancel.
BVSheetTakeBack* BVPPointerControlViewController::cameraOptionsTakeBack() {
    return _cameraOptionsWindowControllerForHeadPointer ? &_cameraOptionsWindowControllerForHeadPointer->takeBack()
                                                        : nullptr;
}

void BVPPointerControlViewController::cameraOptionsWindowControllerOK(BVPCameraOptionsWindowController& controller) {
    endCameraOptionsWindow(controller, false);
}

void BVPPointerControlViewController::cameraOptionsWindowControllerCancel(BVPCameraOptionsWindowController& controller) {
    endCameraOptionsWindow(controller, true);
}

// Common end of OK and Cancel. OK reverts nothing, so whatever was written while the window was
// open stays. Cancel reverts first and closes afterwards; for the head pointer it takes the same
// route as that sheet's own Cancel.
void BVPPointerControlViewController::endCameraOptionsWindow(BVPCameraOptionsWindowController& controller,
                                                             bool discardingChanges) {
    if (discardingChanges) {
        if (&controller == _cameraOptionsWindowControllerForHeadPointer.get())
            dismissCameraOptionsSheetForHeadPointerDiscardingChanges();
        else controller.revert();
    }
    // A window that is not visible is not closed, so when its containers are shown elsewhere only
    // the revert above has an effect.
    if (auto* window = qobject_cast<QDialog*>(controller.window()); window && window->isVisible())
        window->done(discardingChanges ? QDialog::Rejected : QDialog::Accepted);
}

// Finds the camera options window that a control belongs to. A sender that is null or not a widget
// gives null, as does a widget in a separate window, even one parented to the camera options
// window.
BVPCameraOptionsWindowController* BVPPointerControlViewController::cameraOptionsWindowControllerHolding(QObject* sender) const {
    auto* widget = qobject_cast<QWidget*>(sender);
    for (BVPCameraOptionsWindowController* controller : {_cameraOptionsWindowControllerForAlternatePointerActions.get(),
                                                         _cameraOptionsWindowControllerForHeadPointer.get()})
        if (controller && controller->isWindowLoaded() && widget &&
            (widget == controller->window() || controller->window()->isAncestorOf(widget)))
            return controller;
    return nullptr;
}

// Goes by the stored settings, not by whether a camera is present. Alternate actions count only
// when they are on and at least one switch is an expression. With the head pointer on and a
// physical switch followed by an expression switch, the loop stops at the second and the combined
// key is returned. With the head pointer off and only physical switches, the result is an empty
// string.
QString BVPPointerControlViewController::cameraInUseTextKey() {
    const bool headPointer = BVHeadMouseIsEnabled();
    bool alternateActions = false;
    if (BVAlternateMouseButtonsEnabled()) {
        for (const BVUserSwitch& userSwitch : BVAlternateMouseButtonsSwitches())
            if (userSwitch.isExpression()) {
                alternateActions = true;
                break;
            }
    }
    if (headPointer && alternateActions) return QStringLiteral("cameraInUse.headMouseAlternateMouseButtons");
    if (headPointer) return QStringLiteral("cameraInUse.headMouse");
    if (alternateActions) return QStringLiteral("cameraInUse.alternateMouseButtons");
    return {};
}

void BVPPointerControlViewController::_updateCameraInUseText() {
    if (!_classic) return;
    const QString key = cameraInUseTextKey();
    // An empty key is never looked up; it clears the text, and the next line hides the field. For
    // a key, value() unwraps the optional that this form of the lookup returns.
    _classic->cameraInUseTextField->setText(key.isEmpty() ? QString() : BVPLOCSTR(std::optional<QString>(key)).value());
    _classic->cameraInUseTextField->setHidden(key.isEmpty());
}
