/*
 * Drives the switch control page between the preference store, a view model and the sheet where
 * switches are captured and edited. Settings come in through readPreferences and go out through
 * the toggle, select and set handlers. Switches live in _switchInputs, a copy of the stored table:
 * _updateSwitchesTableModel turns it into rows, an edit works on _editingEntity, and saving or
 * removing changes the copy and then merges it into the store. Alert answers and deferred re-reads
 * come on a later turn, so they first check through a QPointer that the controller still exists.
 */
#include "Pages/SwitchControl/BVPSwitchControlViewController.h"

#include "Framework/BVPAuthorizationRefusalAlert.h"
#include "Framework/BVPClassicAlert.h"
#include "Framework/BVPHelpAnchors.h"
#include "Framework/BVPUtilities.h"
#include "Pages/Keyboard/BVPAssistiveControlAppearanceViewController.h"
#include "Pages/Keyboard/BVPAssistiveControlTypingViewController.h"
#include "Pages/SwitchControl/BVPSwitch.h"
#include "Pages/SwitchControl/BVPSwitchActionChooser.h"
#include "Pages/SwitchControl/BVPSwitchListEntry.h"
#include "Pages/SwitchControl/BVPSwitchOptionsView.h"
#include "Platform/Localization.h"
#include "Platform/Log.h"
#include "Platform/NotificationCenter.h"
#include "Platform/PreferenceStore.h"
#include "Platform/Scheduler.h"
#include "Platform/Services.h"
#include "Platform/Support/BVAssistiveControl.h"
#include "Platform/Support/BVClampedStoredReal.h"
#include "Platform/Support/BVPointerControlSwitches.h"
#include "Platform/Support/BVPreferences.h"
#include "Platform/Support/BVSwitchControl.h"
#include "Platform/Support/BVSwitchControlSettings.h"
#include "Platform/Support/BVVirtualKeyboard.h"
#include "Platform/ValueTransformerRegistry.h"

#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QVariantList>
#include <QWindow>
#include <algorithm>
#include <array>
#include <cmath>

using SCController = BVPSwitchControlViewController;
using SCEntity = BVPSwitchControlInputEntity;

namespace {
constexpr char kSwitchControlKeyboardPane[] = "com.orvelle.preference.keyboard";

// The stored list under a key, as stored (items that are no description kept).
QVariantList switchControlStoredList(const QVariantMap& table, const QString& key) {
    // A missing key and an entry of another type both read as an empty list, so callers need no
    // test of their own.
    const QVariant entry = table.value(key);
    return entry.typeId() == QMetaType::QVariantList ? entry.toList() : QVariantList();
}

bool switchControlSameSwitch(const BVSwitchDescription& description, const QVariant& item) {
    // The type test comes first, so an item that is no description never reaches the comparison
    // and matches nothing.
    return bvSwitch_isDescription(item) && bvpSwitchDictIsSameSwitch(description, item.toMap());
}

// Removes the switch at position and every switch equal to it.
void switchControlRemoveSwitchAt(QVariantList& list, qsizetype position) {
    // Copied before remove_if starts moving items; a reference into the list would change while it
    // is being compared with.
    const BVSwitchDescription found = list.at(position).toMap();
    list.erase(std::remove_if(list.begin(), list.end(),
                              [&](const QVariant& item) {
                                  // The exact comparison makes sure that the item at position
                                  // goes, whatever the same-switch test says of it.
                                  return item == QVariant(found) || switchControlSameSwitch(found, item);
                              }),
               list.end());
}

// Removes the first switch equal to description and every switch equal to
// that one; false when none is.
bool switchControlRemoveSwitch(QVariantList& list, const BVSwitchDescription& description) {
    const auto first = std::find_if(list.begin(), list.end(),
                                    [&](const QVariant& item) { return switchControlSameSwitch(description, item); });
    if (first == list.end()) return false;
    switchControlRemoveSwitchAt(list, first - list.begin());
    return true;
}

void switchControlStoreList(QVariantMap& table, const QString& key, const QVariantList& list) {
    // An action that has lost its last switch loses its key too, so no empty list is stored
    // through this helper.
    if (list.isEmpty()) table.remove(key);
    else table.insert(key, list);
}

// What a timing row shows of the stored value: within the row's range, at
// its nearer end (a value that is no number as the default), logged once per
// key. Reading has stored an unforced timing within its range already, so
// this differs from what is stored only where management forces the timing
// or the store refused the write.
double switchControlShownTiming(const BVSetting<double>& setting, SCController::TimingRange shownRange) {
    // The default is clamped as well, so a fallback for an unusable value cannot lie outside the
    // row's range.
    return BVClampedStoredReal(setting.key, setting.get(), shownRange.minimum, shownRange.maximum,
                               SCController::clampTiming(setting.defaultValue, shownRange));
}

// The eight timings of the page.
std::array<const BVSetting<double>*, 8> switchControlTimingSettings() {
    // readPreferences walks these to find the forced timings. A timing added to the page belongs
    // here and in the table of _storeTimingsWithinTheirRanges.
    return {&BVSwitchControlHideUITimeoutSetting(),           &BVSwitchControlCoalescePressesDurationSetting(),
            &BVSwitchControlMinimumPressDurationSetting(),    &BVSwitchControlFirstElementDelaySetting(),
            &BVSwitchControlAutoScanElementIntervalSetting(), &BVSwitchControlAutoScanPanelIntervalSetting(),
            &BVSwitchControlSweepingCursorSpeedSetting(),     &BVSwitchControlHoldBeforeRepeatDurationSetting()};
}

// Whether item is the stored switch origin was read as: the one with its
// identifier, or, for a description without one, the same switch.
bool switchControlIsStoredSwitch(const BVSwitchDescription& origin, const QVariant& item) {
    if (!bvSwitch_isDescription(item)) return false;
    const QString uuid = bvSwitch_uuid(origin);
    // With an identifier, it alone decides: a switch that has been renamed or given another key
    // still matches, and a look-alike with another identifier does not.
    if (!uuid.isEmpty()) return bvSwitch_uuid(item.toMap()) == uuid;
    return bvpSwitchDictIsSameSwitch(origin, item.toMap());
}

// Where the stored switch of an edit is now (its key first, then the others),
// whatever was added, moved or removed around it since it was read.
struct SwitchControlPlace {
    QString key;
    // Holds only for the table that was searched; an insertion or removal in that list may shift
    // it.
    qsizetype position;
};
std::optional<SwitchControlPlace> switchControlFindStoredSwitch(const QVariantMap& table,
                                                                const BVPSwitchControlInputEntity::Origin& origin) {
    QStringList keys = table.keys();
    // Puts the original key first, exactly once, even if the table no longer has it: keys a, b, c
    // with origin b are searched as b, a, c. A key that has gone simply reads as an empty list.
    keys.removeOne(origin.actionKey);
    keys.prepend(origin.actionKey);
    for (const QString& key : std::as_const(keys)) {
        const QVariantList list = switchControlStoredList(table, key);
        for (qsizetype i = 0; i < list.size(); ++i)
            if (switchControlIsStoredSwitch(origin.description, list.at(i))) return SwitchControlPlace{key, i};
    }
    return std::nullopt;
}
} // namespace

