/*
 * Implements the mouse and trackpad settings that need checks or a store domain beyond the
 * generated accessors. Edge fractions are ordinary accessibility settings, chosen by edge number.
 * Double-click and trackpad gesture values go through one pair of helpers to the machine settings
 * domain, and scroll speeds go to the HID domain. Each value must be read in the scope it is
 * written in: User for the doubles, Host for gestures and HID properties. What hardware is
 * attached comes from the pointer device profile, not from the store.
 */
#include "Platform/Support/BVMouseSettings.h"

#include "Platform/Log.h"
#include "Platform/PointerDevices.h"
#include "Platform/PreferenceStore.h"
#include "Platform/Services.h"
#include "Platform/Support/BVIOHIDUtilities.h"
#include "Platform/Support/BVTrackpadGestures.h"

#include <algorithm>
#include <cmath>

namespace {

// The settings are function statics, so the returned pointer stays valid between calls. An unknown
// edge gives null, which each caller has to test before use.
const BVSetting<double>* mouseSettingsRegionSetting(int edge) {
    static const BVSetting<double> left{"trackpadInactiveRegionLeft", BVMouseSettingsDomain, 0.0};
    static const BVSetting<double> bottom{"trackpadInactiveRegionBottom", BVMouseSettingsDomain, 0.0};
    static const BVSetting<double> right{"trackpadInactiveRegionRight", BVMouseSettingsDomain, 0.0};
    static const BVSetting<double> top{"trackpadInactiveRegionTop", BVMouseSettingsDomain, 0.0};
    switch (edge) {
    case BVTrackpadEdgeLeft: return &left;
    case BVTrackpadEdgeBottom: return &bottom;
    case BVTrackpadEdgeRight: return &right;
    case BVTrackpadEdgeTop: return &top;
    default: return nullptr;
    }
}

Platform::PreferenceStore& mouseSettingsStore() { return Platform::Services::current().preferences(); }

// Tests the stored type instead of asking QVariant to convert, because a conversion would also
// accept a bool or a text: true would read as 1 and "3" as 3.
bool mouseSettingsIsInteger(const QVariant& v) {
    return v.typeId() == QMetaType::LongLong || v.typeId() == QMetaType::Int || v.typeId() == QMetaType::ULongLong ||
           v.typeId() == QMetaType::UInt;
}

bool mouseSettingsIsNumber(const QVariant& v) {
    return mouseSettingsIsInteger(v) || v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float;
}

// Passes the mouse notification's name with each write, so listeners of the mouse settings domain
// also hear of changes in the machine domain.
void mouseSettingsWriteMachine(const char* key, const QVariant& value, Platform::PreferenceScope scope) {
    mouseSettingsStore().setValue(QString::fromLatin1(BVMachineSettingsDomain), QString::fromLatin1(key), value, scope,
                                  QString::fromLatin1(BVDomainMouseSettingsDidChangeNotification));
}

QVariant mouseSettingsReadMachine(const char* key, Platform::PreferenceScope scope) {
    return mouseSettingsStore().value(QString::fromLatin1(BVMachineSettingsDomain), QString::fromLatin1(key), scope);
}

constexpr char kMouseSettingsHIDDomain[] = "com.orvelle.hidSystem";
// 0.1838 × 65536: the scroll speed the HID system starts with.
constexpr qint32 kMouseSettingsHIDDefaultAcceleration = 12045;

} // namespace

void BVMouseKeysSetEnabledWithReasonUsingAlert(bool enabled, int reason, QWidget* window) {
    (void)window;
    BVLOG_DEBUG() << "Mouse keys " << (enabled ? "on" : "off") << " for reason " << reason;
    BVMouseKeysSetEnabled(enabled);
}

bool BVTouchMouseSettingIsForced(const char* key) {
    return mouseSettingsStore().isForced(QString::fromLatin1(BVTouchMouseDriverDomain), QString::fromLatin1(key));
}

bool BVMouseIsTouchMouseAttached() { return Platform::PointerDevices::current().profile().touchMouseAttached; }

bool BVTrackpadInactiveRegionIsForced(int edge) {
    const BVSetting<double>* setting = mouseSettingsRegionSetting(edge);
    return setting && setting->isForced();
}

double BVTrackpadInactiveRegionValue(int edge) {
    const BVSetting<double>* setting = mouseSettingsRegionSetting(edge);
    if (!setting) {
        BVLOG_ERROR() << "Unknown trackpad edge " << edge;
        return 0.0;
    }
    // No bounds are applied on reading; the 0–1 range is kept by BVTrackpadInactiveRegionSetValue.
    return setting->get();
}

void BVTrackpadInactiveRegionSetValue(int edge, double fraction) {
    const BVSetting<double>* setting = mouseSettingsRegionSetting(edge);
    if (!setting) {
        BVLOG_ERROR() << "Unknown trackpad edge " << edge;
        return;
    }
    // NaN is tested first because its comparisons are all false, so std::clamp would hand it back
    // unchanged. Otherwise 1.4 stores 1 and -0.2 stores 0.
    setting->set(std::isnan(fraction) ? 0.0 : std::clamp(fraction, 0.0, 1.0));
}

double BVMachineSettingsDoubleClickThreshold() {
    const QVariant stored = mouseSettingsReadMachine(BVMachineSettingsDoubleClickThresholdKey, Platform::PreferenceScope::User);
    // A value of another type counts as unset: a stored text "0.3" reads as 0.5, not 0.3.
    return mouseSettingsIsNumber(stored) ? stored.toDouble() : 0.5;
}

void BVMachineSettingsSetDoubleClickThreshold(double seconds) {
    mouseSettingsWriteMachine(BVMachineSettingsDoubleClickThresholdKey, seconds, Platform::PreferenceScope::User);
}

