/*
 * Carries pointer settings between the system's stores and the view model. A read collects the
 * stored values, turns them into slider steps or percentages and sets them on the model; an edit
 * calls an action method, which takes the model's value and stores it. An option sheet has to be
 * opened through openOptionsSheet, which starts the record that its writes go into and that Cancel
 * later puts back. The classic view is made on demand, and its buttons call back into this same
 * controller. Settings notifications start a fresh read, so values are copied out of the model
 * before a series of writes.
 */
#include "Pages/PointerControl/BVPPointerControlViewController.h"

#include "Framework/BVPAuthorizationRefusalAlert.h"
#include "Framework/BVPClassicAlert.h"
#include "Framework/BVPHelpAnchors.h"
#include "Framework/BVPSecureFileAuthenticationManager.h"
#include "Framework/BVPUtilities.h"
#include "Pages/PointerControl/BVPAlternateMouseButtonsViewController.h"
#include "Pages/PointerControl/BVPAlternateMouseButtonsClassicView.h"
#include "Pages/PointerControl/BVPHeadMouseViewController.h"
#include "Pages/PointerControl/BVPPointerControlClassicView.h"
#include "Pages/PointerControl/PointerStepTables.h"
#include "Platform/CurrentInputEvent.h"
#include "Platform/NotificationCenter.h"
#include "Platform/PointerDevices.h"
#include "Platform/PreferenceStore.h"
#include "Platform/Scheduler.h"
#include "Platform/Services.h"
#include "Platform/Support/BVIOHIDUtilities.h"
#include "Platform/Support/BVMouseSettings.h"
#include "Platform/Support/BVPointerControlSettingsDomain.h"
#include "Platform/Support/BVPointerControlSwitches.h"
#include "Platform/Support/BVPreferences.h"
#include "Platform/Support/BVTrackpadGestures.h"

#include <QDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cfloat>
#include <cmath>
#include <utility>

namespace {

// What the machine settings answer when no threshold is stored.
constexpr double kPointerDefaultDoubleClickThreshold = 0.5;
// Used by scrollAcceleration when the HID property cannot be read, so its callers still have a
// number to compare with the step table.
constexpr double kPointerUnreadableAcceleration = 0.1838;
constexpr int kPointerMouseKeysAlertReason = 11;
// The inactive-region edges in the order their fractions are cached.
constexpr int kPointerRegionEdges[4] = {BVTrackpadEdgeLeft, BVTrackpadEdgeBottom, BVTrackpadEdgeRight,
                                        BVTrackpadEdgeTop};

// The keys the support library keeps the inactive regions under, in the
// order of kPointerRegionEdges.
constexpr const char* kPointerRegionKeys[4] = {"trackpadInactiveRegionLeft", "trackpadInactiveRegionBottom",
                                               "trackpadInactiveRegionRight", "trackpadInactiveRegionTop"};



// A step index of a model value, or none outside 0…count−1.
std::optional<std::int64_t> pointerStepIndex(double value, int count) {
    // Infinity and NaN are refused before the cast, because converting them to an integer is
    // undefined. The fraction is cut off toward zero: with a count of 8, 3.9 gives 3, 8.0 gives
    // none and -0.4 gives 0.
    if (!std::isfinite(value)) return std::nullopt;
    const auto index = static_cast<std::int64_t>(std::trunc(value));
    if (index < 0 || index >= count) return std::nullopt;
    return index;
}

using SheetKey = BVSheetTakeBack::Key;
using SheetKeys = std::vector<SheetKey>;

// Where the HID system keeps its properties (host scope, announced by nobody).
constexpr char kPointerHIDDomain[] = "com.orvelle.hidSystem";

// A machine setting (user or host scope), announced as a mouse setting.
SheetKey pointerMachineKey(const char* key, Platform::PreferenceScope scope = Platform::PreferenceScope::User) {
    // The last field is the notification that goes with the key when it is changed. Host scope has
    // to be asked for, since user scope is the default.
    return {QString::fromLatin1(BVMachineSettingsDomain), QString::fromLatin1(key), scope,
            QString::fromLatin1(BVDomainMouseSettingsDidChangeNotification)};
}

// A row's speed: the HID property, then the machine preference.
SheetKeys pointerScrollSpeedKeys(const char* property, const char* machineKey) {
    return {{QString::fromLatin1(kPointerHIDDomain), QString::fromLatin1(property), Platform::PreferenceScope::Host},
            pointerMachineKey(machineKey)};
}

// What each option sheet's Cancel puts back, in the order it sends them.
// The trackpad's inactive regions are not among them: their changes stay.
SheetKeys pointerMouseSheetKeys() {
    // These keys have to match what the controls of the mouse sheet write. A control added there
    // without its key here would keep its change after Cancel.
    SheetKeys keys = pointerScrollSpeedKeys(BVHIDMouseScrollAccelerationProperty, BVMachineSettingsScrollWheelScalingKey);
    keys.push_back(BVSheetTakeBack::setting(BVMouseScrollEnabledSetting()));
    keys.push_back(BVSheetTakeBack::setting(BVMouseScrollUsingInertiaEnabledSetting()));
    return keys;
}
SheetKeys pointerTrackpadSheetKeys() {
    SheetKeys keys =
        pointerScrollSpeedKeys(BVHIDTrackpadScrollAccelerationProperty, BVMachineSettingsTrackpadScrollingKey);
    keys.push_back(BVSheetTakeBack::setting(BVTrackpadScrollEnabledSetting()));
    keys.push_back(BVSheetTakeBack::setting(BVTrackpadScrollUsingInertiaEnabledSetting()));
    // Dragging, its style and tap to click: the gesture back end's two keys.
    keys.push_back(pointerMachineKey(BVMachineSettingsTrackpadTapBehaviorKey, Platform::PreferenceScope::Host));
    // Both gesture keys name the host scope explicitly. With the default user scope the record
    // would look at a different stored value from the one the gestures use.
    keys.push_back(pointerMachineKey(BVMachineSettingsThreeFingerDragKey, Platform::PreferenceScope::Host));
    return keys;
}
SheetKeys pointerMouseKeysSheetKeys() {
    // The shortcut is needed here even if its own switch is left alone, since ignoring the
    // trackpad can turn it on too.
    return {BVSheetTakeBack::setting(BVMouseKeysEnableWithOptionKeyIsEnabledSetting()),
            BVSheetTakeBack::setting(BVMouseKeysIgnoreTrackpadForMouseKeysIsEnabledSetting()),
            BVSheetTakeBack::setting(BVMouseKeysInitialDelaySetting()),
            BVSheetTakeBack::setting(BVMouseKeysMaximumSpeedSetting())};
}

// The HID acceleration in 16.16 fixed point (errors are not collected: the
// next read shows what the HID system holds), then the machine preference.
void pointerWriteScrollSpeed(std::int64_t step, const char* property, const char* machineKey) {
    // Guards the table lookup: a step outside the table writes to neither place.
    if (step < 0 || step >= kNumMouseScrollWheelSpeedFactors) return;
    const double factor = kPointerScrollSpeedFactors[step];
    // A factor of 0.5 is stored as 32768, and scrollAcceleration divides by 65536 to get 0.5 back.
    // The cast drops less than 1/65536, far inside the 0.01 tolerance used to find the step again.
    // The machine preference below gets the plain factor.
    BVIOHIDUtilities::setNumberValueForProperty(qint32(factor * 65536.0), QString::fromLatin1(property), nullptr);
    BVMachinePreferencesSetDouble(machineKey, factor);
}

// The spring-loading slider's position, 1 − the delay (the slider shows a
// position past 0–1 at its nearer end). A delay that is no number counts as
// the default one, an infinite one as the nearer end.
float pointerSpringLoadingPosition(float delay) {
    // A delay of 0.3 gives position 0.7. A delay of 1.5 gives -0.5, which is passed on as it is so
    // that the reverse sum, 1 - (-0.5), still yields 1.5. An infinite delay gives minus infinity
    // and ends at 0.
    if (std::isnan(delay)) delay = BVSystemGetSpringingDelaySetting().defaultValue;
    const float position = 1.0f - delay;
    return std::isfinite(position) ? position : std::clamp(position, 0.0f, 1.0f);
}

// An inactive region as a percentage, the stored fraction × 100 (its stepper
// shows one past 0–100 at the nearer end). A fraction that is no number
// counts as none, an infinite percentage as the nearer end.
double pointerRegionPercent(int edge) {
    // A stored 0.25 becomes 25. NaN is tested first because std::clamp would let it through, and a
    // finite value past the range, such as 1.2, is returned unclamped as 120.
    const double fraction = BVTrackpadInactiveRegionValue(edge);
    if (std::isnan(fraction)) return 0.0;
    const double percent = fraction * 100.0;
    return std::isfinite(percent) ? percent : std::clamp(percent, 0.0, 100.0);
}

} // namespace

