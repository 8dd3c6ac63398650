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
        <source>display.textSize.app.calendar</source>
        <translation>Calendar</translation>
    </message>
    <message>
        <source>display.textSize.app.fileManager</source>
        <translation>Trovel</translation>
    </message>
    <message>
        <source>display.textSize.app.mail</source>
        <translation>Mail</translation>
    </message>
    <message>
        <source>display.textSize.app.messages</source>
        <translation>Messages</translation>
    </message>
    <message>
        <source>display.textSize.app.notes</source>
        <translation>Notes</translation>
    </message>
    <message>
        <source>Menu Options - Development Support Feature</source>
        <translation>Menu Options</translation>
    </message>
    <message>
        <source>display.textSize.unknownApp</source>
        <translation>Unknown application</translation>
    </message>
    <message>
        <source>display.textSize.row.label</source>
        <translation>Text size</translation>
    </message>
    <message>
        <source>display.textSize.row.description</source>
        <translation>The size of text in applications that follow it and in parts of the system.</translation>
    </message>
    <message>
        <source>display.textSize.fontSizeDefault</source>
        <translation>Default</translation>
    </message>
    <message>
        <source>display.textSize.fontSizeDefault.example</source>
        <translation>Text at the default size</translation>
    </message>
    <message>
        <source>display.textSize.fontSizeValueFormat</source>
        <translation>%1 pt</translation>
    </message>
    <message>
        <source>display.textSize.fontSizeValueFormat.example</source>
        <translation>Text at %1 points</translation>
    </message>
    <message>
        <source>display.textSize.sheet.title</source>
        <translation>Text Size</translation>
    </message>
    <message>
        <source>display.textSize.sheet.description</source>
        <translation>Choose the size of text. Applications listed below can keep a size of their own.</translation>
    </message>
    <message>
        <source>display.textSize.sheet.description.withSystemFeatures</source>
        <translation>Choose the size of text in applications, sidebars, menus and Voice Control labels. Applications listed below can keep a size of their own.</translation>
    </message>
    <message>
        <source>display.textSize.slider.hiddenLabel</source>
        <translation>Text size</translation>
    </message>
    <message>
        <source>display.textSize.slider.minValue.label</source>
        <translation>A</translation>
    </message>
    <message>
        <source>display.textSize.slider.minValue.accessibilityLabel</source>
        <translation>Smaller text</translation>
    </message>
    <message>
        <source>display.textSize.slider.maxValue.label</source>
        <translation>A</translation>
    </message>
    <message>
        <source>display.textSize.slider.maxValue.accessibilityLabel</source>
        <translation>Larger text</translation>
    </message>
    <message>
        <source>display.textSize.appPicker.usePreferredReadingSize</source>
        <translation>Use preferred reading size</translation>
    </message>
    <message>
        <source>display.textSize.appPicker.customizedInApp</source>
        <translation>Customized in app</translation>
    </message>
    <message>
        <source>display.textSize.appPicker.internalOnly</source>
        <translation>Internal only</translation>
    </message>
</context>
</TS>
