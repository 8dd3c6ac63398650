<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>Localizable</name>
    <message>
        <source>zoom.appearance</source>
        <translation>Appearance</translation>
    </message>
    <message>
        <source>zoom.controls</source>
        <translation>Controls</translation>
    </message>
    <message>
        <source>zoom.followFocus</source>
        <translation>Follow Focus</translation>
    </message>
    <message>
        <source>zoom.imageMoves</source>
        <translation>When zoomed in, the image moves:</translation>
    </message>
    <message>
        <source>zoom.imageMoves.continuously</source>
        <translation>Continuously with the pointer</translation>
    </message>
    <message>
        <source>zoom.imageMoves.edge</source>
        <translation>Only when the pointer reaches an edge</translation>
    </message>
    <message>
        <source>zoom.imageMoves.centered</source>
        <translation>So the pointer stays at or near the center</translation>
    </message>
    <message>
        <source>zoom.restore</source>
        <translation>Restore the zoom factor at startup</translation>
    </message>
    <message>
        <source>zoom.invertColors</source>
        <translation>Invert colors in the zoomed image</translation>
    </message>
    <message>
        <source>zoom.smoothImages</source>
        <translation>Smooth images</translation>
    </message>
    <message>
        <source>zoom.flashForBanner</source>
        <translation>Flash the screen when a notification appears outside the zoomed image</translation>
    </message>
    <message>
        <source>zoom.disableSpanDesk</source>
        <translation>Keep the zoomed image on one display</translation>
    </message>
    <message>
        <source>zoom.stationary</source>
        <translation>Keep the zoom window stationary</translation>
    </message>
    <message>
        <source>zoom.individualDisplays</source>
        <translation>Zoom each display individually</translation>
    </message>
    <message>
        <source>zoom.zoomScreenShareEnabled</source>
        <translation>Show the zoomed image while sharing the screen</translation>
    </message>
    <message>
        <source>zoom.adjustWindowWithKeyboard</source>
        <translation>Adjust the zoom window with the keyboard</translation>
    </message>
    <message>
        <source>zoom.adjustWindowWithKeyboard.forZoomStyleSplitAndInWindow</source>
        <translation>Split screen and in window:</translation>
    </message>
    <message>
        <source>zoom.adjustWindowWithKeyboard.resizeWindow</source>
        <translation>Hold the zoom modifier keys and press an arrow key to resize the window</translation>
    </message>
    <message>
        <source>zoom.adjustWindowWithKeyboard.shiftWindow</source>
        <translation>Add Shift to move the window</translation>
    </message>
    <message>
        <source>zoom.adjustWindowWithKeyboard.forZoomStyleFullScreen</source>
        <translation>Full screen:</translation>
    </message>
    <message>
        <source>zoom.adjustWindowWithKeyboard.shiftRegion</source>
        <translation>Hold the zoom modifier keys and press an arrow key to move the zoomed region</translation>
    </message>
    <message>
        <source>zoom.rangeRapid</source>
        <translation>Quick zoom range</translation>
    </message>
    <message>
        <source>zoom.rangeRapid.max</source>
        <translation>Maximum</translation>
    </message>
    <message>
        <source>zoom.rangeRapid.min</source>
        <translation>Minimum</translation>
    </message>
    <message>
        <source>zoom.followKeyboardFocus</source>
        <translation>Follow keyboard focus</translation>
    </message>
    <message>
        <source>zoom.followKeyboardFocus.never</source>
        <translation>Never</translation>
    </message>
    <message>
        <source>zoom.followKeyboardFocus.always</source>
        <translation>Always</translation>
    </message>
    <message>
        <source>zoom.followKeyboardFocus.whenTyping</source>
        <translation>Only when typing</translation>
    </message>
    <message>
        <source>zoom.focusItemPos</source>
        <translation>Focused item position</translation>
    </message>
    <message>
        <source>zoom.focusItemPos.offCenter</source>
        <translation>Off center</translation>
    </message>
    <message>
        <source>zoom.focusItemPos.onEdge</source>
        <translation>At the edge</translation>
    </message>
    <message>
        <source>zoom.focusItemPos.nearEdge</source>
        <translation>Near the edge</translation>
    </message>
    <message>
        <source>zoom.moveImage</source>
        <translation>Move the image</translation>
    </message>
    <message>
        <source>zoom.moveImage.toCenter</source>
        <translation>So the focused item is centered</translation>
    </message>
    <message>
        <source>zoom.moveImage.justEnough</source>
        <translation>Just enough to show the focused item</translation>
    </message>
    <message>
        <source>zoom.moveImage.speed</source>
        <translation>Movement speed</translation>
    </message>
    <message>
        <source>global.hotkeyConfig</source>
        <translation>Keyboard Shortcuts</translation>
    </message>
    <message>
        <source>global.hotkeyConfig.instruction</source>
        <translation>Double-click a shortcut to record a new key combination.</translation>
    </message>
    <message>
        <source>zoom.toggleModeConfig</source>
        <translation>Switch the zoom style</translation>
    </message>
    <message>
        <source>zoom.monitorSelection</source>
        <translation>Choose the zoomed display</translation>
    </message>
    <message>
        <source>zoom.monitorSelectionTrackpadGesture</source>
        <translation>Trackpad gesture to choose the zoomed display</translation>
    </message>
    <message>
        <source>zoom.monitorSelectionTrackpadGesture.off</source>
        <translation>Off</translation>
    </message>
    <message>
        <source>zoom.monitorSelectionTrackpadGesture.threeFingers</source>
        <translation>Three fingers</translation>
    </message>
    <message>
        <source>zoom.monitorSelectionTrackpadGesture.fourFingers</source>
        <translation>Four fingers</translation>
    </message>
    <message>
        <source>zoom.monitorSelectionTrackpadGesture.fiveFingers</source>
        <translation>Five fingers</translation>
    </message>
    <message>
        <source>zoom.temporaryModifiersConfig</source>
        <translation>Temporary Shortcuts</translation>
    </message>
    <message>
        <source>zoom.modifierConfig.instruction</source>
        <translation>These act while their modifier keys are held down. Double-click one to record other modifier keys.</translation>
    </message>
    <message>
        <source>zoom.toggleConfig</source>
        <translation>Turn zoom on or off</translation>
    </message>
    <message>
        <source>zoom.detachPointerConfig</source>
        <translation>Let the pointer move without the zoomed image</translation>
    </message>
    <message>
        <source>zoom.freezePanningConfig</source>
        <translation>Stop the zoomed image from moving</translation>
    </message>
    <message>
        <source>zoom.restoreShortcuts</source>
        <translation>Restore Default Shortcuts</translation>
    </message>
</context>
</TS>
