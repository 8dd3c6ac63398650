#pragma once

#include "Framework/NavKeys/NavKey.h"
#include "Framework/NavKeys/SearchTitle.h"

#include <vector>

// Navigation keys of the keyboard page: its own rows and the options of full
// keyboard access, sticky keys, slow keys and the on-screen keyboard. All raw
// values of the five enumerations are distinct.

// Rows of the keyboard page itself.
BVP_NAV_KEYS(KeyboardNavKeys,
             navigation,
             hardware,
             viewer,
             AX_FKA_ENABLE_CHECKBOX,
             AX_KB_PREFS,
             AX_STICKY_KEYS,
             AX_SLOW_KEYS,
             AX_VIRTUAL_KEYBOARD,
             AX_VIRTUAL_KEYBOARD_PANEL_EDITOR)

// The full-keyboard-access options.
BVP_NAV_KEYS(KeyboardAccessNavKeys,
             fullKeyboardAccessOptions,
             AX_FKA_HIGH_CONTRAST_CHECKBOX,
             AX_FKA_AUTO_HIDE_TEXT_FIELD,
             AX_FKA_AUTO_HIDE_CHECKBOX,
             AX_FKA_INCREASE_SIZE_CHECKBOX,
             AX_FKA_COLOR_POP_UP,
             AX_FKA_AUTO_HIDE_STEPPER,
             AX_FKA_COMMANDS_RESTORE_DEFAULTS)

// The sticky-keys options sheet.
BVP_NAV_KEYS(StickyKeysNavKeys,
             stickyKeysOptions,
             AX_STICKY_KEYS_SHORTCUT,
             AX_STICKY_KEYS_BEEP,
             AX_STICKY_KEYS_DISPLAY,
             AX_STICKY_KEYS_DISPLAY_LOCATION)

// The slow-keys options sheet.
BVP_NAV_KEYS(SlowKeysNavKeys, slowKeysOptions, AX_SLOW_KEYS_SOUND, AX_SLOW_KEYS_DELAY)

// The on-screen keyboard options.
BVP_NAV_KEYS(VirtualKeyboardNavKeys,
             virtualKeyboardOptions,
             virtualKeyboardGeneral,
             virtualKeyboardHotCorners,
             virtualKeyboardDwell,
             AX_KB_AUTO_CAPITALIZATION,
             AX_OPEN_PREF_KB,
             AX_KB_AUTO_SPACING,
             AX_KB_HIDE,
             AX_KB_HIDE_DELAY,
             AX_KB_HIDE_STEPPER,
             AX_KB_HIDE_TRANSPARENCY,
             AX_KB_APPEARANCE_TYPE,
             AX_KB_USE_CLICK_SOUNDS,
             AX_KB_KEY_ACCEPTED_MOUSE,
             AX_KB_RIGHT_CLICK,
             AX_HOT_CORNER_BOTTOM_LEFT,
             AX_HOT_CORNER_BOTTOM_RIGHT,
             AX_HOT_CORNER_TOP_LEFT,
             AX_HOT_CORNER_TOP_RIGHT,
             AX_HOT_CORNER_MOVE_HOME_PANEL,
             AX_DWELL_IN_MENU_EXTRA,
             AX_DWELL_IN_PANELS,
             AX_HOME_PANEL_DWELL_ACTIONS,
             AX_MENUBAR_DWELL_ACTIONS,
             AX_DWELL_PROGRESS_INDICATOR,
             AX_DWELL_CURSOR_COLOR,
             AX_DWELL_ZOOM,
             AX_DWELL_ZOOM_WAIT,
             AX_DWELL_ZOOM_WAIT_STEPPER,
             AX_DWELL_ACTION,
             AX_DWELL_WAIT_TIME,
             AX_DWELL_WAIT_TIME_STEPPER,
             AX_DWELL_WAIT_TIME_HOME,
             AX_DWELL_WAIT_TIME_HOME_STEPPER,
             AX_DWELL_TOLERANCE,
             AX_DWELL_TOLERANCE_STEPPER,
             AX_DWELL_AUTO_REVERT,
             AX_DWELL_RETRIGGER_TOLERANCE,
             AX_DWELL_RETRIGGER_TOLERANCE_STEPPER)

// Search finds the keyboard page by the cases of KeyboardNavKeys,
// KeyboardAccessNavKeys, StickyKeysNavKeys, SlowKeysNavKeys,
// VirtualKeyboardNavKeys, each in declaration order, and titles each key as
// KeyboardNavKeys.cpp lists.
std::vector<AnyNavKey> keyboardSearchKeys();
const std::vector<SearchTitleLine>& keyboardSearchTitles();
