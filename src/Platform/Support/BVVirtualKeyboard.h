#pragma once

#include "Platform/Support/BVKeyboardSettingsDomains.h"
#include "Platform/Support/BVVirtualKeyboardAction.h"

#include <QString>
#include <cstdint>

// The on-screen accessibility keyboard: on or off, hiding when idle, sounds,
// mouse handling, hot corners and its panel theme.

// When a key is accepted: 0 on mouse down, 1 on mouse up.
using BVVirtualKeyboardMouseOption = std::int32_t;
// Hot corners: 0 bottom left, 1 bottom right, 2 top left, 3 top right.
using BVVirtualKeyboardCorner = std::int32_t;
inline constexpr BVVirtualKeyboardCorner kBVVirtualKeyboardCornerBottomLeft = 0;
inline constexpr BVVirtualKeyboardCorner kBVVirtualKeyboardCornerBottomRight = 1;
inline constexpr BVVirtualKeyboardCorner kBVVirtualKeyboardCornerTopLeft = 2;
inline constexpr BVVirtualKeyboardCorner kBVVirtualKeyboardCornerTopRight = 3;

inline constexpr char BVVirtualKeyboardEnabledKey[] = "virtualKeyboardEnabled";
inline constexpr char BVVirtualKeyboardThemeKey[] = "virtualKeyboardTheme";

BV_SETTING(bool, BVVirtualKeyboardIsEnabled, BVVirtualKeyboardSetEnabledSetting, BVVirtualKeyboardEnabledKey,
           BVVirtualKeyboardSettingsDomain, false)
BV_SETTING(bool, BVVirtualKeyboardHideUIEnabled, BVVirtualKeyboardSetHideUIEnabled, "virtualKeyboardHideUI",
           BVVirtualKeyboardSettingsDomain, true)
// Seconds of idleness before the panel fades.
BV_REAL_SETTING(BVVirtualKeyboardHideUITimeout, BVVirtualKeyboardSetHideUITimeout, "virtualKeyboardHideUITimeout",
                BVVirtualKeyboardSettingsDomain, 30.0)
// How transparent the faded panel is, 0 to 1.
BV_REAL_SETTING(BVVirtualKeyboardHideUITransparencyLevel, BVVirtualKeyboardSetHideUITransparencyLevel,
                "virtualKeyboardHideUITransparency", BVVirtualKeyboardSettingsDomain, 0.5)
BV_SETTING(bool, BVVirtualKeyboardPlaySounds, BVVirtualKeyboardSetPlaySounds, "virtualKeyboardPlaySounds",
           BVVirtualKeyboardSettingsDomain, true)
BV_SETTING(BVVirtualKeyboardMouseOption, BVVirtualKeyboardGetMouseOption, BVVirtualKeyboardSetMouseOption,
           "virtualKeyboardMouseOption", BVVirtualKeyboardSettingsDomain, 0)
BV_SETTING(bool, BVVirtualKeyboardUseRightClick, BVVirtualKeyboardSetUseRightClick, "virtualKeyboardUseRightClick",
           BVVirtualKeyboardSettingsDomain, false)
// The panel theme's string value; empty: the default theme.
BV_SETTING(QString, BVVirtualKeyboardCopyTheme, BVVirtualKeyboardSetTheme, BVVirtualKeyboardThemeKey,
           BVVirtualKeyboardSettingsDomain, QString())

// The action of a hot corner; a corner outside 0 to 3 reads as none and
// writes nothing.
BVVirtualKeyboardAction BVVirtualKeyboardCornerActionType(BVVirtualKeyboardCorner corner);
void BVVirtualKeyboardSetCornerActionType(BVVirtualKeyboardAction action, BVVirtualKeyboardCorner corner);
// True while management forces the corner's action.
bool BVVirtualKeyboardCornerActionIsForced(BVVirtualKeyboardCorner corner);

// Turns the keyboard on or off and dwell with it (dwellEnabled). The last two
// flags are the service's own; they are recorded only.
void BVVirtualKeyboardSetEnabled(bool enabled, bool dwellEnabled, bool flag3, bool flag4);

// Starts or stops the keyboard's processes as the settings ask. No such
// processes run here: the call is recorded only.
void BVVirtualKeyboardStartStopProcessesAsNeeded(bool flag1, bool flag2);

// What the two recording calls above were last given, per installed services;
// for tests.
struct BVVirtualKeyboardCallRecord {
    int setEnabledCalls = 0;
    bool lastFlag3 = false;
    bool lastFlag4 = false;
    int startStopCalls = 0;
};
BVVirtualKeyboardCallRecord BVVirtualKeyboardCalls();
