<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>Localizable</name>
    <message>
        <source>zoom.enableHoverText</source>
        <translation>Hover Text</translation>
    </message>
    <message>
        <source>zoom.enableHoverColor</source>
        <translation>Hover Color</translation>
    </message>
    <message>
        <source>zoom.enableHoverTyping</source>
        <translation>Hover Typing</translation>
    </message>
    <message>
        <source>hoverText.optionsButton</source>
        <translation>%1 Options</translation>
    </message>
    <message>
        <source>hoverText.settings</source>
        <translation>Hover Text</translation>
    </message>
    <message>
        <source>hoverTyping.settings</source>
        <translation>Hover Typing</translation>
    </message>
    <message>
        <source>hoverColor.settings</source>
        <translation>Hover Color</translation>
    </message>
    <message>
        <source>hoverColor.appearance</source>
        <translation>Appearance</translation>
    </message>
    <message>
        <source>hoverText.shareAppearance</source>
        <translation>Shared with Hover Color.</translation>
    </message>
    <message>
        <source>hoverColor.shareAppearance</source>
        <translation>Shared with Hover Text.</translation>
    </message>
    <message>
        <source>hoverText.activationModifier.control</source>
        <translation>Ctrl</translation>
    </message>
    <message>
        <source>hoverText.activationModifier.option</source>
        <translation>Alt</translation>
    </message>
    <message>
        <source>hoverText.activationModifier.command</source>
        <translation>Super</translation>
    </message>
</context>
</TS>
