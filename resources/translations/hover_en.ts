<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>Localizable</name>
    <message>
        <source>caption.color.black</source>
        <translation>Black</translation>
    </message>
    <message>
        <source>caption.color.blue</source>
        <translation>Blue</translation>
    </message>
    <message>
        <source>caption.color.cyan</source>
        <translation>Cyan</translation>
    </message>
    <message>
        <source>caption.color.green</source>
        <translation>Green</translation>
    </message>
    <message>
        <source>caption.color.magenta</source>
        <translation>Magenta</translation>
    </message>
    <message>
        <source>caption.color.red</source>
        <translation>Red</translation>
    </message>
    <message>
        <source>caption.color.white</source>
        <translation>White</translation>
    </message>
    <message>
        <source>caption.color.yellow</source>
        <translation>Yellow</translation>
    </message>
    <message>
        <source>hoverText.fontSizeFormat</source>
        <translation>%1 pt</translation>
    </message>
    <message>
        <source>hoverText.fontSize</source>
        <translation>Text size</translation>
    </message>
    <message>
        <source>hoverText.fontFamily</source>
        <translation>Text font</translation>
    </message>
    <message>
        <source>hoverText.activationModifier</source>
        <translation>Activation modifier</translation>
    </message>
    <message>
        <source>hoverText.activationLock</source>
        <translation>Activation lock</translation>
    </message>
    <message>
        <source>hoverText.textEntryLocation</source>
        <translation>Text-entry location</translation>
    </message>
    <message>
        <source>hoverText.textEntryLocation.off</source>
        <translation>Off</translation>
    </message>
    <message>
        <source>hoverText.textEntryLocation.nearLine</source>
        <translation>Near the line</translation>
    </message>
    <message>
        <source>hoverText.textEntryLocation.topLeft</source>
        <translation>Top left</translation>
    </message>
    <message>
        <source>hoverText.textEntryLocation.topRight</source>
        <translation>Top right</translation>
    </message>
    <message>
        <source>hoverText.textEntryLocation.bottomLeft</source>
        <translation>Bottom left</translation>
    </message>
    <message>
        <source>hoverText.textEntryLocation.bottomRight</source>
        <translation>Bottom right</translation>
    </message>
    <message>
        <source>hoverText.textEntryLocation.custom</source>
        <translation>Custom</translation>
    </message>
    <message>
        <source>hoverText.colors</source>
        <translation>Colors</translation>
    </message>
    <message>
        <source>hoverText.colors.text</source>
        <translation>Text color</translation>
    </message>
    <message>
        <source>hoverText.colors.insertionPoint</source>
        <translation>Insertion point color</translation>
    </message>
    <message>
        <source>hoverText.colors.background</source>
        <translation>Background color</translation>
    </message>
    <message>
        <source>hoverText.colors.border</source>
        <translation>Border color</translation>
    </message>
    <message>
        <source>hoverText.colors.elementHighlight</source>
        <translation>Element highlight color</translation>
    </message>
</context>
<context>
    <name>Accessibility</name>
    <message>
        <source>MODIFIER_CONTROL</source>
        <translation>Ctrl</translation>
    </message>
    <message>
        <source>MODIFIER_OPTION</source>
        <translation>Alt</translation>
    </message>
    <message>
        <source>MODIFIER_COMMAND</source>
        <translation>Super</translation>
    </message>
    <message>
        <source>HoverText.description.control</source>
        <translation>Hold Ctrl while the pointer is over an item to show its text larger in a separate window.</translation>
    </message>
    <message>
        <source>HoverText.description.option</source>
        <translation>Hold Alt while the pointer is over an item to show its text larger in a separate window.</translation>
    </message>
    <message>
        <source>HoverText.description.command</source>
        <translation>Hold Super while the pointer is over an item to show its text larger in a separate window.</translation>
    </message>
    <message>
        <source>HoverColor.description.control</source>
        <translation>Hold Ctrl while the pointer is over an item to show its color.</translation>
    </message>
    <message>
        <source>HoverColor.description.option</source>
        <translation>Hold Alt while the pointer is over an item to show its color.</translation>
    </message>
    <message>
        <source>HoverColor.description.command</source>
        <translation>Hold Super while the pointer is over an item to show its color.</translation>
    </message>
</context>
</TS>
