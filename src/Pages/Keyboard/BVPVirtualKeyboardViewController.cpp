/*
 * Copies the stored keyboard, dwell and corner settings into the model and carries the user's
 * changes back the other way. A change made in the view arrives as a delegate call without
 * arguments; the method reads the new value from the model's field and stores it. Reading goes
 * through updateProgrammatically(), so filling the fields does not come back as user changes.
 * Settings changed elsewhere arrive as notifications and end in one deferred re-read. The on/off
 * switch takes a longer path: a decision, perhaps a sheet, then the write and a fresh look at the
 * stored state.
 */
#include "Pages/Keyboard/BVPVirtualKeyboardViewController.h"

#include "Framework/BVPClassicAlert.h"
#include "Framework/BVPHelpAnchors.h"
#include "Framework/BVPUtilities.h"
#include "Pages/Keyboard/BVPAssistiveControlAppearanceViewController.h"
#include "Pages/Keyboard/BVPAssistiveControlTypingViewController.h"
#include "Platform/NotificationCenter.h"
#include "Platform/PreferenceStore.h"
#include "Platform/Scheduler.h"
#include "Platform/Services.h"
#include "Platform/Support/BVPreferences.h"

#include <QMessageBox>
#include <algorithm>
#include <cmath>

namespace {
// Time between turning switch control off and turning the keyboard on, when the user agrees to
// swap one for the other: two seconds.
constexpr int kVirtualKeyboardHandOverDelayMs = 2000;

// Clamps to [low, high]; a value that is no number goes to low.
double virtualKeyboardClamp(double value, double low, double high) {
    // Every comparison with NaN is false, so std::clamp would hand it through unchanged and it
    // would be stored.
    if (std::isnan(value)) return low;
    // Needs low <= high, which the ranges below keep. Infinities end at the nearer bound.
    return std::clamp(value, low, high);
}

// Ranges for the user's edits, the two delays in seconds. Each low bound is also what a NaN turns
// into: a NaN hide delay becomes 0.25, a NaN tolerance 0.
constexpr double kVKHideDelayMin = 0.25, kVKHideDelayMax = 60;
constexpr double kVKWaitTimeMin = 0.25, kVKWaitTimeMax = 8;
constexpr double kVKToleranceMin = 0, kVKToleranceMax = 200;
} // namespace

using VKModel = BVPVirtualKeyboardViewModel;

// Sets up listening, then the model, then the first read, which must come last because it fills
// the model. The observer can be registered before the model exists: its handler only sets a flag
// and posts a re-read for a later turn.
BVPVirtualKeyboardViewController::BVPVirtualKeyboardViewController(QObject* parent) : BVPOptionsViewController(parent) {
    // The assistive-control notification is left to the base class; the keyboard's own is observed
    // separately, with a subscription this class holds.
    setNotificationOfInterest(QString::fromLatin1(BVDomainAssistiveControlSettingsDidChangeNotification));
    _keyboardObserver = Platform::Services::current().distributedCenter().observe(
        QString::fromLatin1(BVDomainVirtualKeyboardSettingsDidChangeNotification),
        [this](const Platform::Notification&) { _virtualKeyboardSettingsDidChange(); });
    _modelObject = std::make_unique<BVPVirtualKeyboardViewModel>();
    _modelObject->setDelegate(this);
    readPreferences(nullptr);
}

BVPVirtualKeyboardViewController::~BVPVirtualKeyboardViewController() {
    // The handler captures a bare this, so the subscription goes before anything else is torn
    // down.
    _keyboardObserver.reset();
    // The pointer clears itself when the box is deleted elsewhere, so this deletes a sheet that
    // still exists or does nothing.
    delete _alert.data();
}

QString BVPVirtualKeyboardViewController::helpAnchorForCurrentState() const {
    return QString::fromLatin1(BVPHelpAnchorKeyboard);
}

// The notification arrives also during this controller's own writes: the
// re-read waits for a later turn and one re-read serves every post before it.
void BVPVirtualKeyboardViewController::_virtualKeyboardSettingsDidChange() {
    if (_readPending) return;
    _readPending = true;
    QPointer<BVPVirtualKeyboardViewController> self(this);
    Platform::Scheduler::main().postAfter(0, [self] {
        if (!self) return;
        // Cleared before the read, so that a notification arriving during the read queues another
        // one instead of being lost.
        self->_readPending = false;
        self->readPreferences(nullptr);
    });
}

