#pragma once

#include "Platform/KeyNames.h"
#include "Platform/Support/BVSetting.h"

#include <QLoggingCategory>
#include <cstdint>

// Zoom settings of the support library (the near-look settings domain). The
// settings object BVZoomSettings reaches the same keys.

// The focus-movement speed slider runs over these speeds; a speed is this
// maximum less the stored focus-movement delay (seconds).
inline constexpr double kZoomMovementSpeedSliderMinimum = 0.05;
inline constexpr double kZoomMovementSpeedSliderMaximum = 0.5;

// The device capability of a system that does not keep the zoomed image on
// one display itself, but leaves it to the user's setting.
inline constexpr const char* kBVZoomDisableSpanDeskByUserCapability = "ZoomDisableSpanDeskByUser";

enum BVZoomMode : int { BVZoomModeFullScreen = 0, BVZoomModePictureInPicture = 1, BVZoomModeSplitScreen = 2 };
// How the zoomed image follows the pointer.
enum BVPanMode : int { BVPanModeContinuous = 0, BVPanModeEdge = 1, BVPanModeCentered = 2 };
enum BVFocusFollowMode : int { BVFocusFollowModeNever = 0, BVFocusFollowModeAlways = 1, BVFocusFollowModeWhenTyping = 2 };
// Where the focused item sits in the zoomed image.
enum BVFocusActivationZone : int {
    BVFocusActivationZoneOffCenter = 0,
    BVFocusActivationZoneOnEdge = 1,
    BVFocusActivationZoneNearEdge = 2,
};
enum BVFocusMovement : int { BVFocusMovementToCenter = 0, BVFocusMovementJustEnough = 1 };
enum BVZoomMonitorSelectionTrackpadGesture : int {
    BVZoomMonitorSelectionTrackpadGestureOff = 0,
    BVZoomMonitorSelectionTrackpadGestureThreeFingers = 1,
    BVZoomMonitorSelectionTrackpadGestureFourFingers = 2,
    BVZoomMonitorSelectionTrackpadGestureFiveFingers = 3,
};

// A display as the window server names it; 0 means any display.
using BVDisplayID = std::uint32_t;

// Modifier-key flags of scroll-gesture zoom.
inline constexpr std::uint32_t BVModifierShift = Platform::KeyFlags::Shift;
inline constexpr std::uint32_t BVModifierControl = Platform::KeyFlags::Control;
inline constexpr std::uint32_t BVModifierOption = Platform::KeyFlags::Option;
inline constexpr std::uint32_t BVModifierCommand = Platform::KeyFlags::Command;

BV_SETTING(bool, BVZoomIsEnabled, BVZoomSetEnabled, "zoomEnabled", BVNearLookSettingsDomain, false)
// The display zoom is limited to (0: any display).
BV_SETTING(BVDisplayID, BVZoomDisplayID, BVZoomSetDisplayID, "zoomDisplayID", BVNearLookSettingsDomain, 0)

// Zoom is on and limited to one display.
inline bool BVZoomDisplayIsEnabled() { return BVZoomIsEnabled() && BVZoomDisplayID() != 0; }

// Log handle of zoom.
const QLoggingCategory& BVZoomLog();
