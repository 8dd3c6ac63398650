<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>Localizable</name>
    <message>
        <source>alternateMouseButtons.action.unknown</source>
        <translation>Unknown action</translation>
    </message>
    <message>
        <source>alternateMouseButtons.switch.unassigned</source>
        <translation>Not assigned</translation>
    </message>
    <message>
        <source>alternateMouseButtons.switchType</source>
        <translation>Perform this action with</translation>
    </message>
    <message>
        <source>alternateMouseButtons.switch.physical</source>
        <translation>A switch, key or button</translation>
    </message>
    <message>
        <source>alternateMouseButtons.switch.facialExpression</source>
        <translation>A facial expression</translation>
    </message>
    <message>
        <source>alternateMouseButtons.switch.facialExpression.noCamera</source>
        <translation>A facial expression (no camera available)</translation>
    </message>
    <message>
        <source>alternateMouseButtons.facialExpression</source>
        <translation>Facial expression:</translation>
    </message>
    <message>
        <source>alternateMouseButtons.action</source>
        <translation>Action:</translation>
    </message>
    <message>
        <source>alternateMouseButtons.name</source>
        <translation>Name:</translation>
    </message>
    <message>
        <source>switch.deviceAssignmentInputWarning.label</source>
        <translation>“%1” is now used for %2 and no longer types or clicks as it did.</translation>
    </message>
    <message>
        <source>switch.deletePrompt.formatter</source>
        <translation>Remove %1 switch assignment(s)?</translation>
    </message>
    <message>
        <source>switch.deletePrompt.delete</source>
        <translation>Remove</translation>
    </message>
    <message>
        <source>switch.deletePrompt.cancel</source>
        <translation>Cancel</translation>
    </message>
</context>
</TS>