// Refreshes the whole model from the stored settings. Runs at construction, after notifications
// and after refused writes, so it must stay free of writes.
void BVPVirtualKeyboardViewController::readPreferences(QObject* sender) {
    BVPOptionsViewController::readPreferences(sender);
    // The switch has a step of its own because a cancelled sheet refreshes it alone, without
    // touching the other fields.
    _updateOnOffCheckboxStateFromPreferences();
    // The values in force, as stored, also past the rows' ranges (only the
    // user's changes are clamped). A transparency level of 1 or more fades
    // the panel away entirely: its opacity shows as 0.
    const double opacity = 1.0 - BVVirtualKeyboardHideUITransparencyLevel();
    VKModel& m = *_modelObject;
    // Fields tell the delegate on every assignment; outside this call each line would write the
    // value just read back into the settings.
    m.updateProgrammatically([&] {
        m.toggleHideAfterDelay = BVVirtualKeyboardHideUIEnabled();
        m.hideAfterDelayValue = BVVirtualKeyboardHideUITimeout();
        // A stored level of 0.3 shows as 0.7; a level of 1.2 gives -0.2 and shows as 0. A NaN
        // fails the comparison and shows as 0 too.
        m.hideUITransparency = opacity > 0 ? opacity : 0.0;
        m.toggleUseClickKeySounds = BVVirtualKeyboardPlaySounds();
        m.selectMouseOption = BVVirtualKeyboardGetMouseOption();
        m.toggleUseRightClick = BVVirtualKeyboardUseRightClick();
        m.automaticSpaces = BVAssistiveControlAutomaticSpaceEnabled();
        m.automaticCapitals = BVAssistiveControlAutomaticShiftEnabled();
        m.topLeftCornerPopUp = BVVirtualKeyboardCornerActionType(kBVVirtualKeyboardCornerTopLeft);
        m.bottomLeftCornerPopUp = BVVirtualKeyboardCornerActionType(kBVVirtualKeyboardCornerBottomLeft);
        m.topRightCornerPopUp = BVVirtualKeyboardCornerActionType(kBVVirtualKeyboardCornerTopRight);
        m.bottomRightCornerPopUp = BVVirtualKeyboardCornerActionType(kBVVirtualKeyboardCornerBottomRight);
        m.allowHomePanelToFollowTriggeredHotCorner = BVDwellIsHomePanelAllowedToFollowTriggeredHotCorner();
        m.selectedColor = BVDwellCursorColor();
        m.enableDwellInMenuExtra = BVDwellAlwaysAllowInMenuExtraEnabled();
        m.enableDwellInPanels = BVDwellAlwaysAllowInPanelsEnabled();
        m.showDwellActionsInHomePanel = BVDwellShowActionsInPanelsEnabled();
        m.showDwellActionsInMenuBar = BVDwellShowMenuExtraEnabled();
        m.zoomEnabled = BVDwellIsZoomEnabled();
        m.zoomWaitTime = BVDwellWaitTime(kBVDwellWaitTimeZoom);
        m.hideProgressIndicators = BVDwellHideProgressIndicators();
        m.dwellActionPopUp = BVDwellActionType();
        m.autoRevertToLeftClick = BVDwellIsAutoRevertToLeftClickEnabled();
        m.defaultWaitTime = BVDwellWaitTime(kBVDwellWaitTimeDefault);
        m.homePanelWaitTime = BVDwellWaitTime(kBVDwellWaitTimeHomePanel);
        m.tolerance = BVDwellTolerance();
        m.retriggerTolerance = BVDwellRetriggerTolerance();
    });
}

// Puts the switch back to what is stored. The field has already moved when the user's action
// arrives, so after a cancelled sheet this is what undoes it.
void BVPVirtualKeyboardViewController::_updateOnOffCheckboxStateFromPreferences() {
    VKModel& m = *_modelObject;
    m.updateProgrammatically([&] { m.virtualKeyboardToggle = BVVirtualKeyboardIsEnabled(); });
}