// The first read needs the motion-tracking manager and the model, so both are created before it.
// Both managers report back to this object through a raw delegate pointer, which the destructor
// clears.
BVPPointerControlViewController::BVPPointerControlViewController(QObject* parent) : BVPOptionsViewController(parent) {
    setNotificationOfInterest(QString::fromLatin1(BVDomainMouseSettingsDidChangeNotification));
    _registerForPointerControlSettings();
    _secureFileAuthenticationManager = std::make_unique<BVPSecureFileAuthenticationManager>();
    _secureFileAuthenticationManager->setDelegate(this);
    _motionTrackingInputManager = std::make_shared<Platform::BVMotionTrackingInputManager>();
    _motionTrackingInputManager->setDelegate(this);
    // From now on the input events the application handles are followed, so
    // turning alternate pointer actions off can tell a click from an action.
    Platform::CurrentInputEvent::current();
    _pointerModel = new BVPPointerControlViewModel(this);
    _pointerModel->setDelegate(this);
    readPreferences(nullptr);
    // Marks the read just made as still current, so that opening the page straight after
    // construction does not read everything twice.
    _freshRead = true;
}

BVPPointerControlViewController::~BVPPointerControlViewController() {
    // The alternate-pointer-actions controller's view, shown in its sheet,
    // is handed back to that controller.
    _classic.reset();
    // The delegates are cleared before the members go, so neither manager can call into a
    // controller that is being destroyed. The motion-tracking manager is held by a shared pointer
    // and may outlive this object.
    _motionTrackingInputManager->setDelegate(nullptr);
    _secureFileAuthenticationManager->setDelegate(nullptr);
    // Deleting a null pointer does nothing, so an alert that is not there needs no test.
    delete _alert.data();
    delete _refusalAlert.data();
    _pointerControlObserver.reset();
}

BVPModel* BVPPointerControlViewController::_model() const { return _pointerModel; }

void BVPPointerControlViewController::prepareForPage(BVPPanel) {
    // The exchange reads the flag and clears it in one step: the first opening after construction
    // uses the values already read, and later ones read again.
    if (!std::exchange(_freshRead, false)) readPreferences(nullptr);
}

// The flag makes repeated calls harmless: the constructor registers once, and startListening calls
// this again without adding a second observer.
void BVPPointerControlViewController::_registerForPointerControlSettings() {
    if (_listeningForHeadMouseChanges) return;
    _listeningForHeadMouseChanges = true;
    // The callback captures this, so the observer has to be released before the controller is
    // gone; stopListening and the destructor both do so.
    _pointerControlObserver = Platform::Services::current().distributedCenter().observe(
        QString::fromLatin1(BVDomainPointerControlSettingsDidChangeNotification),
        [this](const Platform::Notification&) { readPreferences(nullptr); });
}

void BVPPointerControlViewController::startListening() {
    _registerForPointerControlSettings();
    startListeningForChanges();
}

// Undoes both halves of startListening. Clearing the flag lets a later start register a new
// observer.
void BVPPointerControlViewController::stopListening() {
    if (_listeningForHeadMouseChanges) _pointerControlObserver.reset();
    _listeningForHeadMouseChanges = false;
    stopListeningForChanges();
}

