<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>Localizable</name>
    <message>
        <source>zoom.useKeyboardShortcuts</source>
        <translation>Use keyboard shortcuts to zoom</translation>
    </message>
    <message>
        <source>zoom.keyboardShortCutToggleZoom</source>
        <translation>Turn zoom on or off: %1</translation>
    </message>
    <message>
        <source>zoom.keyboardShortCutZoomIn</source>
        <translation>Zoom in: %1</translation>
    </message>
    <message>
        <source>zoom.keyboardShortCutZoomOut</source>
        <translation>Zoom out: %1</translation>
    </message>
    <message>
        <source>HOTKEY_UNASSIGNED</source>
        <translation>Not assigned</translation>
    </message>
    <message>
        <source>zoom.trackPadGesture</source>
        <translation>Use trackpad gesture to zoom</translation>
    </message>
    <message>
        <source>zoom.trackPadGesture.tap</source>
        <translation>Double-tap with three fingers to zoom in or out.</translation>
    </message>
    <message>
        <source>zoom.trackPadGesture.drag</source>
        <translation>Double-tap and drag with three fingers to change how much is zoomed.</translation>
    </message>
    <message>
        <source>zoom.useScrollGesture</source>
        <translation>Use scroll gesture with modifier keys to zoom</translation>
    </message>
    <message>
        <source>zoom.scrollGestureSelectModifier</source>
        <translation>Modifier keys for scroll gesture</translation>
    </message>
    <message>
        <source>zoom.scrollGestureSelectModifier.controlUnavailable</source>
        <translation>The modifier keys for the scroll gesture cannot be changed here.</translation>
    </message>
    <message>
        <source>zoom.zoomStyle</source>
        <translation>Zoom style</translation>
    </message>
    <message>
        <source>zoom.zoomStyleFullScreen</source>
        <translation>Full Screen</translation>
    </message>
    <message>
        <source>zoom.zoomStyleSplitScreen</source>
        <translation>Split Screen</translation>
    </message>
    <message>
        <source>zoom.zoomStyleInWindow</source>
        <translation>Picture-in-Picture</translation>
    </message>
    <message>
        <source>zoom.chooseDisplay</source>
        <translation>Choose Display…</translation>
    </message>
    <message>
        <source>zoom.sizeAndLocation</source>
        <translation>Size and Location…</translation>
    </message>
    <message>
        <source>zoom.advanced</source>
        <translation>Advanced…</translation>
    </message>
    <message>
        <source>zoom.enableGlowRailZoom</source>
        <translation>Use touch strip zoom</translation>
    </message>
    <message>
        <source>zoom.display.alert.noExternal.title</source>
        <translation>Only one display can show zoom</translation>
    </message>
    <message>
        <source>zoom.display.alert.noExternal.info</source>
        <translation>Connect another display, and use the Full Screen zoom style, to choose the display that zoom shows.</translation>
    </message>
    <message>
        <source>zoom.sizeAndLocation.alert.title</source>
        <translation>Zoom is off</translation>
    </message>
    <message>
        <source>zoom.sizeAndLocation.alert.info</source>
        <translation>Turn zoom on to adjust the size and location of the zoom window.</translation>
    </message>
    <message>
        <source>zoom.display.message.selectedZoomDisplay.all</source>
        <translation>All Displays</translation>
    </message>
    <message>
        <source>zoom.display.selection.title</source>
        <translation>Display to zoom</translation>
    </message>
    <message>
        <source>zoom.display.selection.desc</source>
        <translation>Full-screen zoom shows the chosen display.</translation>
    </message>
    <message>
        <source>zoom.display.placement.footer</source>
        <translation>Click a display in the arrangement to choose it.</translation>
    </message>
</context>
</TS>
