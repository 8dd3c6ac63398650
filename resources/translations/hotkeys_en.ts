<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>Localizable</name>
    <message>
        <source>hotkey.none</source>
        <translation>None</translation>
    </message>
    <message>
        <source>hotkey.edit</source>
        <translation>Double-click, or press Return, to record a new shortcut</translation>
    </message>
    <message>
        <source>hotkey.clear</source>
        <translation>Clear</translation>
    </message>
    <message>
        <source>hotkey.conflict</source>
        <translation>Another shortcut uses the same keys</translation>
    </message>
</context>
</TS>
