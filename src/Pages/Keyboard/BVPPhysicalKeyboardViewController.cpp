#include "Pages/Keyboard/BVPPhysicalKeyboardViewController.h"

#include "Framework/BVPHelpAnchors.h"
#include "Platform/NotificationCenter.h"
#include "Platform/PreferenceStore.h"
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

// What a setting's key holds in the file now: invalid when nothing is stored.
template <class T>
QVariant physicalKeyboardStored(const BVSetting<T>& setting) {
    return Platform::Services::current().preferences().storedValue(QString::fromLatin1(BVPreferencesDomain),
                                                                   QString::fromLatin1(setting.key));
}

// Puts back what the key held (removes it when it held nothing); a forced
// key is refused, as any write of it.
template <class T>
bool physicalKeyboardPutBack(const BVSetting<T>& setting, const QVariant& stored) {
    return BVSettingStore::update(setting.key, setting.domain, [&stored](const QVariant&) { return stored; });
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
        if (self) self->_readPreferences(false);
    });
}

void BVPPhysicalKeyboardViewController::_readPreferences(bool cacheSettings) {
    ++_reads;
    _readStickyKeysPreferences(cacheSettings);
    _readSlowKeysPreferences(cacheSettings);
    BVPPhysicalKeyboardViewModel& m = *_modelObject;
    m.updateProgrammatically([&] {
        m.stickyKeysToggleAllowed = !BVSwitchControlIsEnabled() && !BVVirtualKeyboardIsEnabled();
        m.stickyKeysToggle = BVStickyKeysIsEnabled();
        m.slowKeysToggle = BVSlowKeysIsEnabled();
    });
}

void BVPPhysicalKeyboardViewController::_readStickyKeysPreferences(bool cache) {
    BVPPhysicalKeyboardViewModel& m = *_modelObject;
    m.updateProgrammatically([&] {
        m.stickyKeysEnableKeyboardShortcut = BVStickyKeysEnableWithShiftKeyIsEnabled();
        m.stickyKeysBeepOnModifier = BVStickyKeysPlaySoundForModifierIsEnabled();
        m.stickyKeysSelectDisplayLocation = BVStickyKeysScreenLocation();
        m.stickyKeysDisplayOnScreen = BVStickyKeysDisplayModifierIsEnabled();
    });
    if (!cache) return;
    _cachedStickyKeysEnableKeyboardShortcut = m.stickyKeysEnableKeyboardShortcut.get();
    _cachedStickyKeysBeepOnModifier = m.stickyKeysBeepOnModifier.get();
    _cachedStickyKeysDisplayOnScreen = m.stickyKeysDisplayOnScreen.get();
    _cachedStickyKeysDisplayLocation = std::int8_t(m.stickyKeysSelectDisplayLocation.get());
    _storedStickyKeys = {physicalKeyboardStored(BVStickyKeysEnableWithShiftKeyIsEnabledSetting()),
                         physicalKeyboardStored(BVStickyKeysPlaySoundForModifierIsEnabledSetting()),
                         physicalKeyboardStored(BVStickyKeysDisplayModifierIsEnabledSetting()),
                         physicalKeyboardStored(BVStickyKeysScreenLocationSetting())};
}

void BVPPhysicalKeyboardViewController::_readSlowKeysPreferences(bool cache) {
    BVPPhysicalKeyboardViewModel& m = *_modelObject;
    m.updateProgrammatically([&] {
        m.slowKeysEnableClickSounds = BVSlowKeysPlaySoundForKeyIsEnabled();
        // The delay in force, also one outside 1–500 ms (0 while slow keys
        // are off, or what management forces): the slider puts its handle at
        // the nearer end and reads and shows the delay itself; the stored
        // delay stays until it moves.
        m.slowKeysChangeAcceptanceDelay = double(BVSlowKeysDelayInterval());
    });
    if (!cache) return;
    _cachedSlowKeysEnableClickSounds = m.slowKeysEnableClickSounds.get();
    _cachedSlowKeysAcceptanceDelayIntegerValue = std::int64_t(std::trunc(m.slowKeysChangeAcceptanceDelay.get()));
    _storedSlowKeysEnableClickSounds = physicalKeyboardStored(BVSlowKeysPlaySoundForKeyIsEnabledSetting());
    _storedSlowKeysDelay = physicalKeyboardStored(BVSlowKeysDelayIntervalSetting());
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
    _sheetChanges |= kStickyShortcutChanged;
    writeQuietly([this] {
        return BVStickyKeysEnableWithShiftKeyIsEnabledSetting().set(_modelObject->stickyKeysEnableKeyboardShortcut.get());
    });
}

void BVPPhysicalKeyboardViewController::stickyKeysBeepOnModifier() {
    _sheetChanges |= kStickyBeepChanged;
    writeQuietly([this] {
        return BVStickyKeysPlaySoundForModifierIsEnabledSetting().set(_modelObject->stickyKeysBeepOnModifier.get());
    });
}

