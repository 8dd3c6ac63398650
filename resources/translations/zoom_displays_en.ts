<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>Localizable</name>
    <message>
        <source>zoom.display.selection.any</source>
        <translation>Any Display</translation>
    </message>
    <message>
        <source>zoom.display.name.internalFinoraName</source>
        <translation>Built-in Finora Display</translation>
    </message>
    <message>
        <source>zoom.display.name.internalDisplayName</source>
        <translation>Built-in Display</translation>
    </message>
    <message>
        <source>zoom.display.name.TyvoDisplayName</source>
        <translation>Tyvo Display</translation>
    </message>
    <message>
        <source>zoom.display.name.beamLoftDisplay</source>
        <translation>BeamLoft Display</translation>
    </message>
    <message>
        <source>zoom.display.name.unknownDisplay</source>
        <translation>Unknown Display</translation>
    </message>
    <message>
        <source>zoom.display.name.displayNumberFormat</source>
        <translation>%1 (%2)</translation>
    </message>
    <message>
        <source>zoom.display.arrangement.title</source>
        <translation>Display Arrangement</translation>
    </message>
    <message>
        <source>zoom.display.arrangement.keyboardHint</source>
        <translation>Use the arrow keys to move between displays, and Return or Space to choose the highlighted one.</translation>
    </message>
</context>
</TS>
