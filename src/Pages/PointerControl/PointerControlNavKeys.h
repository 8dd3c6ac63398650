#pragma once

#include "Framework/NavKeys/NavKey.h"
#include "Framework/NavKeys/SearchTitle.h"

#include <vector>

// Navigation keys of the pointer-control page and its five option sheets.

// Rows of the pointer-control page.
BVP_NAV_KEYS(PointerControlNavKeys,
             mouseAndTrackpad,
             alternateControlMethods,
             AX_MOUSE_DOUBLE_CLICK_SPEED,
             AX_SPRING_LOADING,
             AX_SPRING_LOADING_DELAY,
             AX_IGNORE_TRACKPAD,
             AX_MOUSE_KEYS,
             AX_ALT_MOUSE_BUTTONS,
             AX_HEAD_MOUSE)

// The mouse options button and sheet.
BVP_NAV_KEYS(MouseOptionsNavKeys,
             mouseOptions,
             AX_MOUSE_OPTIONS,
             AX_MOUSE_SCROLL,
             AX_MOUSE_SCROLL_BEHAVIOR,
             AX_MOUSE_SCROLL_SPEED)

// The trackpad options button and sheet.
BVP_NAV_KEYS(TrackpadOptionsNavKeys,
             trackpadOptions,
             AX_TRACKPAD_OPTIONS,
             AX_TRACKPAD_SCROLL,
             AX_TRACKPAD_SCROLL_BEHAVIOR,
             AX_TRACKPAD_SCROLL_SPEED,
             AX_TRACKPAD_DRAGGING,
             AX_TRACKPAD_DRAGGING_BEHAVIOR,
             AX_TRACKPAD_DEAD_REGION_ENABLED,
             AX_TRACKPAD_DEAD_REGION_SHOW_VISUALS,
             AX_TRACKPAD_DEAD_REGION_TOP,
             AX_TRACKPAD_DEAD_REGION_BOTTOM,
             AX_TRACKPAD_DEAD_REGION_LEFT,
             AX_TRACKPAD_DEAD_REGION_RIGHT)

// The mouse-keys options sheet.
BVP_NAV_KEYS(MouseKeysOptionsNavKeys,
             mouseKeysOptions,
             AX_MOUSE_KEYS_SHORTCUT,
             AX_MOUSE_KEYS_IGNORE_TRACKPAD,
             AX_MOUSE_KEYS_DELAY,
             AX_MOUSE_KEYS_SPEED)

// The alternate pointer actions sheet.
BVP_NAV_KEYS(AlternatePointerActionsOptionsNavKeys,
             alternatePointerActionsOptions,
             AX_ALT_MOUSE_ENABLE_SOUNDS,
             AX_ALT_MOUSE_ENABLE_VISUALS,
             AX_CONFIGURE_CAMERA)

// The head pointer options sheet.
BVP_NAV_KEYS(HeadPointerOptionsNavKeys,
             headPointerOptions,
             AX_HEAD_MOUSE_MODE,
             AX_HEAD_MOUSE_SENSITIVITY,
             AX_HEAD_MOUSE_TOLERANCE,
             AX_HEAD_MOUSE_PAUSE_RESUME,
             AX_HEAD_MOUSE_RECALIBRATE,
             AX_HEAD_MOUSE_BUTTON)

// Search finds the pointer-control page by the cases of PointerControlNavKeys,
// MouseOptionsNavKeys, TrackpadOptionsNavKeys, MouseKeysOptionsNavKeys,
// AlternatePointerActionsOptionsNavKeys, HeadPointerOptionsNavKeys, each in
// declaration order, and titles each key as PointerControlNavKeys.cpp lists.
std::vector<AnyNavKey> pointerControlSearchKeys();
const std::vector<SearchTitleLine>& pointerControlSearchTitles();