// Shares the deferred re-read with the notifications, so a refusal and a notice in the same turn
// cost one read. Until then the field shows the refused value.
void BVPVirtualKeyboardViewController::showStoredAfterRefusal() { _virtualKeyboardSettingsDidChange(); }

// Writes the panel settings whose notices the page hears: the page re-reads
// after them as after anyone's.
void BVPVirtualKeyboardViewController::writeHeard(const std::function<bool()>& writer) {
    if (!writer()) showStoredAfterRefusal();
}

// Plain writes: the model's value through the setting's setter.
void BVPVirtualKeyboardViewController::toggleHideAfterDelay() {
    writeQuietly([this] { return BVVirtualKeyboardHideUIEnabledSetting().set(_modelObject->toggleHideAfterDelay.get()); });
}
void BVPVirtualKeyboardViewController::hideUITransparencySliderChanged() {
    const double shown = _modelObject->hideUITransparency.get();
    // The reverse of the reading: an opacity of 0.7 is stored as a transparency of 0.3, and an
    // opacity of 0 as exactly 1, even where a larger level was stored before.
    writeQuietly([shown] { return BVVirtualKeyboardHideUITransparencyLevelSetting().set(1.0 - shown); });
}
void BVPVirtualKeyboardViewController::toggleUseClickKeySounds() {
    writeQuietly([this] { return BVVirtualKeyboardPlaySoundsSetting().set(_modelObject->toggleUseClickKeySounds.get()); });
}
void BVPVirtualKeyboardViewController::selectMouseOption() {
    writeQuietly([this] { return BVVirtualKeyboardGetMouseOptionSetting().set(_modelObject->selectMouseOption.get()); });
}
void BVPVirtualKeyboardViewController::toggleUseRightClick() {
    writeQuietly([this] { return BVVirtualKeyboardUseRightClickSetting().set(_modelObject->toggleUseRightClick.get()); });
}
void BVPVirtualKeyboardViewController::toggleAutoSpacing() {
    writeQuietly(
          [this] { return BVAssistiveControlAutomaticSpaceEnabledSetting().set(_modelObject->automaticSpaces.get()); });
}
void BVPVirtualKeyboardViewController::toggleAutoCapitalizationEnabled() {
    writeQuietly(
          [this] { return BVAssistiveControlAutomaticShiftEnabledSetting().set(_modelObject->automaticCapitals.get()); });
}
// The corner setter takes the action first and the corner second, the other way round from
// BVDwellSetWaitTime(), which takes its type first. The same order holds for the three corners
// below.
void BVPVirtualKeyboardViewController::topLeftCornerAction() {
    BVVirtualKeyboardSetCornerActionType(_modelObject->topLeftCornerPopUp.get(), kBVVirtualKeyboardCornerTopLeft);
}
void BVPVirtualKeyboardViewController::bottomLeftCornerAction() {
    BVVirtualKeyboardSetCornerActionType(_modelObject->bottomLeftCornerPopUp.get(), kBVVirtualKeyboardCornerBottomLeft);
}
void BVPVirtualKeyboardViewController::topRightCornerAction() {
    BVVirtualKeyboardSetCornerActionType(_modelObject->topRightCornerPopUp.get(), kBVVirtualKeyboardCornerTopRight);
}
void BVPVirtualKeyboardViewController::bottomRightCornerAction() {
    BVVirtualKeyboardSetCornerActionType(_modelObject->bottomRightCornerPopUp.get(),
                                         kBVVirtualKeyboardCornerBottomRight);
}
void BVPVirtualKeyboardViewController::toggleAllowHomePanelToFollowTriggeredHotCorner() {
    writeHeard([this] {
        return BVDwellIsHomePanelAllowedToFollowTriggeredHotCornerSetting().set(
            _modelObject->allowHomePanelToFollowTriggeredHotCorner.get());
    });
}
void BVPVirtualKeyboardViewController::selectDwellCursorColor() {
    writeQuietly([this] { return BVDwellCursorColorSetting().set(_modelObject->selectedColor.get()); });
}
void BVPVirtualKeyboardViewController::toggleEnableDwellInMenuExtra() {
    writeHeard([this] {
        return BVDwellAlwaysAllowInMenuExtraEnabledSetting().set(_modelObject->enableDwellInMenuExtra.get());
    });
}
void BVPVirtualKeyboardViewController::toggleEnableDwellInPanels() {
    writeHeard(
          [this] { return BVDwellAlwaysAllowInPanelsEnabledSetting().set(_modelObject->enableDwellInPanels.get()); });
}
void BVPVirtualKeyboardViewController::toggleShowDwellActionsInHomePanel() {
    writeHeard([this] {
        return BVDwellShowActionsInPanelsEnabledSetting().set(_modelObject->showDwellActionsInHomePanel.get());
    });
}
void BVPVirtualKeyboardViewController::toggleShowDwellActionsInMenuBar() {
    writeHeard(
          [this] { return BVDwellShowMenuExtraEnabledSetting().set(_modelObject->showDwellActionsInMenuBar.get()); });
}
void BVPVirtualKeyboardViewController::toggleEnableZoom() {
    const bool on = _modelObject->zoomEnabled.get();
    writeQuietly([on] { return BVDwellIsZoomEnabledSetting().set(on); });
}
void BVPVirtualKeyboardViewController::toggleHideProgressIndicators() {
    writeQuietly(
          [this] { return BVDwellHideProgressIndicatorsSetting().set(_modelObject->hideProgressIndicators.get()); });
}
void BVPVirtualKeyboardViewController::selectDwellAction() {
    writeQuietly([this] {
        // The write goes through a function whose outcome is not looked at here, so the forced key
        // is checked by hand; returning false reports the refusal as a setting's set() would.
        if (BVDwellActionTypeSetting().isForced()) return false;
        BVDwellSetActionType(_modelObject->dwellActionPopUp.get(), true);
        return true;
    });
}
void BVPVirtualKeyboardViewController::toggleAutoRevertToLeftClick() {
    writeQuietly([this] {
        return BVDwellIsAutoRevertToLeftClickEnabledSetting().set(_modelObject->autoRevertToLeftClick.get());
    });
}

