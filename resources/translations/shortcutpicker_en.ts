<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>Accessibility</name>
    <message>
        <source>shortcutPicker.title</source>
        <translation>Choose a Shortcut</translation>
    </message>
    <message>
        <source>shortcutPicker.choose</source>
        <translation>Choose</translation>
    </message>
    <message>
        <source>shortcutPicker.cancel</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>shortcutPicker.noShortcuts</source>
        <translation>You have no shortcuts yet.</translation>
    </message>
</context>
</TS>