double SCController::clampTiming(double value, TimingRange range) {
    // NaN compares false with both ends, so std::clamp would hand it back unchanged.
    if (std::isnan(value)) return range.maximum;
    return std::clamp(value, range.minimum, range.maximum);
}

SCController::BVPSwitchControlViewController(QObject* parent) : BVPOptionsViewController(parent) {
    setNotificationOfInterest(QString::fromLatin1(BVDomainAssistiveControlSettingsDidChangeNotification));
    // This observer stays during writes: the switch domain's posts of this
    // controller's own writes bring a re-read too (on a later turn).
    _switchObserver = Platform::Services::current().distributedCenter().observe(
        QString::fromLatin1(BVDomainSwitchSettingsDidChangeNotification),
        [this](const Platform::Notification&) { _switchSettingsDidChange(); });
    _authenticationManager = std::make_unique<BVPSecureFileAuthenticationManager>();
    _authenticationManager->setDelegate(this);
    _deviceAssignmentWindowController = std::make_unique<BVPDeviceAssignmentWindowController>(this);
    // Whichever way the dialog closes, finished leads to the same clean-up of its parent and of
    // the event filter on the host window.
    connect(_deviceAssignmentWindowController->window(), &QDialog::finished, this, [this] { _detachAssignmentSheet(); });
    // The host callbacks hold a bare this, which is why the destructor resets the chooser before
    // the sheet and the model are taken down.
    _actionChooser = std::make_unique<BVPSwitchActionChooser>(
        _editingEntity, BVPSwitchActionChooser::Host{
                            [this] { return window(); },
                            [this] { _switchEditCancelSheet(); },
                            [this](std::optional<int> action, std::optional<QString> title) {
                                _configureSheetForSwitchEditView(action, title);
                            },
                            [this] { _showAssignmentSheet(); },
                        });
    // Has to exist before the first readPreferences, which writes straight into it.
    _modelObject = std::make_unique<BVPSwitchControlViewModel>();
    _modelObject->setDelegate(this);
    readPreferences(nullptr);
    _configureAppearanceViewIfNeeded();
    BVPSwitchControlViewModel& m = *_modelObject;
    m.updateProgrammatically([&] { m.allowPlatformSwitching = _authenticationManager->platformSwitchingEnabled(); });
    // Its own view, once: what loading it brings (the typing child, the
    // switch sheet's options with their action pop-up, the page view the
    // generator builds) and a second read.
    _configureAssistiveTypingViewIfNeeded();
    _configureAppearanceViewIfNeeded();
    // Called for what it builds, not for its result; so is view() after it.
    deviceAssignmentOptionsView();
    view();
}

SCController::~BVPSwitchControlViewController() {
    // Its page view goes before the model it shows.
    delete loadedView();
    // The observer and the chooser go before the sheet and the model, so that neither a notice nor
    // a late panel answer can reach them during destruction.
    _switchObserver.reset();
    _actionChooser.reset();
    // Hiding the sheet below can end a capture, and no delegate call from it should arrive in a
    // controller that is being destroyed.
    _deviceAssignmentWindowController->setDelegate(nullptr);
    // Hidden first because _detachAssignmentSheet takes only a sheet that is not visible away from
    // its host window.
    if (_sheetHost) _deviceAssignmentWindowController->window()->hide();
    _detachAssignmentSheet();
    // An alert that has already gone reads as null here, and deleting null does nothing.
    delete _alert.data();
    if (_modelObject) _modelObject->setDelegate(nullptr);
}

// The switch domain posts during this controller's own writes (timings, the
// automatic-scanning fallback), while a read may be under
// way: the re-read waits for a later main-queue turn, and one re-read serves
// every post before it.
void SCController::_switchSettingsDidChange() {
    if (_readPending) return;
    _readPending = true;
    QPointer<SCController> self(this);
    Platform::Scheduler::main().postAfter(0, [self] {
        if (!self) return;
        // Cleared before the read, so that a post caused by the read's own write-backs schedules
        // another one instead of being lost.
        self->_readPending = false;
        ++self->_switchSettingsReads;
        self->readPreferences(nullptr);
    });
}

void SCController::readPreferences(QObject* sender) {
    BVPOptionsViewController::readPreferences(sender);
    if (_appearance) _appearance->readPreferences(nullptr);
    // Taken before the rows are rebuilt, since the rebuild may store automatic scanning as on. The
    // model then gets the earlier value here and the new one with the re-read which that write
    // brings.
    const bool autoScan = BVSwitchControlAutoScanEnabled();
    // The order counts: timings are brought into range before the model reads them below, and the
    // table is reloaded before the rows are built from it.
    _storeTimingsWithinTheirRanges();
    _reloadSwitchInputs();
    _updateSwitchesTableModel();
    BVPSwitchControlViewModel& m = *_modelObject;
    // Stored values enter the model inside updateProgrammatically, as distinct from the user's
    // changes, which the toggle and select handlers take from the model and write to the store.
    m.updateProgrammatically([&] {
        m.switchControlToggle = BVSwitchControlIsEnabled();
        m.automaticScanning = autoScan;
        m.switchControlToggleAllowed = true;
        m.hideAfterInactivity = BVSwitchControlHideUIEnabled();
        m.allowPlatformSwitchingAllowed = true;
        m.hoverTextToolbarEnabled = BVSwitchControlHoverTextToolbarEnabled();
        m.automaticSpaces = BVAssistiveControlAutomaticSpaceEnabled();
        m.automaticCapitals = BVAssistiveControlAutomaticShiftEnabled();
        m.navigationFeedback = BVSwitchControlGetNavigationFeedback();
        m.elementRestartOption = BVSwitchControlElementRestartOption();
        m.resumeAutoScanningAfterSelect = BVSwitchControlResumeAutoScanningAfterSelectEnabled();
        m.reverseMouseWhenReachingScreenEdge = BVSwitchControlReverseMouseWhenReachingScreenEdgeEnabled();
        m.cursorSize = BVSwitchControlGetCursorSize();
        m.pointerMoveStyle = BVSwitchControlGetMouseMoveStyle();
        m.autoScanCycleCount = BVSwitchControlAutoScanCycleCount();
        // The hide delay is the one timing whose shown range is separate from the range used for
        // storing; the others use a single range for both.
        m.hideAfterInactivityDuration =
            switchControlShownTiming(BVSwitchControlHideUITimeoutSetting(), kHideAfterDelayShownRange);
        m.sweepingCursorInterval = switchControlShownTiming(BVSwitchControlSweepingCursorSpeedSetting(), kSweepingSpeedRange);
        m.autoScanPanelInterval = switchControlShownTiming(BVSwitchControlAutoScanPanelIntervalSetting(), kScanIntervalRange);
        m.autoScanElementInterval =
            switchControlShownTiming(BVSwitchControlAutoScanElementIntervalSetting(), kScanIntervalRange);
        m.firstItemDelay = switchControlShownTiming(BVSwitchControlFirstElementDelaySetting(), kFirstItemDelayRange);
        m.holdBeforePerformDuration =
            switchControlShownTiming(BVSwitchControlMinimumPressDurationSetting(), kPressDurationRange);
        m.coalesceInterval = switchControlShownTiming(BVSwitchControlCoalescePressesDurationSetting(), kCoalesceRange);
        m.holdBeforeRepeatDuration =
            switchControlShownTiming(BVSwitchControlHoldBeforeRepeatDurationSetting(), kHoldBeforeRepeatRange);
        // Collected afresh on each read, so a timing that is no longer forced drops out.
        QStringList forced;
        for (const BVSetting<double>* timing : switchControlTimingSettings())
            if (timing->isForced()) forced << QString::fromLatin1(timing->key);
        m.forcedTimingKeys = forced;
    });
}

