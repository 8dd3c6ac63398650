<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>Localizable</name>
    <message>
        <source>display.textSize.sidebar</source>
        <translation>Sidebar</translation>
    </message>
    <message>
        <source>display.textSize.voiceControl</source>
        <translation>Voice Control labels</translation>
    </message>
    <message>
        <source>display.textSize.menu</source>
        <translation>Menus</translation>
    </message>
    <message>
        <source>display.textSize.unknownApp</source>
        <translation>Unknown application</translation>
    </message>
</context>
</TS>
