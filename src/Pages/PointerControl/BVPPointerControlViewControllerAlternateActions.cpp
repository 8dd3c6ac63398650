// The pointer-control page controller's alternate pointer actions: the
// switch behind secure tap, the warning before turning them off, and the
// options sheet with its list of switches.

#include "Framework/BVPAuthorizationRefusalAlert.h"
#include "Framework/BVPClassicAlert.h"
#include "Framework/BVPSecureFileAuthenticationManager.h"
#include "Framework/BVPUtilities.h"
#include "Pages/PointerControl/BVPAlternateMouseButtonsClassicView.h"
#include "Pages/PointerControl/BVPAlternateMouseButtonsViewController.h"
#include "Pages/PointerControl/BVPPointerControlClassicView.h"
#include "Pages/PointerControl/BVPPointerControlViewController.h"
#include "Platform/CurrentInputEvent.h"
#include "Platform/Scheduler.h"
#include "Platform/Support/BVPointerControlSettingsDomain.h"
#include "Platform/Support/BVPointerControlSwitches.h"

#include <QDialog>
#include <QLayout>
#include <QMessageBox>
#include <QPointer>

// The toggle already holds the new value when this runs, so it is read as the user's request.
// Turning off goes through the warning. Turning on writes the setting at once only if secure tap
// is already enabled; otherwise this method only asks for secure tap, and the write follows in
// secureFileAuthenticationManagerUpdatedSecureTapEnabled when the manager reports success.
void BVPPointerControlViewController::alternateMouseButtonsEnable(QObject*) {
    if (!_pointerModel->altPointerActionsToggle.get()) return _disableAlternateMouseButtonsWarningIfNeeded();
    BVPSecureFileAuthenticationManager& manager = *_secureFileAuthenticationManager;
    if (manager.secureTapEnabled()) return _enableAlternateMouseButtons(true);
    // Any authorisation still running is ended before the flag below is raised, so a report set
    // off by the dismissal cannot use up the flag meant for the new request.
    manager.dismissAuthorization();
    // Raised before the request, because a report that arrives during the call must already find
    // it.
    _enableAlternateMouseButtonsOnSecureTapCreation = true;
    manager.setSecureTapEnabled(true);
}

void BVPPointerControlViewController::secureFileAuthenticationManagerUpdatedSecureTapEnabled(
    BVPSecureFileAuthenticationManager*, bool enabled) {
    // Reads and clears the flag in one step, so one request turns the actions on at most once. A
    // report that secure tap is off clears it too, and a later report that it is on then leaves
    // the actions alone.
    const bool waiting = std::exchange(_enableAlternateMouseButtonsOnSecureTapCreation, false);
    if (enabled && waiting) _enableAlternateMouseButtons(true);
    // After the manager has finished this report and ended its authorisation.
    QPointer<BVPPointerControlViewController> self(this);
    // The task runs later, when the page may already be gone, hence the weak pointer and its
    // check.
    Platform::Scheduler::main().post([self] {
        if (self) self->_updateSecureTapUI();
    });
}

void BVPPointerControlViewController::secureFileAuthenticationManagerUpdatedUIRequiringAuthentication(
    BVPSecureFileAuthenticationManager*, bool) {
    // The reported flag is ignored: the update asks the manager itself whether it is authorising.
    _updateSecureTapUI();
}

void BVPPointerControlViewController::secureFileAuthenticationManagerWasNotAuthorized(
    BVPSecureFileAuthenticationManager*, Platform::PrivilegedFile, bool requested, Platform::Authorizer::Result result) {
    const BVPAuthorizationRefusalAlert alert{BVPLOCSTR("pointerControl.altActions"), requested, result};
    // The call can return no box, and then the one remembered earlier stays in place.
    if (QMessageBox* box = alert.beginSheetModalForWindow(window())) _refusalAlert = box;
}

// The one place here that writes the on/off setting. Reading the preferences back afterwards
// brings the model in line with what is stored, whichever path led here.
void BVPPointerControlViewController::_enableAlternateMouseButtons(bool enabled) {
    writeQuietly([enabled] { BVAlternateMouseButtonsSetEnabled(enabled); });
    readPreferences(nullptr);
}

// Shows the stored setting, not the last click: while a request for secure tap is pending, nothing
// has been written yet, so the switch goes back to off. The switch is also barred for as long as
// the manager is authorising.
void BVPPointerControlViewController::_updateSecureTapUI() {
    const bool enabled = BVAlternateMouseButtonsEnabled();
    const bool allowed = !_secureFileAuthenticationManager->isAuthorizing();
    BVPPointerControlViewModel& m = *_pointerModel;
    // The toggle announces every assignment, even of an equal value. Outside a programmatic
    // update, this one would call alternateMouseButtonsEnable again and could start a new request
    // or warning.
    m.updateProgrammatically([&] {
        m.altPointerActionsToggle = enabled;
        m.altPointerActionsToggleAllowed = allowed;
    });
}

// Decides from the input event being handled whether turning off needs a question. With no current
// event the answer is yes. Otherwise it is yes only for an event that carries the
// assistive-technology mark and comes from process 0 or another process. An ordinary click with
// userData 0 gives false, and so does a marked event posted by this process.
bool BVPPointerControlViewController::_shouldWarnForDisableAlternateMouseButtons() {
    const std::optional<Platform::InputEventSource> event = Platform::CurrentInputEvent::current().event();
    if (!event) return true;
    return event->userData != 0 && event->userData == Platform::kAssistiveTechnologySyntheticEventUserData &&
           (event->processId == 0 || event->processId != Platform::CurrentInputEvent::thisProcessId());
}