// Goes through the deferred re-read, so a refusal reported in the middle of a write does not run
// readPreferences inside it.
void SCController::showStoredAfterRefusal() { _switchSettingsDidChange(); }

// Plain writes: the model's value through the setting.
void SCController::toggleHideAfterDelayEnabled(QObject*) {
    writeQuietly([this] { return BVSwitchControlHideUIEnabledSetting().set(_modelObject->hideAfterInactivity.get()); });
}
void SCController::toggleEnableAutoScan(QObject*) {
    writeQuietly([this] { return BVSwitchControlAutoScanEnabledSetting().set(_modelObject->automaticScanning.get()); });
    // The grouping depends on the scan mode: turning automatic scanning on moves the first step
    // switch from the required rows to the optional ones. With no step switch at all, the rebuild
    // turns automatic scanning on again.
    _reloadSwitchInputs();
    _updateSwitchesTableModel();
}
void SCController::toggleHoverTextToolbarEnabled(QObject*) {
    writeQuietly([this] {
        return BVSwitchControlHoverTextToolbarEnabledSetting().set(_modelObject->hoverTextToolbarEnabled.get());
    });
}
void SCController::toggleAutoSpacing(QObject*) {
    writeQuietly([this] { return BVAssistiveControlAutomaticSpaceEnabledSetting().set(_modelObject->automaticSpaces.get()); });
}
void SCController::toggleAutoCapitalizationEnabled(QObject*) {
    writeQuietly([this] { return BVAssistiveControlAutomaticShiftEnabledSetting().set(_modelObject->automaticCapitals.get()); });
}
void SCController::selectNavigationFeedback(QObject*) {
    writeQuietly([this] { return BVSwitchControlGetNavigationFeedbackSetting().set(_modelObject->navigationFeedback.get()); });
}
void SCController::selectElementRestartOption(QObject*) {
    writeQuietly([this] { return BVSwitchControlElementRestartOptionSetting().set(_modelObject->elementRestartOption.get()); });
}
void SCController::selectActionAfterSelectInAutoScanning(QObject*) {
    writeQuietly([this] {
        return BVSwitchControlResumeAutoScanningAfterSelectEnabledSetting().set(
            _modelObject->resumeAutoScanningAfterSelect.get());
    });
}
void SCController::selectActionWhenMouseCursorReachesScreenEdge(QObject*) {
    writeQuietly([this] {
        return BVSwitchControlReverseMouseWhenReachingScreenEdgeEnabledSetting().set(
            _modelObject->reverseMouseWhenReachingScreenEdge.get());
    });
}
void SCController::selectCursorSize(QObject*) {
    writeQuietly([this] { return BVSwitchControlGetCursorSizeSetting().set(_modelObject->cursorSize.get()); });
}
void SCController::selectMouseMoveStyle(QObject*) {
    writeQuietly([this] { return BVSwitchControlGetMouseMoveStyleSetting().set(_modelObject->pointerMoveStyle.get()); });
}
void SCController::selectAutoScanCycle(QObject*) {
    writeQuietly([this] { return BVSwitchControlAutoScanCycleCountSetting().set(_modelObject->autoScanCycleCount.get()); });
}

// Timings: clamped, then stored; the hide delay shows its clamped value at
// once, the others on the re-read their write brings.
void SCController::_writeTiming(double value, TimingRange range, TimingRange shownRange, Platform::Published<double>& field,
                                bool showAtOnce, const BVSetting<double>& setting, bool roundDown) {
    BVPSwitchControlViewModel& m = *_modelObject;
    if (setting.isForced()) {
        // Writing it would be refused, and each refusal brings a re-read
        // that would write again.
        m.updateProgrammatically([&] { field = switchControlShownTiming(setting, shownRange); });
        return;
    }
    // Rounding comes before clamping. In a range from 1 to 10, for instance, 7.9 would be stored
    // as 7, and 0.5, rounded down to 0, as 1. NaN skips the rounding and becomes the maximum in
    // clampTiming.
    const double clamped = clampTiming(roundDown && !std::isnan(value) ? std::floor(value) : value, range);
    // Stored already: no write brings a re-read, so the row shows it now.
    const bool unchanged = setting.stored() == clamped;
    // With nothing stored, stored() is empty and equals no number, so a value that matches the
    // default is still written.
    if (showAtOnce || unchanged) m.updateProgrammatically([&] { field = clamped; });
    if (!unchanged) writeQuietly([&] { return setting.set(clamped); });
}

