<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>Localizable</name>
    <message>
        <source>speech.voice.demoText</source>
        <translation>Hello, my name is %1. This is my voice.</translation>
    </message>
    <message>
        <source>spokenContent.selection.keyCombo</source>
        <translation>Key combination</translation>
    </message>
    <message>
        <source>spokenContent.selection.keyComboHelp</source>
        <translation>Press the keys to use; Tab moves on</translation>
    </message>
    <message>
        <source>spokenContent.selection.capsLock</source>
        <translation>Caps Lock</translation>
    </message>
    <message>
        <source>spokenContent.announcements.phrase.application</source>
        <translation>Application name</translation>
    </message>
    <message>
        <source>spokenContent.announcements.phrase.next</source>
        <translation>Next phrase in list</translation>
    </message>
    <message>
        <source>spokenContent.announcements.phrase.random</source>
        <translation>Random phrase from list</translation>
    </message>
    <message>
        <source>spokenContent.selection.noModifierAlert.title</source>
        <translation>Use a key combination without a modifier key?</translation>
    </message>
    <message>
        <source>spokenContent.selection.noModifierAlert.message</source>
        <translation>Pressing this key alone will speak the selection, so the key can no longer be used for anything else.</translation>
    </message>
    <message>
        <source>spokenContent.selection.noModifierAlert.okButton</source>
        <translation>Use Key</translation>
    </message>
</context>
<context>
    <name>TalkingAlerts</name>
    <message>
        <source>TalkingAlerts.AlertFromAppNamePrefix</source>
        <translation>Alert from %1</translation>
    </message>
</context>
</TS>