// Takes the switch value by copy before the write begins, so a refresh of the model during the
// write cannot change what is stored.
void BVPPointerControlViewController::writeBracketed(bool value, void (*setter)(const bool&)) {
    writeQuietly([value, setter] { setter(value); });
}

// MARK: Tables

double BVPPointerControlViewController::doubleClickThresholdForStep(int step) {
    // This lookup and the three after it index their tables without a range check, so the caller
    // must pass a step the table has.
    return kPointerDoubleClickThresholds[step];
}
double BVPPointerControlViewController::scrollSpeedFactorForStep(int step) { return kPointerScrollSpeedFactors[step]; }
float BVPPointerControlViewController::mouseKeysInitialDelayForStep(int step) {
    return kPointerMouseKeysInitialDelays[step];
}
float BVPPointerControlViewController::mouseKeysSpeedForStep(int step) { return kPointerMouseKeysSpeeds[step]; }

// The reverse of pointerWriteScrollSpeed, limited to 0 through 1: a raw 32768 gives 0.5, 131072
// would give 2.0 and is cut to 1.0, and a negative value gives 0.
double BVPPointerControlViewController::scrollAcceleration(const char* property) {
    QString error;
    const std::optional<qint32> raw = BVIOHIDUtilities::getNumberValueForProperty(QString::fromLatin1(property), &error);
    if (!raw) return kPointerUnreadableAcceleration;
    return std::max(std::min(double(*raw) / 65536.0, 1.0), 0.0);
}

// Matches with a tolerance because the fixed-point form does not return the exact factor. It
// searches from the highest step, so if two entries both lie within 0.01 the higher step wins. No
// match gives no value, and readCycle then keeps the step it showed before.
std::optional<int> BVPPointerControlViewController::mouseScrollStepForAcceleration(double acceleration) {
    for (int step = kNumMouseScrollWheelSpeedFactors - 1; step >= 0; --step)
        if (std::fabs(kPointerScrollSpeedFactors[step] - acceleration) < 0.01) return step;
    return std::nullopt;
}

// Unlike the mouse version this one settles on the nearest step however far off the value is. On a
// tie the lower step stays, since a later one must be strictly closer.
int BVPPointerControlViewController::trackpadScrollStepForAcceleration(double acceleration) {
    int best = -1;
    double bestDifference = 0.0;
    for (int step = 0; step < kNumTrackpadScrollSpeedFactors; ++step) {
        const double difference = std::fabs(kPointerScrollSpeedFactors[step] - acceleration);
        // Before a step has been chosen, the test difference == difference accepts any number but
        // NaN, which is not equal to itself. After that a step has to beat the best distance so
        // far.
        if (best < 0 ? difference == difference : difference < bestDifference) {
            best = step;
            bestDifference = difference;
        }
    }
    // Reached with best still -1 when the acceleration is NaN, since no distance was then a
    // number; the highest step is returned.
    return best < 0 ? kNumTrackpadScrollSpeedFactors - 1 : best;
}

// Tries for a match within 0.01 first, from the highest step down, and falls back to the nearest
// step. The result is thus a valid index for whatever threshold is stored.
int BVPPointerControlViewController::doubleClickStepForThreshold(double threshold) {
    for (int step = kPointerDoubleClickSteps - 1; step >= 0; --step)
        if (std::fabs(kPointerDoubleClickThresholds[step] - threshold) < 0.01) return step;
    // A threshold between the steps shows at the nearest one (nothing is
    // written until the slider moves); one that is no number as the default.
    if (std::isnan(threshold)) threshold = kPointerDefaultDoubleClickThreshold;
    // The strict comparison keeps the lower step when two are equally near. For an infinite
    // threshold the distances are all infinite, none is smaller than another, and step 0 stays.
    int nearest = 0;
    for (int step = 1; step < kPointerDoubleClickSteps; ++step)
        if (std::fabs(kPointerDoubleClickThresholds[step] - threshold) <
            std::fabs(kPointerDoubleClickThresholds[nearest] - threshold))
            nearest = step;
    return nearest;
}

// Walks along the entries while the distance shrinks and stops at the first one that is no closer,
// so the table must be sorted. For entries 1, 2, 5 and value 3 the distances are 2, 1, 2: the walk
// stops at the third entry and returns index 1. For 1.5 the first two tie and index 0 is returned.
int BVPPointerControlViewController::_mouseKeysClosestValueFromArray(const float* entries, int numberOfEntries,
                                                                     float value) {
    if (numberOfEntries <= 0) return 0;
    double best = std::fabs(double(value) - double(entries[0]));
    // Written as a negated comparison so that NaN is caught along with an infinite distance; both
    // give the first entry.
    if (!(best < DBL_MAX)) return 0;
    for (int i = 1; i < numberOfEntries; ++i) {
        const double distance = std::fabs(double(value) - double(entries[i]));
        if (!(distance < best)) return i - 1;
        best = distance;
    }
    // Reached when the distance shrank right to the end, which means the value lies nearest the
    // last entry.
    return numberOfEntries - 1;
}

// MARK: Reading

bool BVPPointerControlViewController::offersTrackpadOptions() {
    return BVTrackpadGestures::trackpadType() != 0 || BVShowAllPrefPaneUIForDebugging();
}

bool BVPPointerControlViewController::offersIgnoreTrackpad() {
    // Masks out the Bluetooth kind before testing. A machine whose trackpad type is just
    // kTrackpadTypeBluetooth gives 0 and is not offered the row, although offersTrackpadOptions
    // says yes for it.
    return (BVTrackpadGestures::trackpadType() & ~Platform::kTrackpadTypeBluetooth) != 0 ||
           BVShowAllPrefPaneUIForDebugging();
}

bool BVPPointerControlViewController::offersMouseScrolling() {
    return BVMouseIsTouchMouseAttached() || BVShowAllPrefPaneUIForDebugging();
}

// An ordinary refresh: the copies kept for a sheet's Cancel are left as they were.
void BVPPointerControlViewController::readPreferences(QObject* sender) { _readPreferences(sender, false); }