// Clamped writes: the clamped value goes back into the model, then is stored.
void BVPVirtualKeyboardViewController::editHideAfterDelay() { _setHideAfterDelay(_modelObject->hideAfterDelayValue.get()); }
void BVPVirtualKeyboardViewController::editZoomDwellWaitTime() {
    _setDwellWaitTime(_modelObject->zoomWaitTime.get(), kBVDwellWaitTimeZoom);
}
void BVPVirtualKeyboardViewController::editDefaultDwellWaitTime() {
    _setDwellWaitTime(_modelObject->defaultWaitTime.get(), kBVDwellWaitTimeDefault);
}
void BVPVirtualKeyboardViewController::editHomePanelDwellWaitTime() {
    _setDwellWaitTime(_modelObject->homePanelWaitTime.get(), kBVDwellWaitTimeHomePanel);
}
void BVPVirtualKeyboardViewController::editDwellTolerance() { _setDwellTolerance(_modelObject->tolerance.get(), false); }
void BVPVirtualKeyboardViewController::editDwellRetriggerTolerance() {
    _setDwellTolerance(_modelObject->retriggerTolerance.get(), true);
}

// An entry of 75 becomes 60, and 0.1 becomes 0.25, both in the field and in the store.
void BVPVirtualKeyboardViewController::_setHideAfterDelay(double seconds) {
    const double value = virtualKeyboardClamp(seconds, kVKHideDelayMin, kVKHideDelayMax);
    VKModel& m = *_modelObject;
    // A plain assignment would send editHideAfterDelay again, which would come back here and start
    // the same round anew.
    m.updateProgrammatically([&] { m.hideAfterDelayValue = value; });
    writeQuietly([value] { return BVVirtualKeyboardHideUITimeoutSetting().set(value); });
}

