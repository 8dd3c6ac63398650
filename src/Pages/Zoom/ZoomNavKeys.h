#pragma once

#include "Framework/NavKeys/NavKey.h"
#include "Framework/NavKeys/SearchTitle.h"

#include <vector>

// Navigation keys of the zoom page: its rows, the advanced-options sheet and
// the display choice.

// Rows of the zoom page.
BVP_NAV_KEYS(ZoomNavKeys,
             AX_ZOOM_ENABLE_HOTKEYS,
             AX_ZOOM_TRACKPAD,
             AX_ZOOM_ENABLE_GESTURE,
             AX_ZOOM_GESTURE_FIELD,
             AX_ZOOM_STYLE_POPUP,
             AX_ZOOM_ADJUST_SIZE,
             AX_GLOW_RAIL_ZOOM_ENABLE)

// The zoom advanced-options sheet and the button that opens it.
BVP_NAV_KEYS(AdvancedNavKeys,
             zoomAdvancedOptions,
             AX_ZOOM_ADVANCED,
             zoomAppearance,
             zoomControls,
             zoomFollowFocus,
             zoomHotkeyConfig,
             zoomTempModifiersConfig,
             AX_ZOOM_MOVE,
             AX_ZOOM_RESTORE,
             AX_ZOOM_INVERT,
             AX_ZOOM_SMOOTH,
             AX_ZOOM_FLASH,
             AX_ZOOM_DISABLE_SPAN_DESK,
             AX_ZOOM_KEEP_STATIONARY,
             AX_ZOOM_INDIVIDUAL_DISPLAYS,
             AX_ZOOM_SCREEN_SHARE,
             AX_ZOOM_TEMP_TOGGLE,
             AX_ZOOM_TEMP_DETACH,
             AX_ZOOM_TOGGLE_FS_AND_PIP,
             AX_ZOOM_RESIZE_SHORTCUTS,
             AX_ZOOM_RAPID,
             AX_ZOOM_MAX_FACTOR,
             AX_ZOOM_MIN_FACTOR,
             AX_ZOOM_FOLLOW_FOCUS_MODE,
             AX_ZOOM_FOLLOW_FOCUS_ACTIVATION,
             AX_ZOOM_FOCUS_MOVEMENT,
             AX_ZOOM_FOCUS_MOVEMENT_DELAY,
             AX_ZOOM_MONITOR_SELECTION,
             AX_ZOOM_MONITOR_SELECTION_TRACKPAD,
             AX_ZOOM_FREEZE_PANNING,
             AX_ZOOM_RESTORE_SHORTCUT)

// The display choice of full-screen zoom: the choice as a whole, the page's
// button and the sheet's picker.
BVP_NAV_KEYS(ChooseDisplayNavKeys, chooseZoomDisplay, AX_ZOOM_CHOOSE_DISPLAY, AX_ZOOM_DISPLAY_SELECTION)

// Search finds the zoom page by the cases of ZoomNavKeys, AdvancedNavKeys,
// ChooseDisplayNavKeys, each in declaration order, and titles each key as
// ZoomNavKeys.cpp lists.
std::vector<AnyNavKey> zoomSearchKeys();
const std::vector<SearchTitleLine>& zoomSearchTitles();