// A stored timing outside its range is stored clamped (the sweeping speed
// rounded down first), so the rows show what is in force. One management
// forces stays as it is; nothing stored stays unstored (the default is in
// range). Stored as a write-back: a refused one is not tried again, nor told,
// and the rows then show what is stored, within their ranges.
void SCController::_storeTimingsWithinTheirRanges() {
    const struct {
        const BVSetting<double>& setting;
        TimingRange range;
        bool roundDown;
    } timings[] = {
        {BVSwitchControlHideUITimeoutSetting(), kHideAfterDelayRange, false},
        {BVSwitchControlCoalescePressesDurationSetting(), kCoalesceRange, false},
        {BVSwitchControlMinimumPressDurationSetting(), kPressDurationRange, false},
        {BVSwitchControlFirstElementDelaySetting(), kFirstItemDelayRange, false},
        {BVSwitchControlAutoScanElementIntervalSetting(), kScanIntervalRange, false},
        {BVSwitchControlAutoScanPanelIntervalSetting(), kScanIntervalRange, false},
        {BVSwitchControlSweepingCursorSpeedSetting(), kSweepingSpeedRange, true},
        {BVSwitchControlHoldBeforeRepeatDurationSetting(), kHoldBeforeRepeatRange, false},
    };
    for (const auto& t : timings) {
        const std::optional<double> stored = t.setting.stored();
        if (!stored || t.setting.isForced()) continue;
        // Must follow the same steps as _writeTiming; otherwise a value the user has just set
        // would be changed again by the next read.
        const double clamped = clampTiming(t.roundDown && !std::isnan(*stored) ? std::floor(*stored) : *stored, t.range);
        // Ends the cycle of write and re-read: the read that follows a correction finds the
        // clamped value and writes nothing. A stored NaN equals nothing and is therefore replaced
        // by the maximum.
        if (clamped == *stored) continue;
        writeBack([&] { t.setting.set(clamped); });
    }
}
void SCController::setHideAfterDelay(double seconds) {
    _writeTiming(seconds, kHideAfterDelayRange, kHideAfterDelayShownRange, _modelObject->hideAfterInactivityDuration,
                 true, BVSwitchControlHideUITimeoutSetting());
}
void SCController::setMinimumPressDuration(double seconds) {
    _writeTiming(seconds, kPressDurationRange, kPressDurationRange, _modelObject->holdBeforePerformDuration, false,
                 BVSwitchControlMinimumPressDurationSetting());
}
void SCController::setCoalesceInterval(double seconds) {
    _writeTiming(seconds, kCoalesceRange, kCoalesceRange, _modelObject->coalesceInterval, false,
                 BVSwitchControlCoalescePressesDurationSetting());
}
void SCController::setMinimumPressBeforeRepeatDuration(double seconds) {
    _writeTiming(seconds, kHoldBeforeRepeatRange, kHoldBeforeRepeatRange, _modelObject->holdBeforeRepeatDuration, false,
                 BVSwitchControlHoldBeforeRepeatDurationSetting());
}
// The one setter that asks for rounding down, in step with the flag this setting has in
// _storeTimingsWithinTheirRanges.
void SCController::setSweepingCursorSpeed(double speed) {
    _writeTiming(speed, kSweepingSpeedRange, kSweepingSpeedRange, _modelObject->sweepingCursorInterval, false,
                 BVSwitchControlSweepingCursorSpeedSetting(), true);
}
void SCController::setFirstItemDelay(double seconds) {
    _writeTiming(seconds, kFirstItemDelayRange, kFirstItemDelayRange, _modelObject->firstItemDelay, false,
                 BVSwitchControlFirstElementDelaySetting());
}
void SCController::setAutoScanPanelStepInterval(double seconds) {
    _writeTiming(seconds, kScanIntervalRange, kScanIntervalRange, _modelObject->autoScanPanelInterval, false,
                 BVSwitchControlAutoScanPanelIntervalSetting());
}
void SCController::setAutoScanElementStepInterval(double seconds) {
    _writeTiming(seconds, kScanIntervalRange, kScanIntervalRange, _modelObject->autoScanElementInterval, false,
                 BVSwitchControlAutoScanElementIntervalSetting());
}

// Turning switch control on or off.
void SCController::toggleEnableSwitch(QObject*) {
    // Ends an authorization left over from an earlier request before this one begins.
    _authenticationManager->dismissAuthorization();
    // The model already holds the state the user asked for, so false means turning off. The store
    // changes only once the alert is confirmed.
    if (!_modelObject->switchControlToggle.get()) return _confirmTurningOffSwitchControl();
    // With secure tap already on, switch control can be turned on right away. Otherwise the
    // request goes to the manager, and the work goes on in
    // secureFileAuthenticationManagerUpdatedSecureTapEnabled when it reports back.
    if (_authenticationManager->secureTapEnabled()) return _enableSwitchControlAndDisplayKeyboardWarningIfNeeded(true);
    _authenticationManager->setSecureTapEnabled(true);
}

void SCController::_enableSwitchControlAndDisplayKeyboardWarningIfNeeded(bool enable) {
    // Only turning on while the virtual keyboard runs needs a question; turning off goes straight
    // through.
    if (enable && BVVirtualKeyboardIsEnabled()) return _confirmTurningOffVirtualKeyboardAndStartingSwitchControl();
    _enableSwitchControl(enable);
}

void SCController::_enableSwitchControl(bool enable) {
    writeQuietly([enable] { BVSwitchControlSetEnabled(enable, true); });
    // Synchronized before the state is read back for the model below.
    if (Platform::PreferenceStore* manager = preferenceManager()) manager->synchronize(BVPreferencesDomain);
    BVPSwitchControlViewModel& m = *_modelObject;
    m.updateProgrammatically([&] {
        m.switchControlToggleAllowed = true;
        // Shows the state in force and not the one requested, so a write that did not take effect
        // puts the toggle back.
        m.switchControlToggle = BVSwitchControlIsEnabled();
    });
}

void SCController::_confirmTurningOffSwitchControl() {
    BVPClassicAlert alert;
    alert.alertStyle = BVPAlertStyle::warning;
    alert.messageText = BVPLOCSTR("switch.disableConfirm.message");
    alert.buttons = {BVPLOCSTR("global.button.turnOff"), BVPLOCSTR("global.button.cancel")};
    QPointer<SCController> self(this);
    // The answer arrives after this method has returned, when the controller may be gone.
    _alert = alert.beginSheetModalForWindow(deepestWindow(), [self](int response) {
        if (!self) return;
        if (response == BVPAlertFirstButtonReturn) return self->_enableSwitchControl(false);
        // The user has already flipped the toggle, so any answer but the first button has to set
        // it back to the state in force.
        BVPSwitchControlViewModel& m = *self->_modelObject;
        m.updateProgrammatically([&] { m.switchControlToggle = BVSwitchControlIsEnabled(); });
    });
}

void SCController::_confirmTurningOffVirtualKeyboardAndStartingSwitchControl() {
    BVPClassicAlert alert;
    alert.alertStyle = BVPAlertStyle::warning;
    alert.messageText = BVPLOCSTR("switch.disableVirtualKeyboard.message");
    alert.buttons = {BVPLOCSTR("global.button.ok"), BVPLOCSTR("global.button.cancel")};
    QPointer<SCController> self(this);
    _alert = alert.beginSheetModalForWindow(deepestWindow(), [self](int response) {
        if (!self) return;
        if (response == BVPAlertFirstButtonReturn) {
            // The virtual keyboard is turned off first, and switch control starts only after the
            // hand-over delay. The controller may go away in between, so the delayed step checks
            // it once more.
            BVVirtualKeyboardSetEnabled(false, BVDwellIsEnabled(), false, true);
            Platform::Scheduler::main().postAfter(kVirtualKeyboardHandOverDelayMs,
                                                  Platform::PreferenceStore::UserChange::carried([self] {
                                                      if (self) self->_enableSwitchControl(true);
                                                  }));
            return;
        }
        BVPSwitchControlViewModel& m = *self->_modelObject;
        // Switch control has not been started at this point, so a cancel simply returns the toggle
        // to off.
        m.updateProgrammatically([&] { m.switchControlToggle = false; });
    });
}

void SCController::toggleAllowPlatformSwitching(QObject*) {
    _authenticationManager->dismissAuthorization();
    // Only a request: the model keeps the user's choice until the manager reports through its
    // delegate method, which then sets the reported value.
    _authenticationManager->setPlatformSwitchingEnabled(_modelObject->allowPlatformSwitching.get());
}