// Serves the three wait times; the type picks both the model field and the stored value, so the
// two cannot drift apart. An entry of 10 seconds becomes 8.
void BVPVirtualKeyboardViewController::_setDwellWaitTime(double seconds, BVDwellWaitTimeType type) {
    const double value = virtualKeyboardClamp(seconds, kVKWaitTimeMin, kVKWaitTimeMax);
    VKModel& m = *_modelObject;
    // A reference, so that the assignment below lands in the model. A type that is neither zoom
    // nor home panel uses the default wait time's field.
    BVField<double>& field = type == kBVDwellWaitTimeZoom       ? m.zoomWaitTime
                             : type == kBVDwellWaitTimeHomePanel ? m.homePanelWaitTime
                                                                 : m.defaultWaitTime;
    m.updateProgrammatically([&] { field = value; });
    writeQuietly([type, value] {
        // Checked after the field already shows the clamped value; a refusal relies on the later
        // re-read to bring back the stored one.
        if (BVDwellWaitTimeIsForced(type)) return false;
        BVDwellSetWaitTime(type, value);
        return true;
    });
}

// Handles both tolerances with the same range: -5 becomes 0 and 250 becomes 200. The flag must
// choose the same one of the two in the field and in the setting.
void BVPVirtualKeyboardViewController::_setDwellTolerance(double value, bool retrigger) {
    const double clamped = virtualKeyboardClamp(value, kVKToleranceMin, kVKToleranceMax);
    VKModel& m = *_modelObject;
    m.updateProgrammatically([&] { (retrigger ? m.retriggerTolerance : m.tolerance) = clamped; });
    writeQuietly([retrigger, clamped] {
        return (retrigger ? BVDwellRetriggerToleranceSetting() : BVDwellToleranceSetting()).set(clamped);
    });
}

// Turning the keyboard on or off.
void BVPVirtualKeyboardViewController::toggleEnableVirtualKeyboard() {
    // Passes dwell's present state along, so that the switch asks for a change of the keyboard
    // only; whether dwell is affected is settled in the next step.
    _confirmAndEnableVirtualKeyboard(_modelObject->virtualKeyboardToggle.get(), BVDwellIsEnabled(), false, {});
}

// Chooses between writing at once and asking first. The order of the tests matters: skipping beats
// every question, switch control is asked about before dwell, and turning off a running keyboard
// is always asked about unless skipped. Turning off a keyboard that is already off writes at once.
void BVPVirtualKeyboardViewController::_confirmAndEnableVirtualKeyboard(bool enable, bool dwell,
                                                                        bool forceSkipConfirmation,
                                                                        std::function<void()> completion) {
    // Captures the arguments by reference, so it may run only before this method returns. The
    // sheets answer later and therefore get the completion moved into them.
    const auto apply = [&] {
        _preferencesEnableVirtualKeyboard(enable, dwell);
        if (completion) completion();
    };
    if (forceSkipConfirmation) return apply();
    if (enable && BVSwitchControlIsEnabled()) return _confirmTurningOffSwitchControl(dwell, std::move(completion));
    if (!enable && BVVirtualKeyboardIsEnabled())
        return _confirmTurningOffDwellControl(enable, dwell, std::move(completion));
    if (dwell || !BVDwellIsEnabled() || !BVVirtualKeyboardIsEnabled()) return apply();
    // Reached only when the keyboard is on and stays on while dwell, now on, is to go off.
    _confirmTurningOffDwellControl(enable, dwell, std::move(completion));
}

// The one place that writes the on/off state. The state is set before the processes are started or
// stopped, and the switch is read last, so it shows what is stored rather than what was asked for.
void BVPVirtualKeyboardViewController::_preferencesEnableVirtualKeyboard(bool enable, bool dwell) {
    writeQuietly([enable, dwell] {
        BVVirtualKeyboardSetEnabled(enable, dwell, false, false);
        BVVirtualKeyboardStartStopProcessesAsNeeded(true, true);
    });
    if (Platform::PreferenceStore* manager = preferenceManager()) manager->synchronize(BVPreferencesDomain);
    _updateOnOffCheckboxStateFromPreferences();
}

