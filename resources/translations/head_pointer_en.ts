<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>Localizable</name>
    <message>
        <source>headMouse.preview.accessibilityName</source>
        <translation>Camera preview</translation>
    </message>
    <message>
        <source>headMouse.preview.noCamera</source>
        <translation>No camera is available.</translation>
    </message>
    <message>
        <source>headMouse.input.label</source>
        <translation>Camera:</translation>
    </message>
    <message>
        <source>headMouse.input.accessibilityName</source>
        <translation>Camera</translation>
    </message>
    <message>
        <source>headMouse.input.unknown</source>
        <translation>Unknown Camera</translation>
    </message>
    <message>
        <source>headMouse.input.noCamera</source>
        <translation>No Camera</translation>
    </message>
</context>
</TS>
