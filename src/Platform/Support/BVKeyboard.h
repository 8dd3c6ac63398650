#pragma once

#include "Platform/Support/BVKeyboardSettingsDomains.h"

#include <cstdint>

// Sticky keys and slow keys: the physical-keyboard settings domain.

// Where sticky keys show the held modifiers: 0 top right, 1 top left,
// 2 bottom right, 3 bottom left.
using BVStickyKeysLocation = std::int32_t;

inline constexpr char BVStickyKeysEnabledKey[] = "stickyKeys";
inline constexpr char BVSlowKeysEnabledKey[] = "slowKeys";
inline constexpr char BVStickyKeysEnableWithShiftKeyKey[] = "stickyKeysShiftToggles";
inline constexpr char BVStickyKeysPlaySoundForModifierKey[] = "stickyKeysBeepOnModifier";
inline constexpr char BVStickyKeysDisplayModifiersKey[] = "stickyKeysDisplayModifiers";
inline constexpr char BVStickyKeysScreenLocationKey[] = "stickyKeysScreenLocation";
inline constexpr char BVSlowKeysPlaySoundForKeyKey[] = "slowKeysBeepOnKey";
inline constexpr char BVSlowKeysDelayIntervalKey[] = "slowKeysDelay";

BV_SETTING(bool, BVStickyKeysIsEnabled, BVStickyKeysSetEnabled, BVStickyKeysEnabledKey, BVKeyboardSettingsDomain, false)
BV_SETTING(bool, BVSlowKeysIsEnabled, BVSlowKeysSetEnabled, BVSlowKeysEnabledKey, BVKeyboardSettingsDomain, false)
BV_SETTING(bool, BVStickyKeysEnableWithShiftKeyIsEnabled, BVStickyKeysEnableWithShiftKeySetEnabled,
           BVStickyKeysEnableWithShiftKeyKey, BVKeyboardSettingsDomain, true)
BV_SETTING(bool, BVStickyKeysPlaySoundForModifierIsEnabled, BVStickyKeysPlaySoundForModifierSetEnabled,
           BVStickyKeysPlaySoundForModifierKey, BVKeyboardSettingsDomain, true)
BV_SETTING(bool, BVStickyKeysDisplayModifierIsEnabled, BVStickyKeysDisplayModifierSetEnabled,
           BVStickyKeysDisplayModifiersKey, BVKeyboardSettingsDomain, true)
// The setter keeps its historical spelling: callers know it by that name.
BV_SETTING(BVStickyKeysLocation, BVStickyKeysScreenLocation, BVStickyKeysSetScreenLoctaion,
           BVStickyKeysScreenLocationKey, BVKeyboardSettingsDomain, 0)
BV_SETTING(bool, BVSlowKeysPlaySoundForKeyIsEnabled, BVSlowKeysPlaySoundForKeySetEnabled, BVSlowKeysPlaySoundForKeyKey,
           BVKeyboardSettingsDomain, true)
// How long a key must be held before slow keys accept it, in milliseconds.
BV_SETTING(std::int64_t, BVSlowKeysDelayInterval, BVSlowKeysSetDelayInterval, BVSlowKeysDelayIntervalKey,
           BVKeyboardSettingsDomain, 250)