void SCController::secureFileAuthenticationManagerUpdatedSecureTapEnabled(BVPSecureFileAuthenticationManager*,
                                                                          bool enabled) {
    // Carries on what toggleEnableSwitch began. With enabled false it turns switch control off,
    // which also brings the toggle back in line.
    _enableSwitchControlAndDisplayKeyboardWarningIfNeeded(enabled);
}

void SCController::secureFileAuthenticationManagerUpdatedPlatformSwitchingEnabled(BVPSecureFileAuthenticationManager*,
                                                                                 bool enabled) {
    BVPSwitchControlViewModel& m = *_modelObject;
    m.updateProgrammatically([&] { m.allowPlatformSwitching = enabled; });
}

void SCController::secureFileAuthenticationManagerUpdatedUIRequiringAuthentication(BVPSecureFileAuthenticationManager*,
                                                                                   bool enabled) {
    BVPSwitchControlViewModel& m = *_modelObject;
    // Both toggles depend on the same authentication manager, so they are locked and released
    // together.
    m.updateProgrammatically([&] {
        m.switchControlToggleAllowed = enabled;
        m.allowPlatformSwitchingAllowed = enabled;
    });
}

void SCController::secureFileAuthenticationManagerWasNotAuthorized(BVPSecureFileAuthenticationManager*,
                                                                   Platform::PrivilegedFile file, bool requested,
                                                                   Platform::Authorizer::Result result) {
    // Platform switching is told apart by its file; a refusal for any other file is reported under
    // the switch control toggle.
    const bool switching = file == Platform::PrivilegedFile::PlatformSwitching;
    const BVPAuthorizationRefusalAlert alert{
        BVPLOCSTR(switching ? "switchControl.allowPlatformSwitching" : "switchControl.toggle"), requested, result};
    // The alert may decline to show a box; _alert then keeps pointing to the one before.
    if (QMessageBox* box = alert.beginSheetModalForWindow(deepestWindow())) _alert = box;
}

void SCController::pressOpenPanelEditor(QObject*) {
    _authenticationManager->dismissAuthorization();
    // A failure to open the editor is told through the model's notice; nothing else on the page
    // changes.
    if (!BVAssistiveControlOpenPanelEditor(BVAssistiveControlPanelEditor::switchControl, QString()))
        _modelObject->panelEditorNotice = BVPLOCSTR("global.panelEditor.unavailable");
}

void SCController::showAssistiveTypingKeyboardPreferences(QObject*) {
    // Shown in a sheet (the legacy pane's), the view's sheet goes first.
    if (QWidget* own = loadedView()) {
        auto* sheet = qobject_cast<QDialog*>(own->window());
        // All three conditions are needed: a page shown inside an ordinary window must not have
        // that window closed by the change of pane.
        if (sheet && sheet->isVisible() && sheet->windowModality() == Qt::WindowModal) sheet->close();
    }
    switchToPanel(QString::fromLatin1(kSwitchControlKeyboardPane), QStringLiteral("Text"));
}

void SCController::_configureAppearanceViewIfNeeded() {
    // The constructor asks for this more than once; the child is built a single time.
    if (_appearance) return;
    _appearance = BVPAssistiveControlAppearanceViewController::initWithAssistiveControlType(0, brivelPref());
    BVPSwitchControlViewModel& m = *_modelObject;
    // The child works on this page's own model and is connected to it before its first read. Later
    // reads reach it through readPreferences.
    _appearance->set_model(&m);
    m.setAppearanceDelegate(_appearance.get());
    m.appearanceOptions = _appearance->getAppearanceList();
    _appearance->readPreferences(nullptr);
}

void SCController::_configureAssistiveTypingViewIfNeeded() {
    if (!_typing) _typing = BVPAssistiveControlTypingViewController::initWithBVPref(brivelPref());
}

// The switch list.

void SCController::_reloadSwitchInputs() { _switchInputs = _switchInputsWritten = BVSwitchControlCopyDeviceInputs(); }

void SCController::_writeSwitchInputs() {
    // Only this page's own change reaches the stored table: switches another
    // window stored since it was read stay.
    const QVariantMap table = _switchInputs;
    // _switchInputs carries this page's edits, while _switchInputsWritten is the table as last
    // read or written. The merge applies the difference between the two.
    const QVariantMap before = _switchInputsWritten;
    bool written = false;
    writeQuietly([&] { return written = BVSwitchControlMergeDeviceInputs(before, table); });
    // After a failed write the old base stays, so the edit is still part of the difference if
    // another write comes before a reload.
    if (written) _switchInputsWritten = table;
}

void SCController::_setEditableScanMode(bool editable) {
    BVPSwitchControlViewModel& m = *_modelObject;
    m.updateProgrammatically([&] { m.automaticScanningAllowed = editable; });
}

// Rebuilds the rows as heading, required switches, heading, optional switches. With automatic
// scanning off, two select switches and one step switch give 0 heading, 1 first select, 2 step, 3
// heading, 4 second select. These indexes count the headings and become the entry ids.
void SCController::_updateSwitchesTableModel() {
    QList<std::shared_ptr<SCEntity>> entities;
    const auto add = [&entities](const std::optional<QString>& key, bool header, bool required) {
        // The size before appending is the position the row is about to take, so index and
        // position agree until the list is changed.
        auto entity = std::make_shared<SCEntity>(entities.size(), key);
        entity->setIsHeader(header);
        entity->setIsRequired(required);
        entities.append(entity);
        return entity;
    };
    const auto addSwitch = [&add](const QString& key, const BVSwitchDescription& description, bool required) {
        add(key, false, required)->setDeviceSettings(description);
    };
    add(std::nullopt, true, true);

    const bool autoScan = BVSwitchControlAutoScanEnabled();
    // A copy, because the select and step keys are taken out of it further down while
    // _switchInputs must keep them.
    QVariantMap table = _switchInputs;
    const QString selectKey = QString::fromLatin1(BVSwitchControlActionSelectKey);
    const QString stepKey = QString::fromLatin1(BVSwitchControlActionStepKey);
    const QList<BVSwitchDescription> selects = BVSwitchControlDescriptionsForActionKey(table, selectKey);
    const QList<BVSwitchDescription> steps = BVSwitchControlDescriptionsForActionKey(table, stepKey);
    if (!selects.isEmpty()) addSwitch(selectKey, selects.first(), true);
    std::optional<BVSwitchDescription> requiredStep;
    if (autoScan) {
        // Automatic scanning may be turned off only if a step switch is there to move by hand;
        // without one the choice is locked.
        _setEditableScanMode(!steps.isEmpty());
    } else if (!steps.isEmpty()) {
        // With automatic scanning off, moving depends on a step switch, so the first one counts as
        // required and cannot be removed.
        requiredStep = steps.first();
        addSwitch(stepKey, *requiredStep, true);
        _setEditableScanMode(true);
    } else {
        // Without a step switch only automatic scanning can move: it goes
        // back on, and the next rebuild unlocks nothing. A forced value
        // stays. Stored as a write-back: a refusal leaves it off, as stored.
        if (!BVSwitchControlAutoScanEnabledSetting().isForced())
            writeBack([] { BVSwitchControlAutoScanEnabledSetting().set(true); });
    }
    add(std::nullopt, true, false);
    for (int i = 1; i < selects.size(); ++i) addSwitch(selectKey, selects[i], false);
    // Compares contents, not positions: a step switch stored twice with identical contents is
    // listed just once while it is the required one. With automatic scanning on there is no
    // required step, and each of them is listed here.
    for (const BVSwitchDescription& step : steps)
        if (!requiredStep || step != *requiredStep) addSwitch(stepKey, step, false);
    // Select and step are already listed, so the loop below sees only the remaining actions, in
    // the sorted key order of the map.
    table.remove(selectKey);
    table.remove(stepKey);
    for (auto it = table.cbegin(); it != table.cend(); ++it)
        for (const BVSwitchDescription& description : BVSwitchControlDescriptionsForActionKey(table, it.key()))
            addSwitch(it.key(), description, false);
    _switchInputEntities = entities;

    QList<BVPSwitchListEntry*> entries;
    for (const std::shared_ptr<SCEntity>& entity : std::as_const(_switchInputEntities)) {
        // Headings stay in the entity list but give no entry, so the entry ids have gaps: 1, 2 and
        // 4 in the example above.
        if (entity->isHeader()) continue;
        BVPSwitchListEntry* entry = BVPSwitchListEntry::fromEntity(*entity);
        entries.append(entry);
    }
    BVPSwitchControlViewModel& m = *_modelObject;
    m.updateProgrammatically([&] { m.replaceSwitchEntries(std::move(entries)); });
}

