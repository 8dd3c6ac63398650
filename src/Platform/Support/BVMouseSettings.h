#pragma once

#include "Platform/Support/BVDisplaySettings.h"
#include "Platform/Support/BVSetting.h"

#include <QString>
#include <QWidget>
#include <optional>

// Mouse, trackpad and mouse-keys settings of the accessibility domain. Every
// one belongs to the mouse settings domain: a change posts
// BVDomainMouseSettingsDidChangeNotification on the distributed centre.

// Keys whose forced values lock their rows.
inline constexpr char BVMouseKeysEnabledKey[] = "mouseDriver";
inline constexpr char BVMouseKeysEnableWithOptionKeyKey[] = "mouseDriverOptionToggle";
inline constexpr char BVMouseKeysIgnoreTrackpadKey[] = "mouseDriverIgnoreTrackpad";
inline constexpr char BVMouseKeysInitialDelayKey[] = "mouseDriverInitialDelay";
inline constexpr char BVMouseKeysMaximumSpeedKey[] = "mouseDriverMaxSpeed";
// The machine-settings key for ignoring the built-in trackpad while a mouse
// or wireless trackpad is present.
inline constexpr char BVMachineSettingsIgnoreTrackpadKey[] = "USBMouseStopsTrackpad";

BV_SETTING(bool, BVSystemSpringingEnabled, BVSystemSpringingSetEnabled, "springingEnabled", BVMouseSettingsDomain,
           true)
// Seconds before a folder springs open, 0–1.
BV_SETTING(float, BVSystemGetSpringingDelay, BVSystemSetSpringingDelay, "springingDelay", BVMouseSettingsDomain, 0.5f)
BV_SETTING(bool, BVIgnoreTrackpadWhenExternalMouseEnabled, BVIgnoreTrackpadWhenExternalMouseSetEnabled,
           BVMachineSettingsIgnoreTrackpadKey, BVMouseSettingsDomain, false)

BV_SETTING(bool, BVMouseKeysIsEnabled, BVMouseKeysSetEnabled, BVMouseKeysEnabledKey, BVMouseSettingsDomain, false)
BV_SETTING(bool, BVMouseKeysEnableWithOptionKeyIsEnabled, BVMouseKeysEnableWithOptionKeySetEnabled,
           BVMouseKeysEnableWithOptionKeyKey, BVMouseSettingsDomain, false)
BV_SETTING(bool, BVMouseKeysIgnoreTrackpadForMouseKeysIsEnabled, BVMouseKeysIgnoreTrackpadForMouseKeysSetEnabled,
           BVMouseKeysIgnoreTrackpadKey, BVMouseSettingsDomain, false)
// Seconds before a held key starts moving the pointer.
BV_SETTING(double, BVMouseKeysInitialDelay, BVMouseKeysSetInitialDelay, BVMouseKeysInitialDelayKey,
           BVMouseSettingsDomain, 0.5)
BV_SETTING(int, BVMouseKeysMaximumSpeed, BVMouseKeysSetMaximumSpeed, BVMouseKeysMaximumSpeedKey, BVMouseSettingsDomain,
           8)

// Mouse keys on or off for a reason (11: the pointer-control page); the
// window is where an alert would show. Nothing here needs one: the setting
// is written and the reason logged.
void BVMouseKeysSetEnabledWithReasonUsingAlert(bool enabled, int reason, QWidget* window);

// Scrolling of a touch mouse.
BV_SETTING(bool, BVMouseScrollEnabled, BVMouseScrollSetEnabled, "mouseScrollEnabled", BVMouseSettingsDomain, true)
BV_SETTING(bool, BVMouseScrollUsingInertiaEnabled, BVMouseScrollUsingInertiaSetEnabled, "mouseScrollInertia",
           BVMouseSettingsDomain, true)
// Touch-mouse settings that management may force in the touch-mouse driver's domain.
inline constexpr char BVTouchMouseDriverDomain[] = "com.orvelle.driver.OrvelleBluetoothMultitouch.mouse";
bool BVTouchMouseSettingIsForced(const char* key);
// Whether a touch mouse is attached (the device profile, Platform/PointerDevices.h).
bool BVMouseIsTouchMouseAttached();

BV_SETTING(bool, BVTrackpadScrollEnabled, BVTrackpadScrollSetEnabled, "trackpadScrollEnabled", BVMouseSettingsDomain,
           true)
BV_SETTING(bool, BVTrackpadScrollUsingInertiaEnabled, BVTrackpadScrollUsingInertiaSetEnabled, "trackpadScrollInertia",
           BVMouseSettingsDomain, true)

// Inactive regions along the trackpad's edges, each a fraction 0–1 of the
// trackpad.
enum BVTrackpadEdge : int {
    BVTrackpadEdgeLeft = 0,
    BVTrackpadEdgeBottom = 1,
    BVTrackpadEdgeRight = 2,
    BVTrackpadEdgeTop = 3,
};
BV_SETTING(bool, BVTrackpadInactiveRegionEnabled, BVTrackpadInactiveRegionSetEnabled, "trackpadInactiveRegionEnabled",
           BVMouseSettingsDomain, false)
BV_SETTING(bool, BVTrackpadInactiveRegionDisableVisuals, BVTrackpadInactiveRegionSetDisableVisuals,
           "trackpadInactiveRegionDisableVisuals", BVMouseSettingsDomain, false)
// The stored fraction of an edge; 0 for an unknown edge (logged).
double BVTrackpadInactiveRegionValue(int edge);
// Stores the fraction, kept within 0–1 (not a number stores 0); an unknown
// edge stores nothing (logged).
void BVTrackpadInactiveRegionSetValue(int edge, double fraction);
// True while management forces the edge's fraction (false for an unknown edge).
bool BVTrackpadInactiveRegionIsForced(int edge);

// The machine settings: double-click threshold, the machine preference
// doubles and the per-host tap behaviour, in their own store domain. Writes
// post BVDomainMouseSettingsDidChangeNotification.
inline constexpr char BVMachineSettingsDomain[] = "com.orvelle.machineSettings";
inline constexpr char BVMachineSettingsDoubleClickThresholdKey[] = "doubleClickThreshold";
inline constexpr char BVMachineSettingsDoubleClickTimeKey[] = "com.orvelle.mouse.doubleClickTime";
inline constexpr char BVMachineSettingsScrollWheelScalingKey[] = "com.orvelle.scrollwheel.scaling";
inline constexpr char BVMachineSettingsTrackpadScrollingKey[] = "com.orvelle.trackpad.scrolling";
inline constexpr char BVMachineSettingsTrackpadTapBehaviorKey[] = "com.orvelle.trackpad.tapBehavior";
inline constexpr char BVMachineSettingsThreeFingerDragKey[] = "com.orvelle.trackpad.threeFingerDrag";

// Seconds between the clicks of a double click (0.5 until set).
double BVMachineSettingsDoubleClickThreshold();
void BVMachineSettingsSetDoubleClickThreshold(double seconds);
// The machine preference manager's doubles; none when absent or not a number.
std::optional<double> BVMachinePreferencesDouble(const char* key);
void BVMachinePreferencesSetDouble(const char* key, double value);
// True while management forces the machine setting key.
bool BVMachineSettingIsForced(const char* key);
// True while management forces the HID system's property (a scroll speed).
bool BVHIDPropertyIsForced(const char* property);
// An integer of the machine settings for this host; the default when absent
// or not an integer.
qint64 BVPreferencesPerHostIntegerForKeyWithDefaultValue(const char* key, qint64 defaultValue);
