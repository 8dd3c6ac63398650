<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>Localizable</name>
    <message>
        <source>headMouse.mode</source>
        <translation>Tracking mode</translation>
    </message>
    <message>
        <source>headMouse.pointerSpeed</source>
        <translation>Pointer speed</translation>
    </message>
    <message>
        <source>headMouse.distanceToEdge</source>
        <translation>Distance to edge</translation>
    </message>
    <message>
        <source>headMouse.distanceToEdge.footer</source>
        <translation>How far from the edge of the screen the pointer moves to it.</translation>
    </message>
    <message>
        <source>headMouse.assignment.assign</source>
        <translation>Assign…</translation>
    </message>
    <message>
        <source>pointerControl.deviceAssign.header.pauseResume</source>
        <translation>Assign a Switch to Pause or Resume</translation>
    </message>
    <message>
        <source>pointerControl.deviceAssign.header.recalibrate</source>
        <translation>Assign a Switch to Recalibrate</translation>
    </message>
    <message>
        <source>pointerControl.deviceAssign.header.undefinedAction</source>
        <translation>Assign a Switch</translation>
    </message>
    <message>
        <source>pointerControl.deviceAssign.chooseType</source>
        <translation>Switch type</translation>
    </message>
    <message>
        <source>pointerControl.deviceAssign.physicalSwitch</source>
        <translation>Physical switch</translation>
    </message>
    <message>
        <source>pointerControl.deviceAssign.facialExpression</source>
        <translation>Facial expression</translation>
    </message>
    <message>
        <source>pointerControl.deviceAssign.selectFacialExpression</source>
        <translation>Facial expression to use</translation>
    </message>
    <message>
        <source>pointerControl.deviceAssign.facialExpression.loadError</source>
        <translation>Facial expressions can’t be offered.</translation>
    </message>
    <message>
        <source>pointerControl.deviceAssign.physicalSwitch.header</source>
        <translation>Press the Switch</translation>
    </message>
    <message>
        <source>pointerControl.deviceAssign.physicalSwitch.loadError</source>
        <translation>Switches can’t be recorded.</translation>
    </message>
    <message>
        <source>pointerControl.validationError</source>
        <translation>This switch can’t be assigned.</translation>
    </message>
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
