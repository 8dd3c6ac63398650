#pragma once

#include "Platform/Support/BVKeyboardSettingsDomains.h"
#include "Platform/Support/BVSetting.h"

#include <cstdint>

// Switch control's scanning, feedback, pointer and timing settings, in the
// switch settings domain (BVDomainSwitchSettingsDidChangeNotification).
// Durations are seconds; the sweeping speed is a plain number. A stored
// timing is read as it is, also when it is no number: the page clamps what
// it reads (a value that is no number becomes the range's maximum) and
// stores the clamped value back.

// Navigation feedback: 0 nothing, 1 speak, 2 play sounds, 3 both.
using BVSwitchControlNavigationFeedbackValue = std::int64_t;
// Where scanning restarts: 0 the next item, 1 the start of the group, 2 the top.
using BVSwitchControlRestartOptionValue = std::int64_t;
// Cursor size: 1 small, 2 medium, 3 large.
using BVSwitchControlCursorSizeValue = std::int64_t;
// Pointer move style: 101 two-stage sweep, 102 three-stage sweep.
using BVSwitchControlMouseMoveStyleValue = std::int64_t;

BV_SETTING(bool, BVSwitchControlAutoScanEnabled, BVSwitchControlAutoScanSetEnabled, "switchControlAutoScan",
           BVSwitchSettingsDomain, true)
BV_SETTING(bool, BVSwitchControlHideUIEnabled, BVSwitchControlSetHideUIEnabled, "switchControlHideUI",
           BVSwitchSettingsDomain, false)
BV_SETTING(double, BVSwitchControlHideUITimeout, BVSwitchControlSetHideUITimeout, "switchControlHideUITimeout",
           BVSwitchSettingsDomain, 15.0)
BV_SETTING(bool, BVSwitchControlHoverTextToolbarEnabled, BVSwitchControlSetHoverTextToolbarEnabled,
           "switchControlHoverTextToolbar", BVSwitchSettingsDomain, false)
BV_SETTING(BVSwitchControlNavigationFeedbackValue, BVSwitchControlGetNavigationFeedback,
           BVSwitchControlSetNavigationFeedback, "switchControlNavigationFeedback", BVSwitchSettingsDomain, 0)
BV_SETTING(BVSwitchControlRestartOptionValue, BVSwitchControlElementRestartOption,
           BVSwitchControlSetElementRestartOption, "switchControlElementRestartOption", BVSwitchSettingsDomain, 0)
BV_SETTING(bool, BVSwitchControlResumeAutoScanningAfterSelectEnabled,
           BVSwitchControlSetResumeAutoScanningAfterSelectEnabled, "switchControlResumeAutoScanAfterSelect",
           BVSwitchSettingsDomain, false)
BV_SETTING(bool, BVSwitchControlReverseMouseWhenReachingScreenEdgeEnabled,
           BVSwitchControlSetReverseMouseWhenReachingScreenEdgeEnabled, "switchControlReverseMouseAtScreenEdge",
           BVSwitchSettingsDomain, false)
BV_SETTING(BVSwitchControlCursorSizeValue, BVSwitchControlGetCursorSize, BVSwitchControlSetCursorSize,
           "switchControlCursorSize", BVSwitchSettingsDomain, 2)
BV_SETTING(BVSwitchControlMouseMoveStyleValue, BVSwitchControlGetMouseMoveStyle, BVSwitchControlSetMouseMoveStyle,
           "switchControlMouseMoveStyle", BVSwitchSettingsDomain, 101)
BV_SETTING(std::int64_t, BVSwitchControlAutoScanCycleCount, BVSwitchControlAutoScanSetCycleCount,
           "switchControlAutoScanCycles", BVSwitchSettingsDomain, 3)
BV_SETTING(double, BVSwitchControlSweepingCursorSpeed, BVSwitchControlSetSweepingCursorSpeed,
           "switchControlSweepingCursorSpeed", BVSwitchSettingsDomain, 10.0)
BV_SETTING(double, BVSwitchControlAutoScanPanelInterval, BVSwitchControlAutoScanSetPanelInterval,
           "switchControlAutoScanPanelInterval", BVSwitchSettingsDomain, 1.0)
// The element interval's setter keeps the library's historical name.
BV_SETTING(double, BVSwitchControlAutoScanElementInterval, BVSwitchAutoScanSetElementInterval,
           "switchControlAutoScanElementInterval", BVSwitchSettingsDomain, 1.0)
BV_SETTING(double, BVSwitchControlFirstElementDelay, BVSwitchControlFirstElementSetDelay,
           "switchControlFirstElementDelay", BVSwitchSettingsDomain, 0.5)
BV_SETTING(double, BVSwitchControlMinimumPressDuration, BVSwitchControlMinimumPressSetDuration,
           "switchControlMinimumPressDuration", BVSwitchSettingsDomain, 0.0)
BV_SETTING(double, BVSwitchControlCoalescePressesDuration, BVSwitchControlCoalescePressesSetDuration,
           "switchControlCoalescePressesDuration", BVSwitchSettingsDomain, 0.0)
BV_SETTING(double, BVSwitchControlHoldBeforeRepeatDuration, BVSwitchControlSetHoldBeforeRepeatDuration,
           "switchControlHoldBeforeRepeatDuration", BVSwitchSettingsDomain, 1.0)