void BVPPointerControlViewController::_readPreferences(QObject* sender, bool cacheSettings) {
    readCycle(sender, cacheSettings, cacheSettings);
}

// Gathers values into locals and the _shown members, refreshes the child controllers that exist,
// then sets the model and validates last. cacheSettings also renews the kept copies;
// cacheHeadPointer is separate and reaches just the head-pointer controller, so its copies can be
// handled apart from the others.
void BVPPointerControlViewController::readCycle(QObject* sender, bool cacheSettings, bool cacheHeadPointer) {
    ++_preferenceReads;
    BVPOptionsViewController::readPreferences(sender);
    const bool ignoreTrackpad = BVIgnoreTrackpadWhenExternalMouseEnabled();
    const bool springLoading = BVSystemSpringingEnabled();
    const float springDelay = BVSystemGetSpringingDelay();

    // A stored speed that matches no step leaves the slider where it was.
    if (std::optional<int> step = mouseScrollStepForAcceleration(scrollAcceleration(BVHIDMouseScrollAccelerationProperty)))
        _shownMouseScrollSpeedStep = *step;
    const int doubleClickStep = doubleClickStepForThreshold(BVMachineSettingsDoubleClickThreshold());

    // Read wherever the rows show (the debug switch shows them without a
    // touch mouse), so they show what is stored.
    if (offersMouseScrolling()) {
        _shownMouseScrollEnabled = BVMouseScrollEnabled();
        _shownMouseScrollInertia = BVMouseScrollUsingInertiaEnabled();
    }
    // Follows the real device and not the debug switch. The mouse sheet applies that switch itself
    // when it decides which rows to build.
    _mouseScrollRowsHidden = !BVMouseIsTouchMouseAttached();

    _updateTrackpadDraggingUI();
    _shownTrackpadScrollInertia = BVTrackpadScrollUsingInertiaEnabled();
    _shownTrackpadScrollEnabled = BVTrackpadScrollEnabled();
    _shownTrackpadScrollSpeedStep =
        trackpadScrollStepForAcceleration(scrollAcceleration(BVHIDTrackpadScrollAccelerationProperty));

    const bool trackpadExists = BVTrackpadGestures::trackpadType() != 0;

    _shownMouseKeysInitialDelayStep = _mouseKeysClosestValueFromArray(
        kPointerMouseKeysInitialDelays, kNumMouseKeysInitialDelay, float(BVMouseKeysInitialDelay()));
    _shownMouseKeysMaxSpeedStep =
        _mouseKeysClosestValueFromArray(kPointerMouseKeysSpeeds, kNumMouseKeysSpeed, float(BVMouseKeysMaximumSpeed()));
    // Without a trackpad the member keeps its former value, which is why the test below asks for
    // trackpadExists again before relying on it.
    if (trackpadExists) _shownMouseKeysIgnoreTrackpad = BVMouseKeysIgnoreTrackpadForMouseKeysIsEnabled();

    // Ignoring the trackpad shows the shortcut on and locked; the pane's own
    // change of it stored the shortcut on (_mouseKeysIgnoreTrackpad), and
    // another writer's is shown, never answered with a write.
    if (trackpadExists && _shownMouseKeysIgnoreTrackpad) {
        _shownMouseKeysShortcut = true;
        _mouseKeysShortcutMayChange = false;
    } else {
        _shownMouseKeysShortcut = BVMouseKeysEnableWithOptionKeyIsEnabled();
        _mouseKeysShortcutMayChange = true;
    }

    // Alternate pointer actions, the head pointer and their children.
    _updateSecureTapUI();
    if (_alternateMouseButtonsViewController) _alternateMouseButtonsViewController->readPreferences(sender, cacheSettings);
    // Falls back to the default configuration when none is stored, so the manager has one before
    // the head-pointer checkbox is updated.
    _motionTrackingInputManager->setConfiguration(
        BVHeadMouseInputConfiguration().value_or(BVHeadMouseDefaultInputConfiguration()));
    _headMouseUpdateCheckbox();
    _headMouseUpdateCameraOptionsButton();
    if (_headMouseViewController) _headMouseViewController->readPreferences(sender, cacheHeadPointer);
    // The two camera windows belong to different features and may exist independently, so each is
    // refreshed by its own test.
    if (_cameraOptionsWindowControllerForAlternatePointerActions)
        _cameraOptionsWindowControllerForAlternatePointerActions->readPreferences(cacheSettings);
    if (_cameraOptionsWindowControllerForHeadPointer)
        _cameraOptionsWindowControllerForHeadPointer->readPreferences(cacheSettings);
    _updateCameraInUseText();

    if (cacheSettings) takeSheetCaches();

    BVPPointerControlViewModel& m = *_pointerModel;
    // Model changes made by the controller itself go through updateProgrammatically, here and in
    // its other methods, which sets them apart from edits the user makes in a control.
    m.updateProgrammatically([&] {
        m.doubleClickSpeed = float(doubleClickStep);
        m.springLoadingToggle = springLoading;
        m.springLoadingDelay = pointerSpringLoadingPosition(springDelay);
        m.ignoreTrackpadWhenExternalMouse = ignoreTrackpad;
        m.mouseKeysToggle = BVMouseKeysIsEnabled();
        m.mouseScrollEnabled = _shownMouseScrollEnabled;
        m.mouseScrollUseInertia = _shownMouseScrollInertia;
        m.mouseScrollSpeed = float(_shownMouseScrollSpeedStep);
        m.trackpadScrollEnabled = _shownTrackpadScrollEnabled;
        m.trackpadScrollUseInertia = _shownTrackpadScrollInertia;
        m.trackpadScrollSpeed = float(_shownTrackpadScrollSpeedStep);
        m.mouseKeysIgnoreTrackpad = BVMouseKeysIgnoreTrackpadForMouseKeysIsEnabled();
        m.mouseKeysInitialDelay = float(_shownMouseKeysInitialDelayStep);
        m.mouseKeysMaxSpeed = float(_shownMouseKeysMaxSpeedStep);
        m.mouseKeysEnableKeyboardShortcut = BVMouseKeysEnableWithOptionKeyIsEnabled();
        m.altPointerActionsEnableSoundsToggle = BVAlternateMouseButtonsGetPlaySound();
        m.altPointerActionsEnableVisualsToggle = BVAlternateMouseButtonsGetShowVisualFeedback();
        // Under the debug switch the hidden flags are left untouched; otherwise they follow the
        // attached devices on each read.
        if (!BVShowAllPrefPaneUIForDebugging()) {
            m.mouseOptionsButtonHidden = false;
            m.ignoreTrackpadWhenExternalMouseHidden = !offersIgnoreTrackpad();
            m.trackpadOptionsButtonHidden = !offersTrackpadOptions();
            m.mouseScrollEnabledHidden = _mouseScrollRowsHidden;
            m.mouseScrollUseInertiaHidden = _mouseScrollRowsHidden;
        }
        // The stored setting says that visuals are disabled, so it is negated for a switch that
        // says they are shown.
        m.trackpadInactiveRegionShowVisuals = !BVTrackpadInactiveRegionDisableVisuals();
        m.trackpadInactiveRegionEnabled = BVTrackpadInactiveRegionEnabled();
        m.trackpadInactiveRegionLeftPercent = pointerRegionPercent(BVTrackpadEdgeLeft);
        m.trackpadInactiveRegionRightPercent = pointerRegionPercent(BVTrackpadEdgeRight);
        m.trackpadInactiveRegionTopPercent = pointerRegionPercent(BVTrackpadEdgeTop);
        m.trackpadInactiveRegionBottomPercent = pointerRegionPercent(BVTrackpadEdgeBottom);
    });
    validateControls();
}

