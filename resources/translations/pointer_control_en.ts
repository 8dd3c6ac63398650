<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>Localizable</name>
    <message>
        <source>pointerControl.mouseAndTrackpad.heading</source>
        <translation>Mouse &amp; Trackpad</translation>
    </message>
    <message>
        <source>pointerControl.altActions.heading</source>
        <translation>Alternate Control Methods</translation>
    </message>
    <message>
        <source>pointerControl.doubleClickSpeed</source>
        <translation>Double-click speed</translation>
    </message>
    <message>
        <source>pointerControl.springLoading</source>
        <translation>Spring-loading</translation>
    </message>
    <message>
        <source>pointerControl.springLoadingDelay</source>
        <translation>Spring-loading delay</translation>
    </message>
    <message>
        <source>pointerControl.ignoreTrackpadWhenExternalMouse</source>
        <translation>Ignore built-in trackpad when mouse or wireless trackpad is present</translation>
    </message>
    <message>
        <source>pointerControl.trackpadOptions</source>
        <translation>Trackpad Options…</translation>
    </message>
    <message>
        <source>pointerControl.mouseOptions</source>
        <translation>Mouse Options…</translation>
    </message>
    <message>
        <source>pointerControl.optionsButton</source>
        <translation>%1 Options</translation>
    </message>
    <message>
        <source>pointerControl.mouseKeys</source>
        <translation>Mouse Keys</translation>
    </message>
    <message>
        <source>pointerControl.mouseKeys.desc</source>
        <translation>Move the pointer with the keyboard's number keys.</translation>
    </message>
    <message>
        <source>pointerControl.altActions</source>
        <translation>Alternate Pointer Actions</translation>
    </message>
    <message>
        <source>pointerControl.altActions.desc</source>
        <translation>Click and drag with a switch or a facial expression.</translation>
    </message>
    <message>
        <source>pointerControl.headPointer</source>
        <translation>Head Pointer</translation>
    </message>
    <message>
        <source>pointerControl.headPointer.desc</source>
        <translation>Move the pointer by moving your head, followed by the camera.</translation>
    </message>
    <message>
        <source>pointerControl.headPointer.desc.noCamera</source>
        <translation>Move the pointer by moving your head. A camera that can follow your face is needed.</translation>
    </message>
    <message>
        <source>pointerControl.trackpadOptions.enableScroll</source>
        <translation>Scrolling</translation>
    </message>
    <message>
        <source>pointerControl.trackpadOptions.scrollWithInertia</source>
        <translation>Scroll with inertia</translation>
    </message>
    <message>
        <source>pointerControl.trackpadOptions.scrollSpeed</source>
        <translation>Scrolling speed</translation>
    </message>
    <message>
        <source>pointerControl.trackpadOptions.draggingEnabled</source>
        <translation>Dragging</translation>
    </message>
    <message>
        <source>pointerControl.trackpadOptions.draggingStyle</source>
        <translation>Dragging style</translation>
    </message>
    <message>
        <source>pointerControl.trackpadOptions.draggingStyle.withoutLock</source>
        <translation>Without drag lock</translation>
    </message>
    <message>
        <source>pointerControl.trackpadOptions.draggingStyle.withLock</source>
        <translation>With drag lock</translation>
    </message>
    <message>
        <source>pointerControl.trackpadOptions.draggingStyle.threeFinger</source>
        <translation>Three-finger drag</translation>
    </message>
    <message>
        <source>pointerControl.trackpadOptions.inactiveRegions.title</source>
        <translation>Inactive Regions</translation>
    </message>
    <message>
        <source>pointerControl.trackpadOptions.inactiveRegions</source>
        <translation>Ignore touches near the edges</translation>
    </message>
    <message>
        <source>pointerControl.trackpadOptions.inactiveRegions.desc</source>
        <translation>Touches in the regions below do not move the pointer or click.</translation>
    </message>
    <message>
        <source>pointerControl.trackpadOptions.inactiveRegions.showVisuals</source>
        <translation>Show inactive regions</translation>
    </message>
    <message>
        <source>pointerControl.trackpadOptions.inactiveRegions.top</source>
        <translation>Top</translation>
    </message>
    <message>
        <source>pointerControl.trackpadOptions.inactiveRegions.bottom</source>
        <translation>Bottom</translation>
    </message>
    <message>
        <source>pointerControl.trackpadOptions.inactiveRegions.left</source>
        <translation>Left</translation>
    </message>
    <message>
        <source>pointerControl.trackpadOptions.inactiveRegions.right</source>
        <translation>Right</translation>
    </message>
    <message>
        <source>pointerControl.mouseOptions.enableScroll</source>
        <translation>Scrolling</translation>
    </message>
    <message>
        <source>pointerControl.mouseOptions.scrollWithInertia</source>
        <translation>Scroll with inertia</translation>
    </message>
    <message>
        <source>pointerControl.mouseOptions.scrollSpeed</source>
        <translation>Scrolling speed</translation>
    </message>
    <message>
        <source>pointerControl.mouseKeys.enableKeybordShortcut</source>
        <translation>Press the Alt key five times to turn Mouse Keys on or off</translation>
    </message>
    <message>
        <source>pointerControl.mouseKeys.ignoreTrackpad</source>
        <translation>Ignore built-in trackpad when Mouse Keys is on</translation>
    </message>
    <message>
        <source>pointerControl.mouseKeys.initialDelay</source>
        <translation>Initial delay</translation>
    </message>
    <message>
        <source>pointerControl.mouseKeys.maxSpeed</source>
        <translation>Maximum speed</translation>
    </message>
    <message>
        <source>pointerControl.mouseKeys.maxSpeed.value</source>
        <comment>The maximum speed slider's value as a screen reader reads it: the stored speed (%1)</comment>
        <translation>Speed %1</translation>
    </message>
    <message>
        <source>alternateMouseButtons.action.unknown</source>
        <translation>Unknown action</translation>
    </message>
    <message>
        <source>alternateMouseButtons.switch.unassigned</source>
        <translation>Not assigned</translation>
    </message>
    <message>
        <source>alternateMouseButtons.switchType</source>
        <translation>Perform this action with</translation>
    </message>
    <message>
        <source>alternateMouseButtons.switch.physical</source>
        <translation>A switch, key or button</translation>
    </message>
    <message>
        <source>alternateMouseButtons.switch.facialExpression</source>
        <translation>A facial expression</translation>
    </message>
    <message>
        <source>alternateMouseButtons.switch.facialExpression.noCamera</source>
        <translation>A facial expression (no camera available)</translation>
    </message>
    <message>
        <source>alternateMouseButtons.facialExpression</source>
        <translation>Facial expression:</translation>
    </message>
    <message>
        <source>alternateMouseButtons.action</source>
        <translation>Action:</translation>
    </message>
    <message>
        <source>alternateMouseButtons.name</source>
        <translation>Name:</translation>
    </message>
    <message>
        <source>pointerControl.altActions.showVisuals</source>
        <translation>Show Visual Feedback</translation>
    </message>
    <message>
        <source>pointerControl.headPointer.mode</source>
        <translation>Tracking mode</translation>
    </message>
    <message>
        <source>pointerControl.headPointer.mode.facingEdge</source>
        <translation>Toward the edge you face</translation>
    </message>
    <message>
        <source>pointerControl.headPointer.mode.headRelative</source>
        <translation>With your head movement</translation>
    </message>
    <message>
        <source>pointerControl.headPointer.speed</source>
        <translation>Pointer speed</translation>
    </message>
    <message>
        <source>pointerControl.headPointer.distanceToEdge</source>
        <translation>Distance to edge</translation>
    </message>
    <message>
        <source>pointerControl.headPointer.distanceToEdge.desc</source>
        <translation>How far from the edge of the screen you face the pointer starts to move.</translation>
    </message>
    <message>
        <source>pointerControl.headPointer.pauseResume</source>
        <translation>Pause or resume head pointer</translation>
    </message>
    <message>
        <source>pointerControl.headPointer.recalibrate</source>
        <translation>Recalibrate head pointer</translation>
    </message>
    <message>
        <source>pointerControl.headPointer.assignSwitch</source>
        <translation>Assign a switch to “%1”</translation>
    </message>
    <message>
        <source>pointerControl.headPointer.cameraOptions</source>
        <translation>Camera Options…</translation>
    </message>
    <message>
        <source>alternateMouseButtons.disableConfirm.message</source>
        <translation>Are you sure you want to turn off Alternate Pointer Actions?</translation>
    </message>
    <message>
        <source>pointerControl.cameraOptions.camera</source>
        <translation>Camera</translation>
    </message>
    <message>
        <source>pointerControl.cameraOptions.loadErrorPicker</source>
        <translation>The list of cameras could not be loaded.</translation>
    </message>
    <message>
        <source>pointerControl.cameraOptions.loadErrorPreview</source>
        <translation>The camera preview could not be loaded.</translation>
    </message>
    <message>
        <source>pointerControl.cameraOptions.expressions</source>
        <translation>Facial expressions</translation>
    </message>
    <message>
        <source>pointerControl.cameraOptions.expressions.desc</source>
        <translation>Choose how pronounced each expression must be before it counts.</translation>
    </message>
    <message>
        <source>pointerControl.cameraOptions.title</source>
        <translation>Camera Options</translation>
    </message>
    <message>
        <source>cameraInUse.headMouseAlternateMouseButtons</source>
        <translation>The camera is in use by Head Pointer and Alternate Pointer Actions.</translation>
    </message>
    <message>
        <source>cameraInUse.headMouse</source>
        <translation>The camera is in use by Head Pointer.</translation>
    </message>
    <message>
        <source>cameraInUse.alternateMouseButtons</source>
        <translation>The camera is in use by Alternate Pointer Actions.</translation>
    </message>
    <message>
        <source>alternateMouseButtons.switch</source>
        <translation>Switch</translation>
    </message>
    <message>
        <source>alternateMouseButtons.cameraNotPresent</source>
        <translation>Facial expressions need a camera. Connect a camera to use them.</translation>
    </message>
    <message>
        <source>switch.addSwitch</source>
        <translation>Add a switch</translation>
    </message>
    <message>
        <source>switch.removeSwitch</source>
        <translation>Remove the selected switches</translation>
    </message>
    <message>
        <source>switch.editSwitch</source>
        <translation>Edit the selected switch</translation>
    </message>
</context>
</TS>
