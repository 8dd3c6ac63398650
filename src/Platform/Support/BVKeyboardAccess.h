#pragma once

#include "Platform/Support/BVKeyboardSettingsDomains.h"

#include <QColor>
#include <optional>

// Full keyboard access: the focus ring moved with the keyboard, its look and
// its auto-hide delay.

inline constexpr char BVKeyboardAccessEnabledKey[] = "fullKeyboardAccess";
inline constexpr char BVKeyboardAccessFocusRingTimeoutEnabledKey[] = "fullKeyboardAccessFocusRingTimeoutEnabled";
inline constexpr char BVKeyboardAccessFocusRingTimeoutKey[] = "fullKeyboardAccessFocusRingTimeout";
inline constexpr char BVKeyboardAccessLargeFocusRingKey[] = "fullKeyboardAccessLargeFocusRing";
inline constexpr char BVKeyboardAccessFocusRingHighContrastKey[] = "fullKeyboardAccessFocusRingHighContrast";
inline constexpr char BVKeyboardAccessFocusRingColorKey[] = "fullKeyboardAccessFocusRingColor";

BV_SETTING(bool, BVKeyboardAccessIsEnabled, BVKeyboardAccessSetEnabled, BVKeyboardAccessEnabledKey,
           BVKeyboardAccessSettingsDomain, false)
BV_SETTING(bool, BVKeyboardAccessIsFocusRingTimeoutEnabled, BVKeyboardAccessSetFocusRingTimeoutEnabled,
           BVKeyboardAccessFocusRingTimeoutEnabledKey, BVKeyboardAccessSettingsDomain, false)
// Seconds before an unused focus ring hides.
BV_REAL_SETTING(BVKeyboardAccessFocusRingTimeout, BVKeyboardAccessSetFocusRingTimeout,
                BVKeyboardAccessFocusRingTimeoutKey, BVKeyboardAccessSettingsDomain, 15.0)
BV_SETTING(bool, BVKeyboardAccessIsLargeFocusRingEnabled, BVKeyboardAccessSetLargeFocusRingEnabled,
           BVKeyboardAccessLargeFocusRingKey, BVKeyboardAccessSettingsDomain, false)
BV_SETTING(bool, BVKeyboardAccessIsFocusRingHighContrastEnabled, BVKeyboardAccessSetFocusRingHighContrastEnabled,
           BVKeyboardAccessFocusRingHighContrastKey, BVKeyboardAccessSettingsDomain, false)

// The focus-ring colour; none is the default colour. Stored through the colour
// codec (the empty dictionary for none); a dictionary that does not decode
// reads as none.
std::optional<QColor> BVKeyboardAccessFocusRingColor();
void BVKeyboardAccessSetFocusRingColor(const std::optional<QColor>& color);
