<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>Localizable</name>
    <message>
        <source>switch.button.builtInTrackpad</source>
        <translation>Built-in Trackpad</translation>
    </message>
    <message>
        <source>switch.button.builtInKeyboard</source>
        <translation>Built-in Keyboard</translation>
    </message>
    <message>
        <source>switch.deviceDisplayName.format</source>
        <translation>%1 (%2)</translation>
    </message>
    <message>
        <source>switch.button.format.namedSpecificDevice</source>
        <translation>%1 on %2</translation>
    </message>
    <message>
        <source>switch.button.format.specificDevice</source>
        <translation>%1 on a specific device</translation>
    </message>
    <message>
        <source>switch.button.format.anyDevice</source>
        <translation>%1</translation>
    </message>
    <message>
        <source>switch.button.leftMouse.displayName</source>
        <translation>Left Mouse Button</translation>
    </message>
    <message>
        <source>switch.button.rightMouse.displayName</source>
        <translation>Right Mouse Button</translation>
    </message>
    <message>
        <source>switch.button.otherMouse.format</source>
        <translation>Mouse Button %1</translation>
    </message>
    <message>
        <source>switch.button.generic.format</source>
        <translation>Button %1</translation>
    </message>
    <message>
        <source>switch.button.key.unknown</source>
        <translation>Unknown Key</translation>
    </message>
    <message>
        <source>switch.action.run.displayName</source>
        <translation>Run</translation>
    </message>
    <message>
        <source>switch.action.select.displayName</source>
        <translation>Select</translation>
    </message>
    <message>
        <source>switch.action.step.displayName</source>
        <translation>Move to Next Item</translation>
    </message>
    <message>
        <source>switch.action.stop.displayName</source>
        <translation>Stop</translation>
    </message>
    <message>
        <source>switch.action.openApplication.displayName</source>
        <translation>Open Application</translation>
    </message>
    <message>
        <source>switch.action.openApplication.displayName.elipsis</source>
        <translation>Open Application…</translation>
    </message>
    <message>
        <source>switch.action.openApplication.format</source>
        <translation>Open %1</translation>
    </message>
    <message>
        <source>switch.action.runShortcut.displayName</source>
        <translation>Run Shortcut</translation>
    </message>
    <message>
        <source>switch.action.runShortcut.displayName.elipsis</source>
        <translation>Run Shortcut…</translation>
    </message>
    <message>
        <source>switch.action.runShortcut.format</source>
        <translation>Run “%1”</translation>
    </message>
    <message>
        <source>switch.deviceAssignmentNotPermitted.label</source>
        <translation>This switch can’t be used because it would stop secure text entry from working. Choose Return, Tab, Space, Delete, Escape, an arrow key or a function key from F1 to F15.</translation>
    </message>
    <message>
        <source>switch.deviceAssignmentConflict.label.formatter</source>
        <translation>This switch is already assigned to “%1”.</translation>
    </message>
    <message>
        <source>switch.deviceAssignmentConflict.label.differentType.formatter</source>
        <translation>This switch is already assigned to “%1” in %2.</translation>
    </message>
    <message>
        <source>switch.deviceAssignmentConflict.label.switchControl.formatter</source>
        <translation>This switch is already assigned to “%1” (%2) in switch control.</translation>
    </message>
    <message>
        <source>switch.deviceAssignmentConflict.label.bvUserSwitch.formatter</source>
        <translation>This switch is already assigned to “%1” (%2) in %3.</translation>
    </message>
    <message>
        <source>alternateMouseButtons.productName</source>
        <translation>Alternate Pointer Actions</translation>
    </message>
    <message>
        <source>alternateMouseButtons.action.leftClick</source>
        <translation>Left Click</translation>
    </message>
    <message>
        <source>alternateMouseButtons.action.rightClick</source>
        <translation>Right Click</translation>
    </message>
    <message>
        <source>alternateMouseButtons.action.doubleClick</source>
        <translation>Double Click</translation>
    </message>
    <message>
        <source>alternateMouseButtons.action.dragAndDrop</source>
        <translation>Drag and Drop</translation>
    </message>
    <message>
        <source>alternateMouseButtons.action.tripleClick</source>
        <translation>Triple Click</translation>
    </message>
    <message>
        <source>headMouse.productName</source>
        <translation>Head Pointer</translation>
    </message>
    <message>
        <source>headMouse.action.pauseResume</source>
        <translation>Pause or Resume</translation>
    </message>
    <message>
        <source>headMouse.action.recalibrate</source>
        <translation>Recalibrate</translation>
    </message>
    <message>
        <source>headMouse.assignment.unassigned</source>
        <translation>Unassigned</translation>
    </message>
    <message>
        <source>switch.category.required</source>
        <translation>Required</translation>
    </message>
    <message>
        <source>switch.category.optional</source>
        <translation>Optional</translation>
    </message>
    <message>
        <source>switch.generic_title</source>
        <translation>Switch</translation>
    </message>
    <message>
        <source>switch.deviceAssignment.title</source>
        <translation>Assign a Switch</translation>
    </message>
    <message>
        <source>switch.deviceAssignment.waiting</source>
        <translation>Waiting for a switch</translation>
    </message>
    <message>
        <source>switch.button.reassign</source>
        <translation>Reassign</translation>
    </message>
    <message>
        <source>switch.deviceAssigment.instruction</source>
        <translation>Press the key, mouse button or device button you want to use as a switch.</translation>
    </message>
    <message>
        <source>alternateMouseButtons.error.alreadyAssigned</source>
        <translation>%1 (assigned to %2)</translation>
    </message>
    <message>
        <source>switchControl.navigationFeedback.nothing</source>
        <translation>Nothing</translation>
    </message>
    <message>
        <source>switchControl.navigationFeedback.speak</source>
        <translation>Speak</translation>
    </message>
    <message>
        <source>switchControl.navigationFeedback.playSounds</source>
        <translation>Play Sounds</translation>
    </message>
    <message>
        <source>switchControl.navigationFeedback.speakAndPlaySounds</source>
        <translation>Speak and Play Sounds</translation>
    </message>
    <message>
        <source>switch.elementRestartOption.next</source>
        <translation>Next Item</translation>
    </message>
    <message>
        <source>switch.elementRestartOption.startOfCurrentGroup</source>
        <translation>Start of Current Group</translation>
    </message>
    <message>
        <source>switch.elementRestartOption.top</source>
        <translation>Top Level</translation>
    </message>
    <message>
        <source>switchControl.cursorSize.small</source>
        <translation>Small</translation>
    </message>
    <message>
        <source>switchControl.cursorSize.medium</source>
        <translation>Medium</translation>
    </message>
    <message>
        <source>switchControl.cursorSize.large</source>
        <translation>Large</translation>
    </message>
    <message>
        <source>switchControl.pointerMoveStyle.sweep2Stage</source>
        <translation>Two Stages</translation>
    </message>
    <message>
        <source>switchControl.pointerMoveStyle.sweep3Stage</source>
        <translation>Three Stages</translation>
    </message>
    <message>
        <source>switchControl.required</source>
        <translation>Required</translation>
    </message>
    <message>
        <source>switchControl.optional</source>
        <translation>Optional</translation>
    </message>
    <message>
        <source>switchControl.switches.columnHeader.switch</source>
        <translation>Switch</translation>
    </message>
    <message>
        <source>switchControl.switches.columnHeader.action</source>
        <translation>Action</translation>
    </message>
    <message>
        <source>switchControl.switches</source>
        <translation>Switches</translation>
    </message>
    <message>
        <source>switch.options.name.label</source>
        <translation>Name:</translation>
    </message>
    <message>
        <source>switch.options.action.label</source>
        <translation>Action:</translation>
    </message>
    <message>
        <source>switch.options.pressHold.label</source>
        <translation>When held:</translation>
    </message>
    <message>
        <source>switch.pressHoldOption.none</source>
        <translation>Do Nothing</translation>
    </message>
    <message>
        <source>switch.pressHoldOption.repeatAction</source>
        <translation>Repeat the Action</translation>
    </message>
    <message>
        <source>switch.pressHoldOption.pauseScanning</source>
        <translation>Pause Scanning</translation>
    </message>
    <message>
        <source>switch.deviceAssignmentInputWarning.label</source>
        <translation>While %2 is on, “%1” works only as a switch and no longer does what it usually does.</translation>
    </message>
    <message>
        <source>switch.productName</source>
        <translation>Switch Control</translation>
    </message>
    <message>
        <source>switch.actionChooserDone.title</source>
        <translation>Choose</translation>
    </message>
    <message>
        <source>switch.actionChooser.message</source>
        <translation>Choose an application, script or program for this switch to open.</translation>
    </message>
    <message>
        <source>switch.action.runShortcut.prompt</source>
        <translation>Choose a shortcut for this switch to run.</translation>
    </message>
    <message>
        <source>switchControl.toggle</source>
        <translation>Switch Control</translation>
    </message>
    <message>
        <source>switchControl.desc</source>
        <translation>Use one or more switches to scan and choose items on the screen, type and perform other actions.</translation>
    </message>
    <message>
        <source>switchControl.appearance</source>
        <translation>Panel appearance</translation>
    </message>
    <message>
        <source>switchControl.hideAfterInactivity</source>
        <translation>Hide panels after inactivity</translation>
    </message>
    <message>
        <source>switchControl.inactivityDuration</source>
        <translation>Inactivity duration</translation>
    </message>
    <message>
        <source>switchControl.allowPlatformSwitching</source>
        <translation>Allow platform switching to control your computer</translation>
    </message>
    <message>
        <source>switchControl.panelEditor.desc</source>
        <translation>Create and edit custom panels.</translation>
    </message>
    <message>
        <source>switchControl.header.typing</source>
        <translation>Typing</translation>
    </message>
    <message>
        <source>switchControl.header.switches</source>
        <translation>Switches</translation>
    </message>
    <message>
        <source>switchControl.header.navigation</source>
        <translation>Navigation</translation>
    </message>
    <message>
        <source>switchControl.hoverTextToolbarEnabled</source>
        <translation>Show hover text toolbar</translation>
    </message>
    <message>
        <source>switchControl.automaticSpaces</source>
        <translation>Insert and remove spaces automatically</translation>
    </message>
    <message>
        <source>switchControl.automaticCapitals</source>
        <translation>Capitalize sentences automatically</translation>
    </message>
    <message>
        <source>global.keyboardPrefs.description</source>
        <translation>Set text replacements, spelling and other typing options in Keyboard settings.</translation>
    </message>
    <message>
        <source>switchControl.autoScanning</source>
        <translation>Automatic scanning</translation>
    </message>
    <message>
        <source>switchControl.autoScanning.instructions</source>
        <translation>Add a switch for moving to the next item before turning automatic scanning off.</translation>
    </message>
    <message>
        <source>switchControl.switches.timing</source>
        <translation>Switch Timing…</translation>
    </message>
    <message>
        <source>switchControl.navigationFeedback</source>
        <translation>Navigation feedback</translation>
    </message>
    <message>
        <source>switch.elementRestartOption</source>
        <translation>After a selection, scanning restarts at</translation>
    </message>
    <message>
        <source>switchControl.autoScanningAfterSelect</source>
        <translation>Resume automatic scanning after a selection</translation>
    </message>
    <message>
        <source>switchControl.reverseMouseWhenReachingScreenEdge</source>
        <translation>Reverse the pointer at the edge of the screen</translation>
    </message>
    <message>
        <source>switchControl.cursorSize</source>
        <translation>Cursor size</translation>
    </message>
    <message>
        <source>switchControl.pointerMoveStyle</source>
        <translation>Pointer precision</translation>
    </message>
    <message>
        <source>switchControl.autoScanCycleCount</source>
        <translation>Scan cycles</translation>
    </message>
    <message>
        <source>switchControl.navigation.timing</source>
        <translation>Navigation Timing…</translation>
    </message>
    <message>
        <source>switchControl.switches.timing.holdBeforePerform</source>
        <translation>Hold before performing the action</translation>
    </message>
    <message>
        <source>switchControl.switches.timing.ignoreRepeats</source>
        <translation>Ignore repeated presses for</translation>
    </message>
    <message>
        <source>switchControl.switches.timing.holdBeforeRepeat</source>
        <translation>Hold before repeating</translation>
    </message>
    <message>
        <source>switchControl.navigation.timing.sweepingCursor</source>
        <translation>Sweeping cursor</translation>
    </message>
    <message>
        <source>switchControl.navigation.timing.autoScanPanels</source>
        <translation>Automatic scanning of panels</translation>
    </message>
    <message>
        <source>switchControl.navigation.timing.autoScanElements</source>
        <translation>Automatic scanning of items</translation>
    </message>
    <message>
        <source>switchControl.navigation.timing.firstItem</source>
        <translation>Delay on the first item</translation>
    </message>
    <message>
        <source>switch.disableConfirm.message</source>
        <translation>Are you sure you want to turn off Switch Control?</translation>
    </message>
    <message>
        <source>switch.disableVirtualKeyboard.message</source>
        <translation>The on-screen keyboard is on. Turn it off and turn on Switch Control?</translation>
    </message>
    <message>
        <source>switch.deletePrompt.delete</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>switch.deletePrompt.cancel</source>
        <translation>Cancel</translation>
    </message>
    <message numerus="yes">
        <source>switch.deletePrompt.formatter</source>
        <translation>
            <numerusform>Delete this switch?</numerusform>
            <numerusform>Delete these %n switches?</numerusform>
        </translation>
    </message>
</context>
</TS>
