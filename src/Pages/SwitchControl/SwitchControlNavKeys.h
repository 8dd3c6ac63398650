#pragma once

#include "Framework/NavKeys/NavKey.h"
#include "Framework/NavKeys/SearchTitle.h"

#include <vector>

// Navigation keys of the switch-control page and its two timing sheets.

// Rows of the switch-control page.
BVP_NAV_KEYS(SwitchControlNavKeys,
             switchControlTyping,
             switchControlSwitches,
             switchControlNavigation,
             AX_SWITCH_CONTROL_ENABLE,
             AX_SWITCH_CONTROL_APPEARANCE_TYPE,
             AX_SWITCH_HIDE_AFTER_DELAY,
             AX_SWITCH_HIDE_AFTER_DELAY_AMOUNT,
             AX_SWITCH_CONTROL_PLATFORM_SWITCHING,
             AX_SWITCH_PANEL_EDITOR,
             AX_SWITCH_HOVER_TEXT_TOOLBAR,
             AX_SWITCH_AUTO_SPACING,
             AX_SWITCH_AUTO_CAPITALIZATION,
             AX_KB_PREFS_SWITCH_CONTROL,
             AX_SWITCH_AUTOSCAN,
             AX_SWITCH_RESUME_AUTO_SCANNING,
             AX_SWITCH_MOUSE_CURSOR_EDGE,
             AX_SWITCH_NAV_FEEDBACK,
             AX_SWITCH_SCAN_RESTART,
             AX_SWITCH_CURSOR_SIZE,
             AX_SWITCH_MOUSE_MOVE_STYLE,
             AX_SWITCH_SCAN_CYCLE)

// The switch-timing button and sheet.
BVP_NAV_KEYS(SwitchTimingNavKeys,
             switchTiming,
             AX_SWITCH_TIMING,
             AX_SWITCH_MIN_DURATION,
             AX_SWITCH_COALESCE,
             AX_SWITCH_REPEAT_HOLD)

// The navigation-timing button and sheet.
BVP_NAV_KEYS(NavigationTimingNavKeys,
             navigationTiming,
             AX_NAVIGATION_TIMING,
             AX_SWITCH_CURSOR_SPEED,
             AX_SWITCH_SCAN_SPEED,
             AX_SWITCH_ELEMENT_SPEED,
             AX_SWITCH_FIRST_ITEM_DELAY)

// Search finds the switch-control page by the cases of SwitchControlNavKeys,
// SwitchTimingNavKeys, NavigationTimingNavKeys, each in declaration order, and
// titles each key as SwitchControlNavKeys.cpp lists.
std::vector<AnyNavKey> switchControlSearchKeys();
const std::vector<SearchTitleLine>& switchControlSearchTitles();