void BVPPointerControlViewController::takeSheetCaches() {
    // Kept when a sheet opens, with 0 for a missing value. _updateTrackpadDraggingPrefs uses it to
    // decide whether tap to click stays on once dragging is turned off.
    _cachedTrackpadTapBehavior = BVPreferencesPerHostIntegerForKeyWithDefaultValue(BVMachineSettingsTrackpadTapBehaviorKey, 0);
}

// Asks the stored setting and not the model, so the lock on the shortcut follows what other parts
// of the system wrote. readCycle calls this last, after the new values are in the model.
void BVPPointerControlViewController::validateControls() {
    // Rows whose settings management forces lock from those settings; the
    // shortcut may also not change while mouse keys ignore the trackpad.
    const bool shortcutAllowed = !BVMouseKeysIgnoreTrackpadForMouseKeysIsEnabled();
    BVPPointerControlViewModel& m = *_pointerModel;
    m.updateProgrammatically([&] { m.mouseKeysEnableKeyboardShortcutAllowed = shortcutAllowed; });
    _updateSecureTapUI();
    BVPOptionsViewController::validateControls();
}

// MARK: Dragging

void BVPPointerControlViewController::_updateTrackpadDraggingUI() {
    const int tap = BVTrackpadGestures::tapBehavior();
    const bool capable = BVTrackpadGestures::hasCapability(QString::fromLatin1(BVThreeFingerDragCapability));
    const bool threeFinger = BVTrackpadGestures::threeFingerDragEnabled();
    // Stays empty when dragging is off, so the model keeps the last style and turning dragging on
    // again brings that choice back.
    std::optional<std::int64_t> style;
    bool on = true;
    // Three-finger drag counts only where the trackpad has the capability. Otherwise the stored
    // flag is passed over and the tap behaviour decides what is shown.
    if (threeFinger && capable) {
        style = 2;
        _tapToClickMayChange = true;
        _shownTapToClick = tap == BVTrackpadGestures::tapToClick;
    } else if (tap == BVTrackpadGestures::tapDrag || tap == BVTrackpadGestures::tapDragWithLock) {
        style = tap == BVTrackpadGestures::tapDrag ? 0 : 1;
        // Both tap-drag behaviours show tap to click as on and locked, because tap behaviour is
        // one value and cannot also hold a separate tap-to-click choice.
        _tapToClickMayChange = false;
        _shownTapToClick = true;
    } else {
        on = false;
        _tapToClickMayChange = true;
        _shownTapToClick = tap == BVTrackpadGestures::tapToClick;
    }
    BVPPointerControlViewModel& m = *_pointerModel;
    m.updateProgrammatically([&] {
        m.trackpadDraggingEnabled = on;
        m.trackpadDraggingStyleAllowed = on;
        if (style) m.trackpadDraggingStyle = *style;
    });
}

// With dragging on, style 2 turns on three-finger drag and leaves the tap behaviour alone. Style 1
// turns three-finger drag off and stores tap-dragging with lock; other styles store it without
// lock.
void BVPPointerControlViewController::_updateTrackpadDraggingPrefs(bool on, std::int64_t style) {
    // Three-finger drag wins over tap-dragging where the trackpad has it, so
    // choosing a tap-drag style ends it: else the choice would never show.
    if (on && style == 2) BVTrackpadGestures::setThreeFingerDragEnabled(true);
    else if (on) {
        BVTrackpadGestures::setThreeFingerDragEnabled(false);
        BVTrackpadGestures::setTapBehavior(style == 1 ? BVTrackpadGestures::tapDragWithLock
                                                      : BVTrackpadGestures::tapDrag);
    } else {
        // Ending dragging also has to replace the tap-drag behaviour, or it would still read as
        // on. A non-zero value kept from the sheet's opening returns to tap to click, and 0 turns
        // tapping off.
        BVTrackpadGestures::setThreeFingerDragEnabled(false);
        BVTrackpadGestures::setTapBehavior(_cachedTrackpadTapBehavior != 0 ? BVTrackpadGestures::tapToClick
                                                                           : BVTrackpadGestures::tapOff);
    }
}

// Both values are copied before the first write, since a read set off by that write could replace
// them in the model. Afterwards the display is worked out again from the gesture settings, so it
// shows what was really stored.
void BVPPointerControlViewController::_updateTrackpadDraggingPrefsFromUI() {
    const bool on = _pointerModel->trackpadDraggingEnabled;
    const std::int64_t style = _pointerModel->trackpadDraggingStyle;
    _updateTrackpadDraggingPrefs(on, style);
    _updateTrackpadDraggingUI();
}