// Looks the row up by index on each call, because a rebuild replaces the entities. An id that has
// gone, or that now belongs to a heading, gives null.
std::shared_ptr<SCEntity> SCController::_selectedInputEntity() const {
    const std::optional<qint64> selected = _modelObject->selectedSwitchID.get();
    if (!selected) return nullptr;
    for (const std::shared_ptr<SCEntity>& entity : _switchInputEntities)
        if (!entity->isHeader() && entity->index() == *selected) return entity;
    return nullptr;
}

std::shared_ptr<SCEntity> SCController::_entityToDelete() const {
    std::shared_ptr<SCEntity> entity = _selectedInputEntity();
    return entity && !entity->isRequired() ? entity : nullptr;
}

void SCController::pressSwitchRemove(QObject*) {
    if (std::shared_ptr<SCEntity> entity = _selectedInputEntity()) _removeSwitchEntityWithConfirmation(entity);
}

void SCController::_removeSwitchEntityWithConfirmation(const std::shared_ptr<SCEntity>& entity) {
    BVPClassicAlert alert;
    alert.alertStyle = BVPAlertStyle::warning;
    alert.messageText = Platform::localizedCount("switch.deletePrompt.formatter", 1);
    alert.buttons = {BVPLOCSTR("switch.deletePrompt.delete"), BVPLOCSTR("switch.deletePrompt.cancel")};
    alert.destructiveButton = 0;
    QPointer<SCController> self(this);
    // The shared pointer keeps the entity alive although a re-read may replace the rows while the
    // alert is open.
    _alert = alert.beginSheetModalForWindow(deepestWindow(), [self, entity](int response) {
        if (self && response == BVPAlertFirstButtonReturn) self->_removeSwitchEntity(entity);
    });
}

void SCController::_removeSwitchEntity(const std::shared_ptr<SCEntity>& entity) {
    // A heading has no key and a required switch has to stay, so both leave the table untouched.
    if (!entity || entity->isRequired() || !entity->actionKey()) return;
    const QString key = *entity->actionKey();
    QVariantList list = switchControlStoredList(_switchInputs, key);
    switchControlRemoveSwitch(list, entity->deviceSettings());
    if (entity->index() > 0 && entity->index() < _switchInputEntities.size())
        _switchInputEntities.removeAt(entity->index());
    // The copy of the table comes first, then the store, and last the rows, which are built from
    // that copy.
    switchControlStoreList(_switchInputs, key, list);
    _writeSwitchInputs();
    _updateSwitchesTableModel();
}

QList<int> SCController::_switchActionsForActionKey(const QString& actionKey) {
    // Each mask is a single bit: 32 is bit 5 and 64 is bit 6, the very numbers the action chooser
    // uses for opening an application and running a shortcut.
    static const std::pair<const char*, int> masks[] = {
        {BVSwitchControlActionRunKey, 2},    {BVSwitchControlActionSelectKey, 4},
        {BVSwitchControlActionStepKey, 8},   {BVSwitchControlActionStopKey, 16},
        {BVSwitchControlActionOpenApplicationKey, 32}, {BVSwitchControlActionRunShortcutKey, 64}};
    // Stays 0 for a key that is not in the table, and the transformer is then asked about no
    // action.
    int mask = 0;
    for (const auto& [key, value] : masks)
        if (actionKey == QLatin1String(key)) mask = value;
    BVPRegisterSwitchControlValueTransformers();
    const Platform::ValueTransformer* transformer = Platform::ValueTransformerRegistry::transformerForName(
        QString::fromLatin1(BVPSwitchControlActionMaskActionValueTransformerName));
    QList<int> actions;
    // Without the transformer the switch gets an empty action list.
    if (!transformer) return actions;
    for (const QVariant& number : transformer->transformedValue(mask).toList()) actions.append(number.toInt());
    return actions;
}

void SCController::_saveChangesForEntity(SCEntity& entity) {
    // The key names the list a switch is stored in; without one there is nowhere to put it.
    if (!entity.actionKey()) return;
    const QString key = *entity.actionKey();
    BVSwitchDescription& description = entity.deviceSettings();
    // The action list inside the description is derived from the key it is stored under, so the
    // two agree whenever a switch is saved.
    bvSwitch_setSwitchActions(description, _switchActionsForActionKey(key));
    // An edit changes the stored switch it started from, found by identity
    // in the table as it is now (another process may have changed it while
    // the sheet was open); one that has gone is added again as edited.
    const std::optional<SwitchControlPlace> old =
        entity.origin() ? switchControlFindStoredSwitch(_switchInputs, *entity.origin()) : std::nullopt;
    QVariantList list = switchControlStoredList(_switchInputs, key);
    if (old && old->key == key) {
        // With the action unchanged the switch keeps its position, and with it its place as the
        // required one if it was first in the list.
        list[old->position] = description;
    } else {
        list.append(description);
        // The action has changed: the switch goes to the end of the new list and leaves the old
        // one. Moving the only step switch to select, for example, drops the step key altogether.
        // The position found is still right, as _switchInputs has not been touched since the
        // search.
        if (old) {
            QVariantList previous = switchControlStoredList(_switchInputs, old->key);
            switchControlRemoveSwitchAt(previous, old->position);
            switchControlStoreList(_switchInputs, old->key, previous);
        }
    }
    _switchInputs.insert(key, list);
    // The rows still show the former state after this; the caller rebuilds them.
    _writeSwitchInputs();
}

