/*
 * Supplies search with the navigation keys of the pointer-control page and its option sheets, and
 * with a title for each of them. The two functions work as a pair: the first collects the keys
 * from the key types, while the second is a table kept by hand. Nothing here checks one against
 * the other, so a key added to one of the types in the header also needs its own line in the
 * table. At present each declared key has exactly one line, in the order of declaration.
 */
#include "Pages/PointerControl/PointerControlNavKeys.h"

// The order of the types here sets the order of the keys: the page's own rows first, then the
// mouse, trackpad, mouse keys, alternate actions and head pointer sheets. A new case in one of
// these types is picked up without a change here, but a new key type must be added to the list, or
// search would not get its keys from this function. The vector is returned by value, so the caller
// owns its copy.
std::vector<AnyNavKey> pointerControlSearchKeys() {
    return anyKeys<PointerControlNavKeys, MouseOptionsNavKeys, TrackpadOptionsNavKeys, MouseKeysOptionsNavKeys,
                   AlternatePointerActionsOptionsNavKeys, HeadPointerOptionsNavKeys>();
}

// Returns a reference to one shared table, so callers can keep the reference for as long as the
// program runs but cannot change the lines through it.
const std::vector<SearchTitleLine>& pointerControlSearchTitles() {
    // Built on the first call and reused after that; C++ makes this first initialization happen
    // once even if several threads call at the same time. Titles need not be unique: a sheet and
    // the button or row that leads to it can share one, as mouseOptions and AX_MOUSE_OPTIONS do.
    // Where a title alone would not tell where the row is, under() adds the title of its parent.
    // The camera options, for example, are listed twice with the same title, once under the
    // alternate actions and once under the head pointer. The sounds row borrows a switchControl
    // string, so a change to that text shows here too.
    static const std::vector<SearchTitleLine> lines{
        {PointerControlNavKeys::mouseAndTrackpad, titledBy("pointerControl.mouseAndTrackpad.heading")},
        {PointerControlNavKeys::alternateControlMethods, titledBy("pointerControl.altActions.heading")},
        {PointerControlNavKeys::AX_MOUSE_DOUBLE_CLICK_SPEED, titledBy("pointerControl.doubleClickSpeed")},
        {PointerControlNavKeys::AX_SPRING_LOADING, titledBy("pointerControl.springLoading")},
        {PointerControlNavKeys::AX_SPRING_LOADING_DELAY, titledBy("pointerControl.springLoadingDelay")},
        {PointerControlNavKeys::AX_IGNORE_TRACKPAD, titledBy("pointerControl.ignoreTrackpadWhenExternalMouse")},
        {PointerControlNavKeys::AX_MOUSE_KEYS, titledBy("pointerControl.mouseKeys")},
        {PointerControlNavKeys::AX_ALT_MOUSE_BUTTONS, titledBy("pointerControl.altActions")},
        {PointerControlNavKeys::AX_HEAD_MOUSE, titledBy("pointerControl.headPointer")},
        {MouseOptionsNavKeys::mouseOptions, titledBy("pointerControl.mouseOptions")},
        {MouseOptionsNavKeys::AX_MOUSE_OPTIONS, titledBy("pointerControl.mouseOptions")},
        {MouseOptionsNavKeys::AX_MOUSE_SCROLL, titledBy("pointerControl.mouseOptions.enableScroll").under("pointerControl.mouseOptions")},
        {MouseOptionsNavKeys::AX_MOUSE_SCROLL_BEHAVIOR, titledBy("pointerControl.mouseOptions.scrollWithInertia").under("pointerControl.mouseOptions")},
        {MouseOptionsNavKeys::AX_MOUSE_SCROLL_SPEED, titledBy("pointerControl.mouseOptions.scrollSpeed").under("pointerControl.mouseOptions")},
        {TrackpadOptionsNavKeys::trackpadOptions, titledBy("pointerControl.trackpadOptions")},
        {TrackpadOptionsNavKeys::AX_TRACKPAD_OPTIONS, titledBy("pointerControl.trackpadOptions")},
        {TrackpadOptionsNavKeys::AX_TRACKPAD_SCROLL, titledBy("pointerControl.trackpadOptions.enableScroll").under("pointerControl.trackpadOptions")},
        {TrackpadOptionsNavKeys::AX_TRACKPAD_SCROLL_BEHAVIOR, titledBy("pointerControl.trackpadOptions.scrollWithInertia").under("pointerControl.trackpadOptions")},
        {TrackpadOptionsNavKeys::AX_TRACKPAD_SCROLL_SPEED, titledBy("pointerControl.trackpadOptions.scrollSpeed").under("pointerControl.trackpadOptions")},
        {TrackpadOptionsNavKeys::AX_TRACKPAD_DRAGGING, titledBy("pointerControl.trackpadOptions.draggingEnabled")},
        {TrackpadOptionsNavKeys::AX_TRACKPAD_DRAGGING_BEHAVIOR, titledBy("pointerControl.trackpadOptions.draggingStyle")},
        {TrackpadOptionsNavKeys::AX_TRACKPAD_DEAD_REGION_ENABLED, titledBy("pointerControl.trackpadOptions.inactiveRegions")},
        {TrackpadOptionsNavKeys::AX_TRACKPAD_DEAD_REGION_SHOW_VISUALS, titledBy("pointerControl.trackpadOptions.inactiveRegions.showVisuals")},
        {TrackpadOptionsNavKeys::AX_TRACKPAD_DEAD_REGION_TOP, titledBy("pointerControl.trackpadOptions.inactiveRegions.top")},
        {TrackpadOptionsNavKeys::AX_TRACKPAD_DEAD_REGION_BOTTOM, titledBy("pointerControl.trackpadOptions.inactiveRegions.bottom")},
        {TrackpadOptionsNavKeys::AX_TRACKPAD_DEAD_REGION_LEFT, titledBy("pointerControl.trackpadOptions.inactiveRegions.left")},
        {TrackpadOptionsNavKeys::AX_TRACKPAD_DEAD_REGION_RIGHT, titledBy("pointerControl.trackpadOptions.inactiveRegions.right")},
        {MouseKeysOptionsNavKeys::mouseKeysOptions, titledBy("pointerControl.mouseKeys")},
        {MouseKeysOptionsNavKeys::AX_MOUSE_KEYS_SHORTCUT, titledBy("pointerControl.mouseKeys.enableKeybordShortcut")},
        {MouseKeysOptionsNavKeys::AX_MOUSE_KEYS_IGNORE_TRACKPAD, titledBy("pointerControl.mouseKeys.ignoreTrackpad")},
        {MouseKeysOptionsNavKeys::AX_MOUSE_KEYS_DELAY, titledBy("pointerControl.mouseKeys.initialDelay")},
        {MouseKeysOptionsNavKeys::AX_MOUSE_KEYS_SPEED, titledBy("pointerControl.mouseKeys.maxSpeed")},
        {AlternatePointerActionsOptionsNavKeys::alternatePointerActionsOptions, titledBy("pointerControl.altActions")},
        {AlternatePointerActionsOptionsNavKeys::AX_ALT_MOUSE_ENABLE_SOUNDS, titledBy("switchControl.navigationFeedback.playSounds")},
        {AlternatePointerActionsOptionsNavKeys::AX_ALT_MOUSE_ENABLE_VISUALS, titledBy("pointerControl.altActions.showVisuals")},
        {AlternatePointerActionsOptionsNavKeys::AX_CONFIGURE_CAMERA, titledBy("pointerControl.headPointer.cameraOptions").under("pointerControl.altActions")},
        {HeadPointerOptionsNavKeys::headPointerOptions, titledBy("pointerControl.headPointer")},
        {HeadPointerOptionsNavKeys::AX_HEAD_MOUSE_MODE, titledBy("pointerControl.headPointer.mode")},
        {HeadPointerOptionsNavKeys::AX_HEAD_MOUSE_SENSITIVITY, titledBy("pointerControl.headPointer.speed")},
        {HeadPointerOptionsNavKeys::AX_HEAD_MOUSE_TOLERANCE, titledBy("pointerControl.headPointer.distanceToEdge")},
        {HeadPointerOptionsNavKeys::AX_HEAD_MOUSE_PAUSE_RESUME, titledBy("pointerControl.headPointer.pauseResume")},
        {HeadPointerOptionsNavKeys::AX_HEAD_MOUSE_RECALIBRATE, titledBy("pointerControl.headPointer.recalibrate")},
        {HeadPointerOptionsNavKeys::AX_HEAD_MOUSE_BUTTON, titledBy("pointerControl.headPointer.cameraOptions").under("pointerControl.headPointer")},
    };
    // No copy is made: each call hands out the same vector.
    return lines;
}