void BVPPointerControlViewController::_enableTrackpadTapToClick(bool enabled) {
    BVTrackpadGestures::setTapBehavior(enabled ? BVTrackpadGestures::tapToClick : BVTrackpadGestures::tapOff);
    _updateTrackpadDraggingPrefsFromUI();
}

void BVPPointerControlViewController::enableTrackpadDragging(QObject*) {
    writeOfSheet([this] { _updateTrackpadDraggingPrefsFromUI(); });
}

void BVPPointerControlViewController::trackpadDraggingStyle(QObject*) {
    writeOfSheet([this] { _updateTrackpadDraggingPrefsFromUI(); });
}

// MARK: Writing

void BVPPointerControlViewController::adjustDoubleClickSpeed(QObject*) {
    // Rounds to the nearest step, so 3.6 becomes 4, whereas pointerStepIndex would cut it to 3.
    // Values that are not finite or lie outside the table write nothing.
    const float value = _pointerModel->doubleClickSpeed;
    if (!std::isfinite(value)) return;
    const long step = std::lround(value);
    if (step < 0 || step >= kPointerDoubleClickSteps) return;
    const double threshold = kPointerDoubleClickThresholds[step];
    // The threshold goes to two places, the system's double-click threshold and the machine
    // preference, and both get the same number so they agree.
    BVMachineSettingsSetDoubleClickThreshold(threshold);
    BVMachinePreferencesSetDouble(BVMachineSettingsDoubleClickTimeKey, threshold);
}

void BVPPointerControlViewController::enableSpringLoading(QObject*) {
    writeBracketed(_pointerModel->springLoadingToggle, &BVSystemSpringingSetEnabled);
}

void BVPPointerControlViewController::adjustSpringLoadingDelay(QObject*) {
    // Reverses pointerSpringLoadingPosition: position 0.7 gives a delay of 0.3. The result is
    // worked out before the write and captured by value.
    const float delay = 1.0f - _pointerModel->springLoadingDelay.get();
    writeQuietly([delay] { BVSystemSetSpringingDelay(delay); });
}

void BVPPointerControlViewController::ignoreTrackpadWhenExternalMouse(QObject*) {
    writeBracketed(_pointerModel->ignoreTrackpadWhenExternalMouse, &BVIgnoreTrackpadWhenExternalMouseSetEnabled);
}

void BVPPointerControlViewController::mouseKeysEnable(QObject*) {
    writeQuietly([this] {
        BVMouseKeysSetEnabledWithReasonUsingAlert(_pointerModel->mouseKeysToggle, kPointerMouseKeysAlertReason, window());
    });
    // The call above can involve an alert, so the stored state is read back and the switch shows
    // that, whatever the user answered.
    readPreferences(nullptr);
}

// The two wrappers have separate jobs: writeOfSheet records the change for the sheet's Cancel, and
// the inner helper does the write through writeQuietly.
void BVPPointerControlViewController::mouseKeysEnableKeyboardShortcut(QObject*) {
    writeOfSheet([this] { _mouseKeysEnableKeyboardShortcut(_pointerModel->mouseKeysEnableKeyboardShortcut); });
}

void BVPPointerControlViewController::_mouseKeysEnableKeyboardShortcut(bool enabled) {
    writeQuietly([enabled] { BVMouseKeysEnableWithOptionKeySetEnabled(enabled); });
}

void BVPPointerControlViewController::mouseKeysIgnoreTrackpad(QObject*) {
    writeOfSheet([this] { _mouseKeysIgnoreTrackpad(_pointerModel->mouseKeysIgnoreTrackpad); });
}

// Ignoring the built-in trackpad needs the Option-key shortcut: with a
// trackpad there, turning it on stores the shortcut on as well, in the same
// change (so the sheet's Cancel takes back both).
void BVPPointerControlViewController::_mouseKeysIgnoreTrackpad(bool ignore) {
    writeQuietly([ignore] {
        BVMouseKeysIgnoreTrackpadForMouseKeysSetEnabled(ignore);
        // The shortcut is stored only when a trackpad exists, the shortcut is off and its setting
        // is not forced, so a shortcut that is already on gets no needless write.
        if (ignore && BVTrackpadGestures::trackpadType() != 0 && !BVMouseKeysEnableWithOptionKeyIsEnabled() &&
            !BVMouseKeysEnableWithOptionKeyIsEnabledSetting().isForced())
            BVMouseKeysEnableWithOptionKeySetEnabled(true);
    });
    // The model is brought into line at once. While ignoring is on, the shortcut shows as on and
    // locked; when it is turned off, the shortcut shows its stored value and can be changed again.
    const bool shortcut = ignore || BVMouseKeysEnableWithOptionKeyIsEnabled();
    _shownMouseKeysShortcut = shortcut;
    _mouseKeysShortcutMayChange = !ignore;
    BVPPointerControlViewModel& m = *_pointerModel;
    m.updateProgrammatically([&] {
        m.mouseKeysEnableKeyboardShortcut = shortcut;
        m.mouseKeysEnableKeyboardShortcutAllowed = !ignore;
    });
}

void BVPPointerControlViewController::mouseKeysChangeInitialDelay(QObject*) {
    const std::optional<std::int64_t> index = pointerStepIndex(_pointerModel->mouseKeysInitialDelay, kNumMouseKeysInitialDelay);
    if (!index) return;
    writeOfSheet([this, index] {
        BVMouseKeysSetInitialDelay(double(kPointerMouseKeysInitialDelays[*index]));
        _mouseKeysChangeInitialDelay(*index);
    });
}

void BVPPointerControlViewController::_mouseKeysChangeInitialDelay(std::int64_t index) {
    if (index < 0 || index >= kNumMouseKeysInitialDelay) return;
    writeQuietly([index] { BVMouseKeysSetInitialDelay(double(kPointerMouseKeysInitialDelays[index])); });
}

