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
</context>
</TS>