void BVPPointerControlViewController::_disableAlternateMouseButtonsWarningIfNeeded() {
    if (!_shouldWarnForDisableAlternateMouseButtons()) return _enableAlternateMouseButtons(false);
    if (_alert && _alert->isVisible()) return;  // the question already shows; its answer decides
    BVPClassicAlert alert;
    alert.alertStyle = BVPAlertStyle::warning;
    alert.messageText = BVPLOCSTR("alternateMouseButtons.disableConfirm.message");
    // The order matters: the answer is compared with the first button, so OK has to stay first.
    alert.buttons = {BVPLOCSTR("global.button.ok"), BVPLOCSTR("global.button.cancel")};
    QPointer<BVPPointerControlViewController> self(this);
    // The sheet does not block, so nothing is written until the answer arrives. By then the
    // controller may have been destroyed, which the weak pointer catches.
    _alert = alert.beginSheetModalForWindow(window(), [self](int response) {
        if (!self) return;
        // Any answer but OK leaves the setting on and only reads it again, which puts the switch
        // back to on. Caching is off for this read, so it takes no new copy for an options sheet's
        // Cancel.
        if (response == BVPAlertFirstButtonReturn) self->_enableAlternateMouseButtons(false);
        else self->_readPreferences(nullptr, false);
    });
}

void BVPPointerControlViewController::pressEnableSoundsCheckbox(QObject*) {
    BVAlternateMouseButtonsSetPlaySound(_pointerModel->altPointerActionsEnableSoundsToggle);
}

void BVPPointerControlViewController::pressEnableVisualsCheckbox(QObject*) {
    BVAlternateMouseButtonsSetShowVisualFeedback(_pointerModel->altPointerActionsEnableVisualsToggle);
}

void BVPPointerControlViewController::setupAlternateMouseButtonsViewControllerIfNeeded() {
    // The controller is made once and kept, while the read below runs on every call.
    if (!_alternateMouseButtonsViewController) {
        _alternateMouseButtonsViewController =
            std::make_unique<BVPAlternateMouseButtonsViewController>(_motionTrackingInputManager);
        _alternateMouseButtonsViewController->setModel(_pointerModel);
    }
    // Like every sheet's opening, a read with caching, which also fills the
    // model's rows the first time.
    _readPreferences(nullptr, true);
}

void BVPPointerControlViewController::_setupCameraOptionsWindowControllerIfNeededForAlternatePointerActions() {
    if (_cameraOptionsWindowControllerForAlternatePointerActions) return;
    // Unlike its head-pointer counterpart, this window controller is given no model.
    _cameraOptionsWindowControllerForAlternatePointerActions =
        std::make_unique<BVPCameraOptionsWindowController>(this, *_motionTrackingInputManager);
    _cameraOptionsWindowControllerForAlternatePointerActions->window();
}

void BVPPointerControlViewController::openAlternateMouseButtonsOptions(QObject*) {
    BVPPointerControlClassicView& v = *classicPointerControlView();
    // Returns before the read below: a second read with caching while the sheet is up would
    // replace the copy that Cancel needs.
    if (_alternateMouseButtonsSheetIsShown) return;
    setupAlternateMouseButtonsViewControllerIfNeeded();  // reads with caching
    BVPAlternateMouseButtonsViewController& alternate = *_alternateMouseButtonsViewController;
    alternate.setConfigureCameraButton(v.configureCameraButton);
    // Adding the widget to the layout also reparents it into the container, so this is needed only
    // when it sits elsewhere, such as on the first opening.
    if (QWidget* content = alternate.alternateMouseButtonsClassicView();
        content->parentWidget() != v.alternateMouseButtonsSheetContainer)
        v.alternateMouseButtonsSheetContainer->layout()->addWidget(content);
    _alternateMouseButtonsSheetIsShown = true;
    v.alternateMouseButtonsSheet->setWindowModality(Qt::WindowModal);
    // open() returns at once; the sheet stays up after this method ends.
    v.alternateMouseButtonsSheet->open();
}

void BVPPointerControlViewController::alternateMouseButtonsConfigureCamera(QObject*) {
    _setupCameraOptionsWindowControllerIfNeededForAlternatePointerActions();
    _readPreferences(nullptr, true);
    auto* window = qobject_cast<QDialog*>(_cameraOptionsWindowControllerForAlternatePointerActions->window());
    // A window that already shows is left as it is, though the preferences have been read again by
    // then.
    if (!window || window->isVisible()) return;
    window->setWindowModality(Qt::ApplicationModal);
    window->open();
}

// Adding, editing and deleting a switch are passed on to the list's controller. Until
// setupAlternateMouseButtonsViewControllerIfNeeded has created it, all three do nothing.
void BVPPointerControlViewController::pressAltMouseButtonAddSwitch() {
    if (_alternateMouseButtonsViewController) _alternateMouseButtonsViewController->pressAddSwitch();
}

void BVPPointerControlViewController::pressAltMouseButtonEditSwitch(
    const std::shared_ptr<BVPAlternateMouseButtonsTableViewEntry>& entry) {
    if (_alternateMouseButtonsViewController) _alternateMouseButtonsViewController->pressEditSwitch(entry);
}

void BVPPointerControlViewController::pressAltMouseButtonDeleteSwitch(
    const std::shared_ptr<BVPAlternateMouseButtonsTableViewEntry>& entry) {
    if (_alternateMouseButtonsViewController) _alternateMouseButtonsViewController->pressDeleteSwitch(entry);
}