// The switch sheet: capture, check, options.

void SCController::pressSwitchAdd(QObject*) { _addNewSwitch(); }

void SCController::pressSwitchOptions(QObject*) {
    if (std::shared_ptr<SCEntity> entity = _selectedInputEntity()) _configureDeviceInputsForActionEntity(entity);
}

void SCController::_addNewSwitch() {
    // A cleared entity has no origin, so Done appends a new switch instead of replacing a stored
    // one.
    _editingEntity.clear();
    _configureForAssignmentFlow();
    _showAssignmentSheet();
}

void SCController::_configureDeviceInputsForActionEntity(const std::shared_ptr<SCEntity>& entity) {
    if (!entity || entity->isHeader()) return;
    _editingEntity.clear();
    // The edit works on a copy, so a cancel leaves the row and the stored switch alone. The copy
    // also brings the origin that saving searches for.
    _editingEntity.setWithEntity(*entity);
    // A stored switch without its action list (written elsewhere) shows the
    // action it is stored under, not whatever the pop-up showed last: Done
    // would otherwise move it.
    BVSwitchDescription& description = _editingEntity.deviceSettings();
    if (_editingEntity.actionKey() && bvSwitch_actions(description).isEmpty())
        bvSwitch_setSwitchActions(description, _switchActionsForActionKey(*_editingEntity.actionKey()));
    // The input of a stored switch is known already, so the sheet opens on the options and not on
    // the capture step.
    _updateDeviceInputWarningLabel();
    _configureSheetForSwitchEditView();
    _showAssignmentSheet();
}

void SCController::_configureForAssignmentFlow() { _deviceAssignmentWindowController->configureForExternalInputAssignment(); }

// Begun over the page's window (which it keeps from input while open), as a
// dialog of that window while it shows: the keyboard moves to the sheet and,
// however it closes, back to the window and the control that opened it. One
// already showing stays as it is.
void SCController::_showAssignmentSheet() {
    BVPDeviceAssignmentWindow* sheet = _deviceAssignmentWindowController->window();
    if (sheet->isVisible()) return;
    QWidget* host = window() ? window()->window() : nullptr;
    if (host && host != sheet) {
        // setParent replaces the window flags, so Qt::Dialog is passed again to keep the sheet a
        // window of its own.
        if (sheet->parentWidget() != host) sheet->setParent(host, Qt::Dialog);
        // Lets eventFilter end the sheet when the host window is hidden or about to be deleted.
        if (_sheetHost != host) host->installEventFilter(this);
        _sheetHost = host;
        sheet->setWindowModality(Qt::WindowModal);
    } else {
        sheet->setWindowModality(Qt::ApplicationModal);
    }
    // Returns at once; the closing is learned through the finished signal.
    sheet->open();
}

// Once closed, the sheet is its own window again (it belongs to this
// controller, never to the window it was shown over).
void SCController::_detachAssignmentSheet() {
    // Can run several times for one sheet, from the finished signal, the event filter and the
    // destructor, so it also has to work with no host left.
    if (_sheetHost) _sheetHost->removeEventFilter(this);
    _sheetHost = nullptr;
    BVPDeviceAssignmentWindow* sheet = _deviceAssignmentWindowController->window();
    // Changing the parent hides a window, so a sheet that is still showing is left where it is.
    if (sheet->parentWidget() && !sheet->isVisible()) sheet->setParent(nullptr, Qt::Dialog);
}

bool SCController::eventFilter(QObject* watched, QEvent* event) {
    // A deferred delete is seen here before the host deletes its children. Taking the sheet out in
    // time matters, because the controller owns it and the host would otherwise destroy it too.
    if (watched == _sheetHost && (event->type() == QEvent::Hide || event->type() == QEvent::DeferredDelete)) {
        _switchEditCancelSheet();
        _detachAssignmentSheet();
    }
    // The event is only watched and goes on to the base class, so the host window still handles
    // its own hiding.
    return BVPOptionsViewController::eventFilter(watched, event);
}

void SCController::_switchEditCancelSheet() {
    BVPDeviceAssignmentWindow* sheet = _deviceAssignmentWindowController->window();
    // done() emits finished, which detaches the sheet. The visibility test makes repeated calls
    // harmless, as when the action chooser ends a sheet that is already closed.
    if (sheet->isVisible()) sheet->done(QDialog::Rejected);  // hiding ends any capture
}

BVPSwitchOptionsView* SCController::deviceAssignmentOptionsView() {
    if (!_deviceAssignmentOptionsView) {
        BVPDeviceAssignmentWindowController& sheet = *_deviceAssignmentWindowController;
        // A child of the sheet's window and therefore deleted with it; the pointer kept here saves
        // building it twice. It stays hidden until the sheet arranges it.
        auto* options = new BVPSwitchOptionsView(sheet.window());
        options->hide();
        options->onOpenApplication = [this] { _addOpenApplicationAction(); };
        options->onRunShortcut = [this] { _addRunShortcutAction(); };
        // From the options on to the sheet's buttons.
        QWidget::setTabOrder(options->devicePressHoldOptionPopupButton(), sheet.reassignButton());
        QWidget::setTabOrder(sheet.reassignButton(), sheet.cancelButton());
        QWidget::setTabOrder(sheet.cancelButton(), sheet.doneButton());
        _deviceAssignmentOptionsView = options;
    }
    return _deviceAssignmentOptionsView;
}

void SCController::_configureSheetForSwitchEditView(std::optional<int> action, const std::optional<QString>& title) {
    BVPDeviceAssignmentWindowController& sheet = *_deviceAssignmentWindowController;
    BVPSwitchOptionsView* options = deviceAssignmentOptionsView();
    sheet.configureArrangedViews({options, sheet.deviceAssignmentConfirmationView1()});
    // The action number and title come from the action chooser after a choice; other callers pass
    // neither. The result tells the sheet whether to offer reassigning.
    const bool reassign = options->configureForSwitch(_editingEntity, _modelObject->automaticScanning.get(), action, title);
    sheet.configureDoneViewAllowingDone(true, reassign);
    // Comes last, when the options view has been arranged and filled.
    options->deviceAssignmentNicknameField()->setFocus(Qt::OtherFocusReason);
}

void SCController::_updateDeviceInputWarningLabel() {
    deviceAssignmentOptionsView()->updateInputWarning(bvSwitch_inputName(_editingEntity.deviceSettings()));
}