void BVPPhysicalKeyboardViewController::stickyKeysDisplayOnScreen() {
    _sheetChanges |= kStickyDisplayChanged;
    writeQuietly([this] {
        return BVStickyKeysDisplayModifierIsEnabledSetting().set(_modelObject->stickyKeysDisplayOnScreen.get());
    });
}

void BVPPhysicalKeyboardViewController::stickyKeysSelectDisplayLocation() {
    _sheetChanges |= kStickyLocationChanged;
    writeQuietly(
        [this] { return BVStickyKeysScreenLocationSetting().set(_modelObject->stickyKeysSelectDisplayLocation.get()); });
}

void BVPPhysicalKeyboardViewController::slowKeysEnableClickSounds() {
    _sheetChanges |= kSlowSoundsChanged;
    writeQuietly(
        [this] { return BVSlowKeysPlaySoundForKeyIsEnabledSetting().set(_modelObject->slowKeysEnableClickSounds.get()); });
}

void BVPPhysicalKeyboardViewController::slowKeysChangeAcceptanceDelay() {
    _sheetChanges |= kSlowDelayChanged;
    writeQuietly([this] {
        return BVSlowKeysDelayIntervalSetting().set(
            slowKeysDelayToStore(_modelObject->slowKeysChangeAcceptanceDelay.get()));
    });
}

void BVPPhysicalKeyboardViewController::pressStickyKeysOptions() {
    _readStickyKeysPreferences(true);
    _sheetChanges = 0;
}

void BVPPhysicalKeyboardViewController::pressSlowKeysOptions() {
    _readSlowKeysPreferences(true);
    _sheetChanges = 0;
}

// Cancel puts back what the files held when the sheet opened, for each
// option the sheet itself changed (another window's change meanwhile, which
// the sheet shows, stays): a value as it was stored (also one out of range),
// a key that held nothing removed again. Then the model shows what is stored.
void BVPPhysicalKeyboardViewController::dismissStickyKeysSheetDiscardingChanges() {
    const BVPPhysicalKeyboardViewModel& m = *_modelObject;
    const unsigned changed = std::exchange(_sheetChanges, 0);
    const bool shortcut = (changed & kStickyShortcutChanged) &&
                          m.stickyKeysEnableKeyboardShortcut.get() != _cachedStickyKeysEnableKeyboardShortcut;
    const bool beep = (changed & kStickyBeepChanged) && m.stickyKeysBeepOnModifier.get() != _cachedStickyKeysBeepOnModifier;
    const bool display =
        (changed & kStickyDisplayChanged) && m.stickyKeysDisplayOnScreen.get() != _cachedStickyKeysDisplayOnScreen;
    const bool location = (changed & kStickyLocationChanged) &&
                          m.stickyKeysSelectDisplayLocation.get() != BVStickyKeysLocation(_cachedStickyKeysDisplayLocation);
    putBack([&] {
        bool kept = true;
        if (shortcut) kept = physicalKeyboardPutBack(BVStickyKeysEnableWithShiftKeyIsEnabledSetting(), _storedStickyKeys[0]) && kept;
        if (beep) kept = physicalKeyboardPutBack(BVStickyKeysPlaySoundForModifierIsEnabledSetting(), _storedStickyKeys[1]) && kept;
        if (display) kept = physicalKeyboardPutBack(BVStickyKeysDisplayModifierIsEnabledSetting(), _storedStickyKeys[2]) && kept;
        if (location) kept = physicalKeyboardPutBack(BVStickyKeysScreenLocationSetting(), _storedStickyKeys[3]) && kept;
        return kept;
    });
    _readStickyKeysPreferences(false);
}

void BVPPhysicalKeyboardViewController::dismissSlowKeysSheetDiscardingChanges() {
    const BVPPhysicalKeyboardViewModel& m = *_modelObject;
    const unsigned changed = std::exchange(_sheetChanges, 0);
    const bool sounds = (changed & kSlowSoundsChanged) && m.slowKeysEnableClickSounds.get() != _cachedSlowKeysEnableClickSounds;
    const bool delay = (changed & kSlowDelayChanged) && std::int64_t(std::trunc(m.slowKeysChangeAcceptanceDelay.get())) !=
                                                           _cachedSlowKeysAcceptanceDelayIntegerValue;
    putBack([&] {
        bool kept = true;
        if (sounds) kept = physicalKeyboardPutBack(BVSlowKeysPlaySoundForKeyIsEnabledSetting(), _storedSlowKeysEnableClickSounds) && kept;
        if (delay) kept = physicalKeyboardPutBack(BVSlowKeysDelayIntervalSetting(), _storedSlowKeysDelay) && kept;
        return kept;
    });
    _readSlowKeysPreferences(false);
}

void BVPPhysicalKeyboardViewController::putBack(const std::function<bool()>& writes) {
    // What is put back goes in one write, with one notice.
    writeQuietly([&writes] {
        Platform::PreferenceStore::WriteGroup group(Platform::Services::current().preferences());
        const bool kept = writes();
        return group.commit().isEmpty() && kept;
    });
}

#include "moc_BVPPhysicalKeyboardViewController.cpp"
