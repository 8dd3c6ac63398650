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
}

void BVPPhysicalKeyboardViewController::_readSlowKeysPreferences(bool cache) {
    BVPPhysicalKeyboardViewModel& m = *_modelObject;
    m.updateProgrammatically([&] {
        m.slowKeysEnableClickSounds = BVSlowKeysPlaySoundForKeyIsEnabled();
        m.slowKeysChangeAcceptanceDelay = double(BVSlowKeysDelayInterval());
    });
    if (!cache) return;
    _cachedSlowKeysEnableClickSounds = m.slowKeysEnableClickSounds.get();
    _cachedSlowKeysAcceptanceDelayIntegerValue = std::int64_t(std::trunc(m.slowKeysChangeAcceptanceDelay.get()));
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
    writeQuietly([this] {
        return BVStickyKeysEnableWithShiftKeyIsEnabledSetting().set(_modelObject->stickyKeysEnableKeyboardShortcut.get());
    });
}

void BVPPhysicalKeyboardViewController::stickyKeysBeepOnModifier() {
    writeQuietly([this] {
        return BVStickyKeysPlaySoundForModifierIsEnabledSetting().set(_modelObject->stickyKeysBeepOnModifier.get());
    });
}

void BVPPhysicalKeyboardViewController::stickyKeysDisplayOnScreen() {
    writeQuietly([this] {
        return BVStickyKeysDisplayModifierIsEnabledSetting().set(_modelObject->stickyKeysDisplayOnScreen.get());
    });
}

void BVPPhysicalKeyboardViewController::stickyKeysSelectDisplayLocation() {
    writeQuietly(
        [this] { return BVStickyKeysScreenLocationSetting().set(_modelObject->stickyKeysSelectDisplayLocation.get()); });
}

void BVPPhysicalKeyboardViewController::slowKeysEnableClickSounds() {
    writeQuietly(
        [this] { return BVSlowKeysPlaySoundForKeyIsEnabledSetting().set(_modelObject->slowKeysEnableClickSounds.get()); });
}

void BVPPhysicalKeyboardViewController::slowKeysChangeAcceptanceDelay() {
    writeQuietly([this] {
        return BVSlowKeysDelayIntervalSetting().set(
            slowKeysDelayToStore(_modelObject->slowKeysChangeAcceptanceDelay.get()));
    });
}

void BVPPhysicalKeyboardViewController::pressStickyKeysOptions() { _readStickyKeysPreferences(true); }

void BVPPhysicalKeyboardViewController::pressSlowKeysOptions() { _readSlowKeysPreferences(true); }

void BVPPhysicalKeyboardViewController::dismissStickyKeysSheetDiscardingChanges() {
    // What is put back goes in one write, with one notice.
    Platform::PreferenceStore::WriteGroup writes(Platform::Services::current().preferences());
    BVPPhysicalKeyboardViewModel& m = *_modelObject;
    const auto restore = [&m](auto& field, auto cached, void (BVPPhysicalKeyboardViewController::*write)(),
                              BVPPhysicalKeyboardViewController* self) {
        if (field.get() == cached) return;
        m.updateProgrammatically([&] { field = cached; });
        (self->*write)();
    };
    restore(m.stickyKeysEnableKeyboardShortcut, _cachedStickyKeysEnableKeyboardShortcut,
            &BVPPhysicalKeyboardViewController::stickyKeysEnableKeyboardShortcut, this);
    restore(m.stickyKeysBeepOnModifier, _cachedStickyKeysBeepOnModifier,
            &BVPPhysicalKeyboardViewController::stickyKeysBeepOnModifier, this);
    restore(m.stickyKeysDisplayOnScreen, _cachedStickyKeysDisplayOnScreen,
            &BVPPhysicalKeyboardViewController::stickyKeysDisplayOnScreen, this);
    restore(m.stickyKeysSelectDisplayLocation, BVStickyKeysLocation(_cachedStickyKeysDisplayLocation),
            &BVPPhysicalKeyboardViewController::stickyKeysSelectDisplayLocation, this);
    writeQuietly([&writes] { return writes.commit().isEmpty(); });
}

void BVPPhysicalKeyboardViewController::dismissSlowKeysSheetDiscardingChanges() {
    // What is put back goes in one write, with one notice.
    Platform::PreferenceStore::WriteGroup writes(Platform::Services::current().preferences());
    BVPPhysicalKeyboardViewModel& m = *_modelObject;
    if (m.slowKeysEnableClickSounds.get() != _cachedSlowKeysEnableClickSounds) {
        m.updateProgrammatically([&] { m.slowKeysEnableClickSounds = _cachedSlowKeysEnableClickSounds; });
        slowKeysEnableClickSounds();
    }
    if (std::int64_t(std::trunc(m.slowKeysChangeAcceptanceDelay.get())) != _cachedSlowKeysAcceptanceDelayIntegerValue) {
        m.updateProgrammatically(
            [&] { m.slowKeysChangeAcceptanceDelay = double(_cachedSlowKeysAcceptanceDelayIntegerValue); });
        slowKeysChangeAcceptanceDelay();
    }
    writeQuietly([&writes] { return writes.commit().isEmpty(); });
}