void BVPPointerControlViewController::mouseKeysChangeMaxSpeed(QObject*) {
    // A slider value outside the table gives no index, and then nothing is written or recorded.
    if (std::optional<std::int64_t> index = pointerStepIndex(_pointerModel->mouseKeysMaxSpeed, kNumMouseKeysSpeed))
        writeOfSheet([this, index] { _mouseKeysChangeMaxSpeed(*index); });
}

void BVPPointerControlViewController::_mouseKeysChangeMaxSpeed(std::int64_t index) {
    if (index < 0 || index >= kNumMouseKeysSpeed) return;
    // The table holds floats but the setting takes an int, so a fraction would be dropped here.
    writeQuietly([index] { BVMouseKeysSetMaximumSpeed(int(kPointerMouseKeysSpeeds[index])); });
}

void BVPPointerControlViewController::enableMouseScroll(QObject*) {
    writeOfSheet([this] { writeBracketed(_pointerModel->mouseScrollEnabled, &BVMouseScrollSetEnabled); });
}

void BVPPointerControlViewController::mouseScrollUsingInertia(QObject*) {
    writeOfSheet([this] { writeBracketed(_pointerModel->mouseScrollUseInertia, &BVMouseScrollUsingInertiaSetEnabled); });
}

void BVPPointerControlViewController::enableTrackpadScroll(QObject*) {
    writeOfSheet([this] { writeBracketed(_pointerModel->trackpadScrollEnabled, &BVTrackpadScrollSetEnabled); });
}

void BVPPointerControlViewController::trackpadScrollUsingInertia(QObject*) {
    writeOfSheet(
        [this] { writeBracketed(_pointerModel->trackpadScrollUseInertia, &BVTrackpadScrollUsingInertiaSetEnabled); });
}

void BVPPointerControlViewController::adjustMouseScrollSpeed(QObject*) {
    if (std::optional<std::int64_t> step = pointerStepIndex(_pointerModel->mouseScrollSpeed, kNumMouseScrollWheelSpeedFactors))
        writeOfSheet([this, step] { _adjustMouseScrollSpeed(*step); });
}

void BVPPointerControlViewController::adjustTrackpadScrollSpeed(QObject*) {
    // Trackpad and mouse share one factor table but have their own step counts. This step is
    // checked against the trackpad's count here and against the mouse wheel's count in
    // pointerWriteScrollSpeed, so it must pass both to be stored.
    if (std::optional<std::int64_t> step = pointerStepIndex(_pointerModel->trackpadScrollSpeed, kNumTrackpadScrollSpeedFactors))
        writeOfSheet([this, step] { _adjustTrackpadScrollSpeed(*step); });
}

void BVPPointerControlViewController::_adjustMouseScrollSpeed(std::int64_t step) {
    pointerWriteScrollSpeed(step, BVHIDMouseScrollAccelerationProperty, BVMachineSettingsScrollWheelScalingKey);
}

void BVPPointerControlViewController::_adjustTrackpadScrollSpeed(std::int64_t step) {
    pointerWriteScrollSpeed(step, BVHIDTrackpadScrollAccelerationProperty, BVMachineSettingsTrackpadScrollingKey);
}

void BVPPointerControlViewController::updateTrackpadInactiveRegionEnabled(QObject*) {
    // Not wrapped in writeOfSheet, in keeping with the trackpad key list, so Cancel leaves this
    // change in place. The same holds for the two methods below.
    BVTrackpadInactiveRegionSetEnabled(_pointerModel->trackpadInactiveRegionEnabled);
}

void BVPPointerControlViewController::updateTrackpadInactiveRegionShowVisuals(QObject*) {
    BVTrackpadInactiveRegionSetDisableVisuals(!_pointerModel->trackpadInactiveRegionShowVisuals.get());
}

void BVPPointerControlViewController::updateTrackpadInactiveRegions(QObject*) {
    // The percentages in the array below must follow the order of kPointerRegionEdges, which is
    // left, bottom, right, top, because the loop pairs them by index.
    BVPPointerControlViewModel& m = *_pointerModel;
    // Every percentage is taken before the first write: each write posts the
    // mouse notification, whose read would put the others back.
    const double percents[4] = {m.trackpadInactiveRegionLeftPercent, m.trackpadInactiveRegionBottomPercent,
                                m.trackpadInactiveRegionRightPercent, m.trackpadInactiveRegionTopPercent};
    // An edge whose percentage still shows what is stored is left as stored
    // (× 100 and back need not give the very same double).
    for (int i = 0; i < 4; ++i) {
        const double fraction = percents[i] / 100.0;
        // A stored 0.07 reads back as about 7.000000000000001; with 7 in the model the difference
        // is far below 1e-7 and the edge is skipped. If the user sets 10, the difference is 3 and
        // 0.1 is written.
        if (std::fabs(percents[i] - pointerRegionPercent(kPointerRegionEdges[i])) < 1e-7) continue;
        BVTrackpadInactiveRegionSetValue(kPointerRegionEdges[i], fraction);
    }
    // Reads during the writes may have set the model to a mix of old and new edges, so the four
    // fields are filled from the store again at the end.
    m.updateProgrammatically([&m] {
        m.trackpadInactiveRegionLeftPercent = pointerRegionPercent(BVTrackpadEdgeLeft);
        m.trackpadInactiveRegionRightPercent = pointerRegionPercent(BVTrackpadEdgeRight);
        m.trackpadInactiveRegionTopPercent = pointerRegionPercent(BVTrackpadEdgeTop);
        m.trackpadInactiveRegionBottomPercent = pointerRegionPercent(BVTrackpadEdgeBottom);
    });
}

// MARK: Sheets

void BVPPointerControlViewController::openTrackpadOptions(QObject*) { openOptionsSheet(pointerTrackpadSheetKeys()); }
void BVPPointerControlViewController::openMouseOptions(QObject*) { openOptionsSheet(pointerMouseSheetKeys()); }
void BVPPointerControlViewController::openMouseKeysOptions(QObject*) { openOptionsSheet(pointerMouseKeysSheetKeys()); }

