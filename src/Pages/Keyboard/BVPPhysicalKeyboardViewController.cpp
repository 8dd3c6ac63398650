#include "Pages/Keyboard/BVPPhysicalKeyboardViewController.h"

#include "Framework/BVPHelpAnchors.h"
#include "Platform/NotificationCenter.h"
#include "Platform/Scheduler.h"
#include "Platform/Services.h"
#include "Platform/Support/BVAssistiveControl.h"
#include "Platform/Support/BVPreferences.h"
#include "Platform/Support/BVVirtualKeyboard.h"

#include <QPointer>
#include <algorithm>
#include <cmath>

namespace {
constexpr int kPhysicalKeyboardReadDelayMs = 300;
// Slow keys accept a key held for 1 to 500 ms: while they are on, a delay
// of 0 would make them accept nothing.
constexpr std::int64_t kSlowKeysMinimumDelay = 1;
constexpr std::int64_t kSlowKeysMaximumDelay = 500;

std::int64_t slowKeysDelayToStore(double modelDelay) {
    const double truncated = std::trunc(std::isfinite(modelDelay) ? modelDelay : 0.0);
    return std::clamp<std::int64_t>(std::int64_t(std::clamp(truncated, -1e9, 1e9)), kSlowKeysMinimumDelay,
                                    kSlowKeysMaximumDelay);
}
} // namespace

BVPPhysicalKeyboardViewController::BVPPhysicalKeyboardViewController(QObject* parent)
    : BVPOptionsViewController(parent) {
    setNotificationOfInterest(QString::fromLatin1(BVDomainKeyboardSettingsDidChangeNotification));
    _modelObject = std::make_unique<BVPPhysicalKeyboardViewModel>();
    _modelObject->setDelegate(this);
    readPreferences(nullptr);
    _switchObserver = Platform::Services::current().distributedCenter().observe(
        QString::fromLatin1(BVDomainSwitchSettingsDidChangeNotification),
        [this](const Platform::Notification&) { readPreferences(nullptr); });
}

BVPPhysicalKeyboardViewController::~BVPPhysicalKeyboardViewController() = default;

QString BVPPhysicalKeyboardViewController::helpAnchorForCurrentState() const {
    return QString::fromLatin1(BVPHelpAnchorKeyboard);
}

void BVPPhysicalKeyboardViewController::readPreferences(QObject* sender) {
    BVPOptionsViewController::readPreferences(sender);
    QPointer<BVPPhysicalKeyboardViewController> self(this);
    Platform::Scheduler::main().postAfter(kPhysicalKeyboardReadDelayMs, [self] {
        if (self) self->_readPreferences();
    });
}

void BVPPhysicalKeyboardViewController::_readPreferences() {
    ++_reads;
    _readStickyKeysPreferences();
    _readSlowKeysPreferences();
    BVPPhysicalKeyboardViewModel& m = *_modelObject;
    m.updateProgrammatically([&] {
        m.stickyKeysToggleAllowed = !BVSwitchControlIsEnabled() && !BVVirtualKeyboardIsEnabled();
        m.stickyKeysToggle = BVStickyKeysIsEnabled();
        m.slowKeysToggle = BVSlowKeysIsEnabled();
    });
}

void BVPPhysicalKeyboardViewController::_readStickyKeysPreferences() {
    BVPPhysicalKeyboardViewModel& m = *_modelObject;
    m.updateProgrammatically([&] {
        m.stickyKeysEnableKeyboardShortcut = BVStickyKeysEnableWithShiftKeyIsEnabled();
        m.stickyKeysBeepOnModifier = BVStickyKeysPlaySoundForModifierIsEnabled();
        m.stickyKeysSelectDisplayLocation = BVStickyKeysScreenLocation();
        m.stickyKeysDisplayOnScreen = BVStickyKeysDisplayModifierIsEnabled();
    });
}

void BVPPhysicalKeyboardViewController::_readSlowKeysPreferences() {
    BVPPhysicalKeyboardViewModel& m = *_modelObject;
    m.updateProgrammatically([&] {
        m.slowKeysEnableClickSounds = BVSlowKeysPlaySoundForKeyIsEnabled();
        // The delay in force, also one outside 1–500 ms (0 while slow keys
        // are off, or what management forces): the slider puts its handle at
        // the nearer end and reads and shows the delay itself; the stored
        // delay stays until it moves.
        m.slowKeysChangeAcceptanceDelay = double(BVSlowKeysDelayInterval());
    });
}