// Tests a captured input in three stages: whether it is valid at all, whether another switch of
// the page uses it, and whether a pointer control switch does. Any message found is shown as a
// warning; only a capture that produces none is accepted.
bool SCController::_verifyDeviceAssignment(const std::optional<BVSwitchDescription>& description) {
    BVPDeviceAssignmentWindowController& sheet = *_deviceAssignmentWindowController;
    if (!description || !BVPSwitchUtilities::switchHIDDictionaryIsValid(description, true)) {
        sheet.configureForWarning(BVPLOCSTR("switch.deviceAssignmentNotPermitted.label"));
        return false;
    }
    // The other switches of the page: the stored switch being edited is left
    // out (found by identity: the list may have been read again meanwhile).
    const std::optional<SCEntity::Origin>& editing = _editingEntity.origin();
    // The two lists grow in step, so the index that the conflict check returns for a description
    // also finds its entity and thus the title for the message.
    QList<std::shared_ptr<SCEntity>> others;
    QList<BVSwitchDescription> otherDescriptions;
    for (const std::shared_ptr<SCEntity>& entity : std::as_const(_switchInputEntities)) {
        if (entity->isHeader()) continue;
        // Without this, pressing the same key again for an edited switch would conflict with the
        // switch itself. A new switch has no origin and is compared with all of them.
        if (editing && switchControlIsStoredSwitch(editing->description, entity->deviceSettings())) continue;
        others.append(entity);
        otherDescriptions.append(entity->deviceSettings());
    }
    QString message;
    int conflicting = -1;
    if (BVSwitchUtilities::switchHIDDictionaryConflicts(*description, otherDescriptions, true, &conflicting)) {
        if (conflicting >= 0 && conflicting < others.size())
            message = BVPLOCSTR("switch.deviceAssignmentConflict.label.formatter").arg(others[conflicting]->title().value_or(QString()));
    } else {
        // Pointer control's switches, also those turned off (they come back on
        // with their press); one whose names are unknown is passed over.
        for (unsigned type : BVUserSwitchActionTypes()) {
            for (const BVUserSwitch& userSwitch : BVUserSwitchesForActionType(type)) {
                // Only a switch with a HID description can be compared with the captured input.
                if (!userSwitch.isHID() || !userSwitch.hidDictionary) continue;
                if (!BVSwitchUtilities::switchHIDDictionaryConflicts(*description, {*userSwitch.hidDictionary}, false)) continue;
                const QString typeName = bvp_actionTypeName(userSwitch).value_or(QString());
                const QString inputName = bvSwitch_inputName(*userSwitch.hidDictionary).value_or(QString());
                const QString actionName = bvp_actionName(userSwitch).value_or(QString());
                if (typeName.isEmpty() || inputName.isEmpty() || actionName.isEmpty()) continue;
                message = BVPLOCSTR("switch.deviceAssignmentConflict.label.bvUserSwitch.formatter")
                              .arg(actionName, inputName, typeName);
                break;
            }
            // The break above leaves just the inner loop; this one ends the outer loop, so the
            // first conflict found is the one reported.
            if (!message.isEmpty()) break;
        }
    }
    if (message.isEmpty()) return true;
    sheet.configureForWarning(message);
    return false;
}

void SCController::deviceAssignmentWindowControllerDidUpdateDeviceAssignment(BVPDeviceAssignmentWindowController&,
                                                                            const BVSwitchDescription& description) {
    // On a refusal the sheet already shows the warning, and the entity being edited keeps its
    // former input.
    if (!_verifyDeviceAssignment(description)) return;
    BVSwitchDescription& editing = _editingEntity.deviceSettings();
    // The device of a previous capture goes: a switch reassigned from a
    // pedal to a key must not keep the pedal's name and model.
    for (const QString& key : BVPDeviceAssignmentWindow::deviceFieldKeys()) editing.remove(key);
    // Merged, not assigned: the identifier, nickname and action already set on the switch survive
    // unless the capture brings the same keys.
    for (auto it = description.cbegin(); it != description.cend(); ++it) editing.insert(it.key(), it.value());
    _updateDeviceInputWarningLabel();
    _configureSheetForSwitchEditView();
}

void SCController::deviceAssignmentWindowControllerOK(BVPDeviceAssignmentWindowController&) {
    switchAssignDeviceInputWindowOK(this);
}
void SCController::deviceAssignmentWindowControllerDone(BVPDeviceAssignmentWindowController&) {
    switchAssignDeviceInputWindowDone(this);
}
void SCController::deviceAssignmentWindowControllerCancel(BVPDeviceAssignmentWindowController&) {
    switchAssignDeviceInputWindowCancelled(this);
}
void SCController::deviceAssignmentWindowControllerReassign(BVPDeviceAssignmentWindowController&) {
    switchAssignDeviceInputWindowReassign(this);
}

// Goes back to capturing; the entity being edited is not touched, so an earlier input is still
// there if the user then cancels.
void SCController::switchAssignDeviceInputWindowOK(QObject*) { _configureForAssignmentFlow(); }

void SCController::switchAssignDeviceInputWindowDone(QObject*) {
    // The order counts: the fields go into the entity, the entity into the table and the store,
    // and the rows are rebuilt from that table before the sheet closes.
    deviceAssignmentOptionsView()->applyToSwitch(_editingEntity);
    _saveChangesForEntity(_editingEntity);
    _updateSwitchesTableModel();
    _switchEditCancelSheet();
}

void SCController::switchAssignDeviceInputWindowCancelled(QObject*) {
    const bool optionsShowing = _deviceAssignmentWindowController->arrangedViews().contains(deviceAssignmentOptionsView());
    // A cancel has two meanings. During the capture for a switch that already has data it returns
    // to the options; on the options themselves, or for a new switch that is still empty, it
    // closes the sheet.
    if (_editingEntity.isEmpty() || optionsShowing) return _switchEditCancelSheet();
    _updateDeviceInputWarningLabel();
    _configureSheetForSwitchEditView();
}

void SCController::switchAssignDeviceInputWindowReassign(QObject*) {
    BVPSwitchOptionsView* options = deviceAssignmentOptionsView();
    BVSwitchDescription& description = _editingEntity.deviceSettings();
    // Whatever has been typed is saved before the capture step replaces the options, since the
    // options are filled from the entity again afterwards.
    bvSwitch_setNickname(description, options->deviceAssignmentNicknameField()->text());
    // isHidden asks about the pop-up itself, whereas isVisible would also be false because of a
    // hidden parent. A pop-up that is hidden offers no choice, so the switch keeps its action key.
    if (!options->deviceActionPopupButton()->isHidden()) {
        if (const std::optional<QString> key = options->selectedActionKey()) {
            _editingEntity.setActionKey(*key);
            bvSwitch_setSwitchActions(description, _switchActionsForActionKey(*key));
        }
    }
    _configureForAssignmentFlow();
}

void SCController::_addOpenApplicationAction() { _actionChooser->addOpenApplicationAction(); }
void SCController::_addRunShortcutAction() { _actionChooser->addRunShortcutAction(); }

QString BVPSwitchControlViewController::helpAnchorForCurrentState() const {
    // Help opening over the page leaves no administrator prompt behind it.
    _authenticationManager->dismissAuthorization();
    return QString::fromLatin1(BVPHelpAnchorSwitchControl);
}

#include "moc_BVPSwitchControlViewController.cpp"