// Asks in a sheet and returns at once; the answer is handled later. The text depends on dwell as
// the sheet opens: with dwell on it names dwell alone if the keyboard stays on, or the keyboard if
// that goes off; with dwell off it is the plain keyboard question.
void BVPVirtualKeyboardViewController::_confirmTurningOffDwellControl(bool enable, bool dwell,
                                                                      std::function<void()> completion) {
    const bool dwellOn = BVDwellIsEnabled();
    BVPClassicAlert alert;
    alert.alertStyle = BVPAlertStyle::warning;
    alert.messageText = dwellOn ? (enable ? BVPLOCSTR("dwell.disableConfirm.message.dwellOnly")
                                          : BVPLOCSTR("dwell.disableConfirm.message.virtualKeyboard"))
                                : BVPLOCSTR("virtualKeyboard.disableConfirm.message");
    alert.buttons = {BVPLOCSTR("global.button.turnOff"), BVPLOCSTR("global.button.cancel")};
    QPointer<BVPVirtualKeyboardViewController> self(this);
    _alert = alert.beginSheetModalForWindow(_windowForModalSheet(), [self, enable, dwell, completion](int response) {
        // With the controller gone, neither the write nor the completion happens.
        if (!self) return;
        if (response == BVPAlertFirstButtonReturn) self->_preferencesEnableVirtualKeyboard(enable, dwell);
        else if (response == BVPAlertSecondButtonReturn) self->_updateOnOffCheckboxStateFromPreferences();
        // Runs after either button and carries no result, so a completion that needs the outcome
        // must look at the stored state.
        if (completion) completion();
    });
}

// Has no enable argument, since it is asked only on the way to turning the keyboard on. Agreeing
// turns switch control off at once and the keyboard on after the delay.
void BVPVirtualKeyboardViewController::_confirmTurningOffSwitchControl(bool dwell, std::function<void()> completion) {
    BVPClassicAlert alert;
    alert.alertStyle = BVPAlertStyle::warning;
    alert.messageText = BVPLOCSTR("dwell.disableSwitchConfirm.message");
    alert.buttons = {BVPLOCSTR("global.button.ok"), BVPLOCSTR("global.button.cancel")};
    QPointer<BVPVirtualKeyboardViewController> self(this);
    _alert = alert.beginSheetModalForWindow(_windowForModalSheet(), [self, dwell, completion](int response) {
        if (!self) return;
        if (response == BVPAlertFirstButtonReturn) {
            BVSwitchControlSetEnabled(false, false);
            // The controller can go away during the wait, so the pointer is captured and tested a
            // second time.
            Platform::Scheduler::main().postAfter(kVirtualKeyboardHandOverDelayMs, [self, dwell] {
                if (self) self->_preferencesEnableVirtualKeyboard(true, dwell);
            });
        } else if (response == BVPAlertSecondButtonReturn) {
            self->_updateOnOffCheckboxStateFromPreferences();
        }
        // After OK this runs while the keyboard is still waiting for its delay, so a completion
        // must not count on it being on.
        if (completion) completion();
    });
}

QWidget* BVPVirtualKeyboardViewController::_windowForModalSheet() const { return deepestWindow(); }

void BVPVirtualKeyboardViewController::pressOpenPanelEditor(QObject*) {
    // A failed opening is told through the model, where the view can show it.
    if (!BVAssistiveControlOpenPanelEditor(BVAssistiveControlPanelEditor::virtualKeyboard, QString()))
        _modelObject->panelEditorNotice = BVPLOCSTR("global.panelEditor.unavailable");
}

void BVPVirtualKeyboardViewController::displayOptions() {
    // The children exist only from the first showing of the options; until then their accessors
    // return null.
    if (!_typing) _typing = BVPAssistiveControlTypingViewController::initWithBVPref(brivelPref());
    if (!_appearance) _appearance = BVPAssistiveControlAppearanceViewController::initWithAssistiveControlType(2, brivelPref());
    VKModel& m = *_modelObject;
    // The child gets this same model, not a copy, and its own read comes last, once model,
    // delegate and list are in place. The children are declared after the model and so are
    // destroyed before it.
    _appearance->set_model(&m);
    m.setAppearanceDelegate(_appearance.get());
    m.appearanceOptions = _appearance->getAppearanceList();
    _appearance->readPreferences(nullptr);
}

#include "moc_BVPVirtualKeyboardViewController.cpp"
