<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>Localizable</name>
    <message>
        <source>assistiveControl.theme.system</source>
        <translation>Match System</translation>
    </message>
    <message>
        <source>assistiveControl.theme.light</source>
        <translation>Light</translation>
    </message>
    <message>
        <source>assistiveControl.theme.dark</source>
        <translation>Dark</translation>
    </message>
    <message>
        <source>assistiveControl.theme.highContrast</source>
        <translation>High Contrast</translation>
    </message>
    <message>
        <source>keyboard.physical.stickyKeys</source>
        <translation>Sticky Keys</translation>
    </message>
    <message>
        <source>keyboard.physical.stickyKeys.desc</source>
        <translation>Press modifier keys one at a time instead of holding them down for keyboard shortcuts.</translation>
    </message>
    <message>
        <source>keyboard.physical.slowKeys</source>
        <translation>Slow Keys</translation>
    </message>
    <message>
        <source>keyboard.physical.slowKeys.desc</source>
        <translation>Keys are accepted only after they have been held down for a while.</translation>
    </message>
    <message>
        <source>keyboard.physical.optionsButton</source>
        <translation>%1 Options</translation>
    </message>
    <message>
        <source>keyboard.physical.stickyKeys.keyboardShortcut</source>
        <translation>Press the Shift key five times to turn Sticky Keys on or off</translation>
    </message>
    <message>
        <source>keyboard.physical.stickyKeys.beepOnModifier</source>
        <translation>Beep when a modifier key is set</translation>
    </message>
    <message>
        <source>keyboard.physical.stickyKeys.displayOnScreen</source>
        <translation>Display pressed keys on screen</translation>
    </message>
    <message>
        <source>keyboard.physical.stickyKeys.displayLocation</source>
        <translation>Display location</translation>
    </message>
    <message>
        <source>keyboard.physical.stickyKeys.displayLocation.topRight</source>
        <translation>Top right</translation>
    </message>
    <message>
        <source>keyboard.physical.stickyKeys.displayLocation.topLeft</source>
        <translation>Top left</translation>
    </message>
    <message>
        <source>keyboard.physical.stickyKeys.displayLocation.bottomRight</source>
        <translation>Bottom right</translation>
    </message>
    <message>
        <source>keyboard.physical.stickyKeys.displayLocation.bottomLeft</source>
        <translation>Bottom left</translation>
    </message>
    <message>
        <source>keyboard.physical.slowKeys.clickSounds</source>
        <translation>Use click key sounds</translation>
    </message>
    <message>
        <source>keyboard.physical.slowKeys.acceptanceDelay</source>
        <translation>Acceptance delay</translation>
    </message>
    <message numerus="yes">
        <source>keyboard.physical.slowKeys.acceptanceDelay.value</source>
        <translation>
            <numerusform>%Ln millisecond</numerusform>
            <numerusform>%Ln milliseconds</numerusform>
        </translation>
    </message>
    <message>
        <source>global.delay.short</source>
        <translation>Short</translation>
    </message>
    <message>
        <source>global.delay.long</source>
        <translation>Long</translation>
    </message>
    <message>
        <source>caption.color.gray</source>
        <translation>Gray</translation>
    </message>
    <message>
        <source>caption.color.orange</source>
        <translation>Orange</translation>
    </message>
    <message>
        <source>keyboard.virtual</source>
        <translation>On-Screen Keyboard</translation>
    </message>
    <message>
        <source>keyboard.virtual.desc</source>
        <translation>Use an on-screen keyboard, and click by resting the pointer (dwell).</translation>
    </message>
    <message>
        <source>global.openPanelEditor</source>
        <translation>Panel Editor…</translation>
    </message>
    <message>
        <source>global.panelEditor.unavailable.title</source>
        <translation>The Panel Editor cannot be opened</translation>
    </message>
    <message>
        <source>global.panelEditor.unavailable</source>
        <translation>The panel editor is not installed on this computer.</translation>
    </message>
    <message>
        <source>keyboard.virtual.panelEditor.desc</source>
        <translation>Create and edit custom panels.</translation>
    </message>
    <message>
        <source>global.general</source>
        <translation>General</translation>
    </message>
    <message>
        <source>keyboard.virtual.general.appearance</source>
        <translation>Appearance</translation>
    </message>
    <message>
        <source>keyboard.virtual.general.fadeAfterDelayEnable</source>
        <translation>Fade panels after inactivity</translation>
    </message>
    <message>
        <source>keyboard.virtual.general.fadeAfterDelayTime</source>
        <translation>Fade after</translation>
    </message>
    <message>
        <source>keyboard.virtual.general.fadeAfterDelayTransparency</source>
        <translation>Faded panel opacity</translation>
    </message>
    <message>
        <source>keyboard.virtual.general.tenPercent</source>
        <translation>10%</translation>
    </message>
    <message>
        <source>keyboard.virtual.general.oneHundredPercent</source>
        <translation>100%</translation>
    </message>
    <message>
        <source>keyboard.virtual.general.playSounds</source>
        <translation>Play key sounds</translation>
    </message>
    <message>
        <source>keyboard.virtual.general.mouseKeys</source>
        <translation>Accept a key when the mouse button is</translation>
    </message>
    <message>
        <source>keyboard.virtual.general.mouseKeys.down</source>
        <translation>Pressed</translation>
    </message>
    <message>
        <source>keyboard.virtual.general.mouseKeys.up</source>
        <translation>Released</translation>
    </message>
    <message>
        <source>keyboard.virtual.general.rightClick</source>
        <translation>Use right click to reach secondary keys</translation>
    </message>
    <message>
        <source>keyboard.virtual.general.automaticSpaces</source>
        <translation>Insert and remove spaces automatically</translation>
    </message>
    <message>
        <source>keyboard.virtual.general.automaticCapitals</source>
        <translation>Capitalize sentences automatically</translation>
    </message>
    <message>
        <source>keyboard.virtual.general.textPreferences</source>
        <translation>Text Settings…</translation>
    </message>
    <message>
        <source>keyboard.virtual.dwellCorners</source>
        <translation>Hot Corners</translation>
    </message>
    <message>
        <source>keyboard.virtual.dwellCorners.desc</source>
        <translation>Dwelling in a corner of the screen runs its action.</translation>
    </message>
    <message>
        <source>keyboard.virtual.dwellCorners.topLeft</source>
        <translation>Top left corner</translation>
    </message>
    <message>
        <source>keyboard.virtual.dwellCorners.bottomLeft</source>
        <translation>Bottom left corner</translation>
    </message>
    <message>
        <source>keyboard.virtual.dwellCorners.topRight</source>
        <translation>Top right corner</translation>
    </message>
    <message>
        <source>keyboard.virtual.dwellCorners.bottomRight</source>
        <translation>Bottom right corner</translation>
    </message>
    <message>
        <source>keyboard.virtual.dwellCorners.homePanelFollows</source>
        <translation>Move the home panel to a triggered hot corner</translation>
    </message>
    <message>
        <source>dwell.title</source>
        <translation>Dwell</translation>
    </message>
    <message>
        <source>dwell.desc</source>
        <translation>Rest the pointer on an item to act on it.</translation>
    </message>
    <message>
        <source>keyboard.virtual.dwell.panelActions</source>
        <translation>Show dwell actions in the home panel</translation>
    </message>
    <message>
        <source>keyboard.virtual.dwell.menuActions</source>
        <translation>Show dwell actions in the menu bar</translation>
    </message>
    <message>
        <source>keyboard.virtual.dwell.inMenuExtras</source>
        <translation>Always dwell in menu bar items</translation>
    </message>
    <message>
        <source>keyboard.virtual.dwell.inPanels</source>
        <translation>Always dwell in panels</translation>
    </message>
    <message>
        <source>keyboard.virtual.dwell.color</source>
        <translation>Dwell cursor color</translation>
    </message>
    <message>
        <source>keyboard.virtual.dwell.enableZoom</source>
        <translation>Zoom in on small targets</translation>
    </message>
    <message>
        <source>keyboard.virtual.dwell.zoomAfter</source>
        <translation>Zoom after</translation>
    </message>
    <message>
        <source>keyboard.virtual.dwell.hideIndicators</source>
        <translation>Hide progress indicators</translation>
    </message>
    <message>
        <source>keyboard.virtual.dwell.defaultOption</source>
        <translation>Default action</translation>
    </message>
    <message>
        <source>keyboard.virtual.dwell.revertToLeftClick</source>
        <translation>Return to left click after each action</translation>
    </message>
    <message>
        <source>keyboard.virtual.dwell.defaultTime</source>
        <translation>Dwell time</translation>
    </message>
    <message>
        <source>keyboard.virtual.dwell.panelTime</source>
        <translation>Dwell time in the home panel</translation>
    </message>
    <message>
        <source>keyboard.virtual.dwell.tolerance</source>
        <translation>Movement tolerance</translation>
    </message>
    <message>
        <source>keyboard.virtual.dwell.retriggerTolerance</source>
        <translation>Movement before dwelling again</translation>
    </message>
    <message>
        <source>dwell.none</source>
        <translation>Do Nothing</translation>
    </message>
    <message>
        <source>dwell.showHideAssistiveControlPanel</source>
        <translation>Show or Hide Panels</translation>
    </message>
    <message>
        <source>dwell.pauseAction.dwellCorner</source>
        <translation>Pause or Resume Dwell</translation>
    </message>
    <message>
        <source>dwell.pauseAction.action</source>
        <translation>Pause</translation>
    </message>
    <message>
        <source>dwell.leftClick</source>
        <translation>Left Click</translation>
    </message>
    <message>
        <source>dwell.rightClick</source>
        <translation>Right Click</translation>
    </message>
    <message>
        <source>dwell.doubleClick</source>
        <translation>Double Click</translation>
    </message>
    <message>
        <source>dwell.dragAndDrop</source>
        <translation>Drag and Drop</translation>
    </message>
    <message>
        <source>dwell.scrollMenu</source>
        <translation>Scroll Menu</translation>
    </message>
    <message>
        <source>dwell.optionsMenu</source>
        <translation>Options Menu</translation>
    </message>
    <message>
        <source>global.color.white</source>
        <translation>White</translation>
    </message>
    <message>
        <source>global.color.blue</source>
        <translation>Blue</translation>
    </message>
    <message>
        <source>global.color.red</source>
        <translation>Red</translation>
    </message>
    <message>
        <source>global.color.green</source>
        <translation>Green</translation>
    </message>
    <message>
        <source>global.color.yellow</source>
        <translation>Yellow</translation>
    </message>
    <message>
        <source>global.color.orange</source>
        <translation>Orange</translation>
    </message>
    <message>
        <source>global.button.turnOff</source>
        <translation>Turn Off</translation>
    </message>
    <message>
        <source>dwell.disableConfirm.message.dwellOnly</source>
        <translation>Turn off dwell and keep the on-screen keyboard on?</translation>
    </message>
    <message>
        <source>dwell.disableConfirm.message.virtualKeyboard</source>
        <translation>Turning off the on-screen keyboard also turns off dwell. Turn it off?</translation>
    </message>
    <message>
        <source>virtualKeyboard.disableConfirm.message</source>
        <translation>Turn off the on-screen keyboard?</translation>
    </message>
    <message>
        <source>dwell.disableSwitchConfirm.message</source>
        <translation>Switch Control is on. Turn it off and turn on the on-screen keyboard?</translation>
    </message>
    <message>
        <source>keyboard.access.toggle</source>
        <translation>Full Keyboard Access</translation>
    </message>
    <message>
        <source>keyboard.access.desc</source>
        <translation>Move the focus between all controls with the keyboard.</translation>
    </message>
    <message>
        <source>global.keyboardPrefs</source>
        <translation>Keyboard Settings…</translation>
    </message>
    <message>
        <source>global.keyboardPrefs.shortcuts.description</source>
        <translation>Change the keyboard shortcuts of the desktop.</translation>
    </message>
    <message>
        <source>keyboard.access.appearance</source>
        <translation>Appearance</translation>
    </message>
    <message>
        <source>keyboard.access.autoHide</source>
        <translation>Automatically hide the focus ring</translation>
    </message>
    <message>
        <source>keyboard.access.autoHideDelay</source>
        <translation>Hide after</translation>
    </message>
    <message>
        <source>keyboard.access.increaseSize</source>
        <translation>Make the focus ring larger</translation>
    </message>
    <message>
        <source>keyboard.access.highContrast</source>
        <translation>High-contrast focus ring</translation>
    </message>
    <message>
        <source>keyboard.access.color</source>
        <translation>Focus ring color</translation>
    </message>
    <message>
        <source>keyboard.access.commands</source>
        <translation>Commands</translation>
    </message>
    <message>
        <source>keyboard.access.restoreDefaults</source>
        <translation>Restore Defaults</translation>
    </message>
    <message>
        <source>keyboard.access.restoreDefault</source>
        <translation>Restore Default</translation>
    </message>
    <message>
        <source>keyboard.access.assign.%@</source>
        <translation>Press the keys for “%1”</translation>
    </message>
    <message>
        <source>keyboard.access.editCommand %@</source>
        <translation>Shortcut for “%1”</translation>
    </message>
    <message>
        <source>keyboard.access.chordHeld %@ %@</source>
        <translation>%1 is already the shortcut for “%2”. Choose other keys, or change that command first.</translation>
    </message>
    <message>
        <source>keyboard.access.tabUnavailable %@</source>
        <translation>Tab cannot be part of the shortcut for “%1”. Choose keys without Tab.</translation>
    </message>
    <message>
        <source>keyboard.access.category.basics</source>
        <translation>Basics</translation>
    </message>
    <message>
        <source>keyboard.access.category.navigation</source>
        <translation>Navigation</translation>
    </message>
    <message>
        <source>keyboard.access.command.help</source>
        <translation>Help</translation>
    </message>
    <message>
        <source>keyboard.access.command.next</source>
        <translation>Go to next element</translation>
    </message>
    <message>
        <source>keyboard.access.command.previous</source>
        <translation>Go to previous element</translation>
    </message>
    <message>
        <source>keyboard.access.command.activate</source>
        <translation>Perform default action</translation>
    </message>
    <message>
        <source>keyboard.access.command.moveUp</source>
        <translation>Move up</translation>
    </message>
    <message>
        <source>keyboard.access.command.moveDown</source>
        <translation>Move down</translation>
    </message>
    <message>
        <source>keyboard.access.command.moveLeft</source>
        <translation>Move left</translation>
    </message>
    <message>
        <source>keyboard.access.command.moveRight</source>
        <translation>Move right</translation>
    </message>
    <message>
        <source>keyboard.access.command.insideNext</source>
        <translation>Move inside next</translation>
    </message>
    <message>
        <source>keyboard.access.command.insidePrevious</source>
        <translation>Move inside previous</translation>
    </message>
    <message>
        <source>keyboard.access.command.passThrough</source>
        <translation>Toggle pass-through mode</translation>
    </message>
    <message>
        <source>keyboard.access.instruction.help</source>
        <translation>Press %1 for help.</translation>
    </message>
    <message>
        <source>keyboard.access.instruction.forward</source>
        <translation>Press %1 to move to the next element.</translation>
    </message>
    <message>
        <source>keyboard.access.instruction.backward</source>
        <translation>Press %1 to move to the previous element.</translation>
    </message>
    <message>
        <source>keyboard.access.instruction.activate</source>
        <translation>Press %1 to act on the element.</translation>
    </message>
    <message>
        <source>keyboard.access.instruction.group</source>
        <translation>Press %1 to move within a group.</translation>
    </message>
    <message>
        <source>keyboard.access.instruction.insideNext</source>
        <translation>Press %1 to move into the element.</translation>
    </message>
    <message>
        <source>keyboard.access.instruction.insidePrevious</source>
        <translation>Press %1 to move out of the element.</translation>
    </message>
    <message>
        <source>keyboard.access.options</source>
        <translation>Full Keyboard Access Options</translation>
    </message>
    <message>
        <source>keyboard.access.clear</source>
        <translation>Clear</translation>
    </message>
    <message>
        <source>keyboard.tab.fullKeyboardAccess</source>
        <translation>Full Keyboard Access</translation>
    </message>
    <message>
        <source>keyboard.tab.hardware</source>
        <translation>Hardware</translation>
    </message>
    <message>
        <source>keyboard.tab.virtualKeyboard</source>
        <translation>On-Screen Keyboard</translation>
    </message>
</context>
</TS>