// The read with caching comes first, so the model and the kept copies are current before the
// record is opened for the given keys. The sheet's controls write after this point.
void BVPPointerControlViewController::openOptionsSheet(std::vector<BVSheetTakeBack::Key> keys) {
    _readPreferences(nullptr, true);
    _sheetTakeBack.open(std::move(keys));
}

// A write made outside this wrapper is not recorded, so Cancel would not undo it.
void BVPPointerControlViewController::writeOfSheet(const std::function<void()>& write) { _sheetTakeBack.noting(write); }

// Each Cancel puts back what its sheet wrote, as the key held it before (a
// setting then absent is removed again), never a default; a setting another
// window or program stored since (which the page shows) is theirs and stays.
void BVPPointerControlViewController::putBackSheet() {
    writeQuietly([this] { return _sheetTakeBack.putBack(); });
    // Until this read the model still holds the discarded values.
    readPreferences(nullptr);
}

// One record serves the three sheets, since the keys handed over at opening already say what
// belongs to the sheet being closed.
void BVPPointerControlViewController::dismissMouseOptionsSheetDiscardingChanges() { putBackSheet(); }
void BVPPointerControlViewController::dismissTrackpadOptionsSheetDiscardingChanges() { putBackSheet(); }
void BVPPointerControlViewController::dismissMouseKeysOptionsSheetDiscardingChanges() { putBackSheet(); }

// The controller's own alert goes before a refusal alert when both exist; with neither the result
// is null.
QMessageBox* BVPPointerControlViewController::shownAlert() const { return _alert ? _alert : _refusalAlert; }

// MARK: Classic view

BVPPointerControlClassicView* BVPPointerControlViewController::classicPointerControlView() {
    // The view is made once and then reused, so the signals below are connected a single time.
    if (_classic) return _classic;
    _classic = new BVPPointerControlClassicView;
    BVPPointerControlClassicView& v = *_classic;
    // These lambdas test _classic again when they run, because the view may be gone by then; the
    // handler then gets a null sender.
    connect(v.alternateMouseButtonsOptionsButton, &QPushButton::clicked, this,
            [this] { openAlternateMouseButtonsOptions(_classic ? _classic->alternateMouseButtonsOptionsButton : nullptr); });
    connect(v.configureCameraButton, &QPushButton::clicked, this,
            [this] { alternateMouseButtonsConfigureCamera(_classic ? _classic->configureCameraButton : nullptr); });
    connect(v.alternateMouseButtonsSheetOKButton, &QPushButton::clicked, this,
            [this] { dismissSheet(_classic ? _classic->alternateMouseButtonsSheetOKButton : nullptr); });
    connect(v.alternateMouseButtonsSheetCancelButton, &QPushButton::clicked, this, [this] {
        dismissSheetDiscardingChanges(_classic ? _classic->alternateMouseButtonsSheetCancelButton : nullptr);
    });
    connect(v.alternateMouseButtonsSheet, &QDialog::rejected, this, [this] {
        // Escape: as Cancel, unless a button already ended it.
        if (_alternateMouseButtonsSheetIsShown && _classic)
            dismissSheetDiscardingChanges(_classic->alternateMouseButtonsSheet);
    });
    // The note was last worked out when there was no view to show it, so it is filled in now.
    _updateCameraInUseText();
    return _classic;
}

// The sender decides what is closed: a button in a camera options window ends that window, and
// otherwise the classic sheet is closed if it is showing.
void BVPPointerControlViewController::dismissSheet(QObject* sender) {
    if (BVPCameraOptionsWindowController* camera = cameraOptionsWindowControllerHolding(sender))
        return endCameraOptionsWindow(*camera, false);
    if (!_classic || !_alternateMouseButtonsSheetIsShown) return;
    _alternateMouseButtonsSheetIsShown = false;
    _classic->alternateMouseButtonsSheet->done(QDialog::Accepted);
}

void BVPPointerControlViewController::dismissSheetDiscardingChanges(QObject* sender) {
    if (BVPCameraOptionsWindowController* camera = cameraOptionsWindowControllerHolding(sender))
        return endCameraOptionsWindow(*camera, true);
    if (!_classic || !_alternateMouseButtonsSheetIsShown) return;
    // Cleared before done(), because done(Rejected) emits the rejected signal, whose handler would
    // otherwise call this method again and revert twice.
    _alternateMouseButtonsSheetIsShown = false;
    // The changes are taken back while the sheet is still up, and the sheet closes after that.
    if (_alternateMouseButtonsViewController) _alternateMouseButtonsViewController->revert(this);
    _classic->alternateMouseButtonsSheet->done(QDialog::Rejected);
}

void BVPPointerControlViewController::revealFeatureID(std::uint64_t feature) {
    if (QWidget* shown = loadedView()) {
        // While a window-modal dialog is visible the selected tab stays as it is, so a request
        // from outside does not change the page behind an open sheet. Without a loaded view there
        // is nothing to look through and the tab is set directly.
        for (const QDialog* sheet : shown->window()->findChildren<QDialog*>())
            if (sheet->isVisible() && sheet->windowModality() == Qt::WindowModal) return;
    }
    // Features 1 and 12 select tab 801 and feature 17 selects tab 800; other numbers leave the tab
    // unchanged. The choice also steers helpAnchorForCurrentState, which compares these same
    // strings.
    if (feature == 1 || feature == 12) _selectedTabIdentifier = QStringLiteral("801");
    else if (feature == 17) _selectedTabIdentifier = QStringLiteral("800");
}

QString BVPPointerControlViewController::helpAnchorForCurrentState() const {
    if (_selectedTabIdentifier == QLatin1String("801"))
        return QString::fromLatin1(BVPHelpAnchorAlternatePointerControlMethods);
    if (_selectedTabIdentifier == QLatin1String("800")) return QString::fromLatin1(BVPHelpAnchorPointerControl);
    // With neither tab selected, the base class chooses the help anchor.
    return BVPOptionsViewController::helpAnchorForCurrentState();
}

#include "moc_BVPPointerControlViewController.cpp"