void BVPPhysicalKeyboardViewController::enableStickyKeys() {
    const bool on = _modelObject->stickyKeysToggle.get();
    writeQuietly([on] { return BVStickyKeysIsEnabledSetting().set(on); });
}

void BVPPhysicalKeyboardViewController::enableSlowKeys() {
    const bool on = _modelObject->slowKeysToggle.get();
    // Off stores no delay (0); on stores the model's delay within its range.
    // A delay management forces stays as it is forced.
    const std::int64_t delay = on ? slowKeysDelayToStore(_modelObject->slowKeysChangeAcceptanceDelay.get()) : 0;
    writeQuietly([on, delay] {
        const bool written = BVSlowKeysIsEnabledSetting().set(on);
        if (BVSlowKeysDelayIntervalSetting().isForced()) return written;
        return BVSlowKeysDelayIntervalSetting().set(delay) && written;
    });
}

void BVPPhysicalKeyboardViewController::stickyKeysEnableKeyboardShortcut() {
    writeOption([this] {
        return BVStickyKeysEnableWithShiftKeyIsEnabledSetting().set(_modelObject->stickyKeysEnableKeyboardShortcut.get());
    });
}

void BVPPhysicalKeyboardViewController::stickyKeysBeepOnModifier() {
    writeOption([this] {
        return BVStickyKeysPlaySoundForModifierIsEnabledSetting().set(_modelObject->stickyKeysBeepOnModifier.get());
    });
}

void BVPPhysicalKeyboardViewController::stickyKeysDisplayOnScreen() {
    writeOption([this] {
        return BVStickyKeysDisplayModifierIsEnabledSetting().set(_modelObject->stickyKeysDisplayOnScreen.get());
    });
}

void BVPPhysicalKeyboardViewController::stickyKeysSelectDisplayLocation() {
    writeOption(
        [this] { return BVStickyKeysScreenLocationSetting().set(_modelObject->stickyKeysSelectDisplayLocation.get()); });
}

void BVPPhysicalKeyboardViewController::slowKeysEnableClickSounds() {
    writeOption(
        [this] { return BVSlowKeysPlaySoundForKeyIsEnabledSetting().set(_modelObject->slowKeysEnableClickSounds.get()); });
}

void BVPPhysicalKeyboardViewController::slowKeysChangeAcceptanceDelay() {
    writeOption([this] {
        return BVSlowKeysDelayIntervalSetting().set(
            slowKeysDelayToStore(_modelObject->slowKeysChangeAcceptanceDelay.get()));
    });
}

void BVPPhysicalKeyboardViewController::writeOption(const std::function<bool()>& write) {
    _sheetTakeBack.noting([this, &write] { writeQuietly(write); });
}

// Each sheet's options in the order its Cancel sends them back.
void BVPPhysicalKeyboardViewController::pressStickyKeysOptions() {
    _readStickyKeysPreferences();
    _sheetTakeBack.open({BVSheetTakeBack::setting(BVStickyKeysEnableWithShiftKeyIsEnabledSetting()),
                         BVSheetTakeBack::setting(BVStickyKeysPlaySoundForModifierIsEnabledSetting()),
                         BVSheetTakeBack::setting(BVStickyKeysDisplayModifierIsEnabledSetting()),
                         BVSheetTakeBack::setting(BVStickyKeysScreenLocationSetting())});
}

void BVPPhysicalKeyboardViewController::pressSlowKeysOptions() {
    _readSlowKeysPreferences();
    _sheetTakeBack.open({BVSheetTakeBack::setting(BVSlowKeysPlaySoundForKeyIsEnabledSetting()),
                         BVSheetTakeBack::setting(BVSlowKeysDelayIntervalSetting())});
}

// Cancel puts back what the sheet itself wrote (a value as it was stored,
// also one out of range; a key that held nothing removed again), in one
// write; an option another window changed since stays. Then the model shows
// what is stored.
void BVPPhysicalKeyboardViewController::dismissStickyKeysSheetDiscardingChanges() {
    putBack();
    _readStickyKeysPreferences();
}

void BVPPhysicalKeyboardViewController::dismissSlowKeysSheetDiscardingChanges() {
    putBack();
    _readSlowKeysPreferences();
}

void BVPPhysicalKeyboardViewController::putBack() {
    writeQuietly([this] { return _sheetTakeBack.putBack(); });
}

#include "moc_BVPPhysicalKeyboardViewController.cpp"
