#pragma once

#include "Platform/Support/BVSetting.h"
#include "Platform/Support/BVSettingsDomain.h"

#include <cstdint>

// Motion settings: reduce motion (interface appearance), and the settings
// library's autoplay of animated images, non-blinking cursor and motion cues.
// Reduce motion posts on the distributed centre; the settings library's keys
// post system-wide, one notification per setting.

inline constexpr char BVDomainReduceMotionStatusDidChangeNotification[] =
    "com.orvelle.brivel.reduceMotionStatusDidChange";
inline constexpr BVSettingsDomain BVReduceMotionSettingsDomain{BVDomainReduceMotionStatusDidChangeNotification};

inline constexpr char BVSettingsAnimatedImagesDidChangeNotification[] =
    "com.orvelle.brivel.settings.animatedImagesDidChange";
inline constexpr BVSettingsDomain BVAnimatedImagesSettingsDomain{BVSettingsAnimatedImagesDidChangeNotification,
                                                                 BVSettingsCenter::systemWide};

inline constexpr char BVSettingsNonBlinkingCursorDidChangeNotification[] =
    "com.orvelle.brivel.settings.nonBlinkingCursorDidChange";
inline constexpr BVSettingsDomain BVNonBlinkingCursorSettingsDomain{BVSettingsNonBlinkingCursorDidChangeNotification,
                                                                    BVSettingsCenter::systemWide};

inline constexpr char BVSettingsMotionCuesDidChangeNotification[] = "com.orvelle.brivel.settings.motionCuesDidChange";
inline constexpr BVSettingsDomain BVMotionCuesSettingsDomain{BVSettingsMotionCuesDidChangeNotification,
                                                             BVSettingsCenter::systemWide};

// Motion-cue modes as stored: on and off.
using BVMotionCuesMode = std::int32_t;
inline constexpr BVMotionCuesMode kBVMotionCuesModeOn = 1;
inline constexpr BVMotionCuesMode kBVMotionCuesModeOff = 2;

// Motion-cue pattern: 0 default, 1 dynamic.
using BVMotionCuesStyle = std::int32_t;
// Motion-cue tint: 0 grayscale, 1 red, 2 orange, 3 yellow, 4 green, 5 blue, 6 purple.
using BVMotionCuesTint = std::int32_t;

BV_SETTING(bool, BVReduceMotionEnabled, BVSetReduceMotionEnabled, "reduceMotion", BVReduceMotionSettingsDomain, false)

BV_SETTING(bool, BVSettingsAnimatedImagesEnabled, BVSettingsSetAnimatedImagesEnabled, "animatedImagesAutoplay",
           BVAnimatedImagesSettingsDomain, true)
BV_SETTING(bool, BVSettingsPrefersNonBlinkingCursorIndicator, BVSettingsSetPrefersNonBlinkingCursorIndicator,
           "prefersNonBlinkingCursorIndicator", BVNonBlinkingCursorSettingsDomain, false)

BV_SETTING(BVMotionCuesMode, BVSettingsMotionCuesMode, BVSettingsSetMotionCuesModeSetting, "motionCuesMode",
           BVMotionCuesSettingsDomain, kBVMotionCuesModeOff)
BV_SETTING(BVMotionCuesStyle, BVSettingsMotionCuesStyle, BVSettingsSetMotionCuesStyle, "motionCuesStyle",
           BVMotionCuesSettingsDomain, 0)
BV_SETTING(BVMotionCuesTint, BVSettingsMotionCuesTintColor, BVSettingsSetMotionCuesTintColor, "motionCuesTintColor",
           BVMotionCuesSettingsDomain, 0)
BV_SETTING(bool, BVSettingsMotionCuesIncreasedSizeEnabled, BVSettingsSetMotionCuesIncreasedSizeEnabled,
           "motionCuesIncreasedSize", BVMotionCuesSettingsDomain, false)
BV_SETTING(bool, BVSettingsMotionCuesIncreasedDensityEnabled, BVSettingsSetMotionCuesIncreasedDensityEnabled,
           "motionCuesIncreasedDensity", BVMotionCuesSettingsDomain, false)

// Motion cues are on: the stored mode is the on mode.
inline bool BVSettingsMotionCuesEnabled() { return BVSettingsMotionCuesMode() == kBVMotionCuesModeOn; }

// Stores a mode. The banner flag (a notice when cues turn on) is recorded
// only; nothing here shows one.
void BVSettingsSetMotionCuesMode(BVMotionCuesMode mode, bool showBanner);
// The banner flag of the last BVSettingsSetMotionCuesMode call; for tests.
bool BVSettingsMotionCuesLastBannerFlag();

// The machine supports motion cues (device capability "MotionCues").
bool BVMotionCuesIsSupported();