// Unlike the double-click threshold, this has no built-in default; the empty result leaves the
// choice to the caller.
std::optional<double> BVMachinePreferencesDouble(const char* key) {
    const QVariant stored = mouseSettingsReadMachine(key, Platform::PreferenceScope::User);
    if (!mouseSettingsIsNumber(stored)) return std::nullopt;
    return stored.toDouble();
}

// The value is stored as given, so any range a key needs has to be applied by the caller.
void BVMachinePreferencesSetDouble(const char* key, double value) {
    mouseSettingsWriteMachine(key, value, Platform::PreferenceScope::User);
}

bool BVMachineSettingIsForced(const char* key) {
    return mouseSettingsStore().isForced(QString::fromLatin1(BVMachineSettingsDomain), QString::fromLatin1(key));
}

// Asks about the HID domain, so forcing a machine settings key of the same name has no effect on
// this answer.
bool BVHIDPropertyIsForced(const char* property) {
    return mouseSettingsStore().isForced(QString::fromLatin1(kMouseSettingsHIDDomain), QString::fromLatin1(property));
}

qint64 BVPreferencesPerHostIntegerForKeyWithDefaultValue(const char* key, qint64 defaultValue) {
    const QVariant stored = mouseSettingsReadMachine(key, Platform::PreferenceScope::Host);
    // A stored 2.0 is a double and gives the default, not 2.
    return mouseSettingsIsInteger(stored) ? stored.toLongLong() : defaultValue;
}

// An absent property is not an error: it reads as the HID system's starting speed, 12045. The
// result is empty only when reads fail or the stored value is not an integer, and then error is
// filled if the caller passed one. On success error is left untouched, so callers should test the
// result and not the text.
std::optional<qint32> BVIOHIDUtilities::getNumberValueForProperty(const QString& property, QString* error) {
    if (Platform::PointerDevices::current().hidReadsFail()) {
        if (error) *error = QStringLiteral("The HID system could not be read");
        return std::nullopt;
    }
    const QVariant stored =
        mouseSettingsStore().value(QString::fromLatin1(kMouseSettingsHIDDomain), property, Platform::PreferenceScope::Host);
    if (!stored.isValid()) return kMouseSettingsHIDDefaultAcceleration;
    if (!mouseSettingsIsInteger(stored)) {
        if (error) *error = QStringLiteral("HID property %1 is not a number").arg(property);
        return std::nullopt;
    }
    return qint32(stored.toLongLong());
}

bool BVIOHIDUtilities::setNumberValueForProperty(qint32 value, const QString& property, QString* error) {
    // The failure test comes first, and && then skips the store, so a failing HID system leaves
    // the old value in place. The number is widened to qlonglong, a type that
    // mouseSettingsIsInteger accepts when it is read back. No notification name is passed, unlike
    // in the machine settings writes.
    const bool written = !Platform::PointerDevices::current().hidWritesFail() &&
                         mouseSettingsStore().setValue(QString::fromLatin1(kMouseSettingsHIDDomain), property,
                                                       QVariant::fromValue<qlonglong>(value),
                                                       Platform::PreferenceScope::Host);
    if (!written && error) *error = QStringLiteral("The HID system could not be written");
    return written;
}

// An absent or non-integer value becomes 0 and goes through the same range check as a stored one.
// The check is made on 64 bits, before narrowing to int, so a huge value reads as tapOff and
// cannot be cut down to one that looks valid.
int BVTrackpadGestures::tapBehavior() {
    const qint64 stored = BVPreferencesPerHostIntegerForKeyWithDefaultValue(BVMachineSettingsTrackpadTapBehaviorKey, 0);
    if (stored < tapOff || stored > tapDragWithLock) {
        BVLOG_ERROR() << "Unknown tap behaviour " << stored;
        return tapOff;
    }
    return int(stored);
}

// An unknown behaviour is refused, not replaced by tapOff: the stored value stays as it was and no
// change is posted.
void BVTrackpadGestures::setTapBehavior(int behavior) {
    if (behavior < tapOff || behavior > tapDragWithLock) {
        BVLOG_ERROR() << "Refused tap behaviour " << behavior;
        return;
    }
    // Uses the Host scope because tapBehavior() reads there; a value written for the User scope
    // would not be looked up.
    mouseSettingsWriteMachine(BVMachineSettingsTrackpadTapBehaviorKey, QVariant::fromValue<qlonglong>(behavior),
                              Platform::PreferenceScope::Host);
}

bool BVTrackpadGestures::threeFingerDragEnabled() {
    const QVariant stored = mouseSettingsReadMachine(BVMachineSettingsThreeFingerDragKey, Platform::PreferenceScope::Host);
    // Only a real bool counts, so a stored integer 1 reads as off.
    return stored.typeId() == QMetaType::Bool && stored.toBool();
}

void BVTrackpadGestures::setThreeFingerDragEnabled(bool enabled) {
    mouseSettingsWriteMachine(BVMachineSettingsThreeFingerDragKey, enabled, Platform::PreferenceScope::Host);
}

// Answers for the three-finger drag capability alone; another name gives false. A trackpad type of
// 0 also gives false, even when the profile marks the drag as capable.
bool BVTrackpadGestures::hasCapability(const QString& capability) {
    const Platform::PointerDeviceProfile& profile = Platform::PointerDevices::current().profile();
    return capability == QLatin1String(BVThreeFingerDragCapability) && profile.trackpadType != 0 &&
           profile.threeFingerDragCapable;
}

unsigned BVTrackpadGestures::trackpadType() { return Platform::PointerDevices::current().profile().trackpadType; }
