/*
 * Supplies the settings search with two views of the same three key sets: a flat list of the keys,
 * and a table pairing each key with the string that titles it. The list follows from the key types
 * alone, while the table is written out by hand, so the two have to be kept in step. The table
 * holds one row for each declared key, 32 in all (21 for the page, 5 for switch timing, 6 for
 * navigation timing), in declaration order.
 */
#include "Pages/SwitchControl/SwitchControlNavKeys.h"

// The order of the type arguments sets the order of the result: page rows first, then switch
// timing, then navigation timing. A key added to one of these sets joins the list without a change
// here, but it gets no row in the table below until one is written.
std::vector<AnyNavKey> switchControlSearchKeys() {
    return anyKeys<SwitchControlNavKeys, SwitchTimingNavKeys, NavigationTimingNavKeys>();
}

const std::vector<SearchTitleLine>& switchControlSearchTitles() {
    // Built at the first call and kept until the program ends, so titledBy runs once for each row,
    // and C++ makes that first call safe from several threads at once. The button and sheet keys
    // of each timing group share one string on purpose of the table: switchTiming and
    // AX_SWITCH_TIMING carry the same title, as do navigationTiming and AX_NAVIGATION_TIMING.
    static const std::vector<SearchTitleLine> lines{
        {SwitchControlNavKeys::switchControlTyping, titledBy("switchControl.header.typing")},
        {SwitchControlNavKeys::switchControlSwitches, titledBy("switchControl.header.switches")},
        {SwitchControlNavKeys::switchControlNavigation, titledBy("switchControl.header.navigation")},
        {SwitchControlNavKeys::AX_SWITCH_CONTROL_ENABLE, titledBy("switchControl.toggle")},
        {SwitchControlNavKeys::AX_SWITCH_CONTROL_APPEARANCE_TYPE, titledBy("switchControl.appearance")},
        {SwitchControlNavKeys::AX_SWITCH_HIDE_AFTER_DELAY, titledBy("switchControl.hideAfterInactivity")},
        {SwitchControlNavKeys::AX_SWITCH_HIDE_AFTER_DELAY_AMOUNT, titledBy("switchControl.inactivityDuration")},
        {SwitchControlNavKeys::AX_SWITCH_CONTROL_PLATFORM_SWITCHING, titledBy("switchControl.allowPlatformSwitching")},
        {SwitchControlNavKeys::AX_SWITCH_PANEL_EDITOR, titledBy("global.openPanelEditor")},
        {SwitchControlNavKeys::AX_SWITCH_HOVER_TEXT_TOOLBAR, titledBy("switchControl.hoverTextToolbarEnabled")},
        {SwitchControlNavKeys::AX_SWITCH_AUTO_SPACING, titledBy("switchControl.automaticSpaces")},
        {SwitchControlNavKeys::AX_SWITCH_AUTO_CAPITALIZATION, titledBy("switchControl.automaticCapitals")},
        {SwitchControlNavKeys::AX_KB_PREFS_SWITCH_CONTROL, titledBy("global.keyboardPrefs")},
        {SwitchControlNavKeys::AX_SWITCH_AUTOSCAN, titledBy("switchControl.autoScanning")},
        {SwitchControlNavKeys::AX_SWITCH_RESUME_AUTO_SCANNING, titledBy("switchControl.autoScanningAfterSelect")},
        {SwitchControlNavKeys::AX_SWITCH_MOUSE_CURSOR_EDGE, titledBy("switchControl.reverseMouseWhenReachingScreenEdge")},
        {SwitchControlNavKeys::AX_SWITCH_NAV_FEEDBACK, titledBy("switchControl.navigationFeedback")},
        {SwitchControlNavKeys::AX_SWITCH_SCAN_RESTART, titledBy("switch.elementRestartOption")},
        {SwitchControlNavKeys::AX_SWITCH_CURSOR_SIZE, titledBy("switchControl.cursorSize")},
        {SwitchControlNavKeys::AX_SWITCH_MOUSE_MOVE_STYLE, titledBy("switchControl.pointerMoveStyle")},
        {SwitchControlNavKeys::AX_SWITCH_SCAN_CYCLE, titledBy("switchControl.autoScanCycleCount")},
        {SwitchTimingNavKeys::switchTiming, titledBy("switchControl.switches.timing")},
        {SwitchTimingNavKeys::AX_SWITCH_TIMING, titledBy("switchControl.switches.timing")},
        {SwitchTimingNavKeys::AX_SWITCH_MIN_DURATION, titledBy("switchControl.switches.timing.holdBeforePerform")},
        {SwitchTimingNavKeys::AX_SWITCH_COALESCE, titledBy("switchControl.switches.timing.ignoreRepeats")},
        {SwitchTimingNavKeys::AX_SWITCH_REPEAT_HOLD, titledBy("switchControl.switches.timing.holdBeforeRepeat")},
        {NavigationTimingNavKeys::navigationTiming, titledBy("switchControl.navigation.timing")},
        {NavigationTimingNavKeys::AX_NAVIGATION_TIMING, titledBy("switchControl.navigation.timing")},
        {NavigationTimingNavKeys::AX_SWITCH_CURSOR_SPEED, titledBy("switchControl.navigation.timing.sweepingCursor")},
        {NavigationTimingNavKeys::AX_SWITCH_SCAN_SPEED, titledBy("switchControl.navigation.timing.autoScanPanels")},
        {NavigationTimingNavKeys::AX_SWITCH_ELEMENT_SPEED, titledBy("switchControl.navigation.timing.autoScanElements")},
        {NavigationTimingNavKeys::AX_SWITCH_FIRST_ITEM_DELAY, titledBy("switchControl.navigation.timing.firstItem")},
    };
    // The reference stays valid after the call because the table is static; a plain local here
    // would leave the caller with a dangling one.
    return lines;
}
