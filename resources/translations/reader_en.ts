<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>Localizable</name>
    <message>
        <source>narraLine.toggle</source>
        <translation>NarraLine</translation>
    </message>
    <message>
        <source>narraLine.desc</source>
        <translation>NarraLine describes aloud what is on the screen and lets you control the computer with the keyboard.</translation>
    </message>
    <message>
        <source>narraLine.toggle.formatter</source>
        <translation>To turn NarraLine on or off at any time, press %1.</translation>
    </message>
    <message>
        <source>prefpane.narraline.togglescreenreader.title</source>
        <translation>To turn NarraLine on or off at any time, hold Super and quickly press the fingerprint sensor three times.</translation>
    </message>
    <message>
        <source>narraLine.openTutorial</source>
        <translation>Open NarraLine Training…</translation>
    </message>
    <message>
        <source>narraLine.openUtility</source>
        <translation>Open NarraLine Utility…</translation>
    </message>
    <message>
        <source>narraLine.application.unavailable.title</source>
        <translation>This cannot be opened</translation>
    </message>
    <message>
        <source>narraLine.openTutorial.unavailable</source>
        <translation>NarraLine Training is not installed on this computer.</translation>
    </message>
    <message>
        <source>narraLine.openUtility.unavailable</source>
        <translation>NarraLine Utility is not installed on this computer.</translation>
    </message>
    <message>
        <source>audioDescriptions.title</source>
        <translation>Audio Descriptions</translation>
    </message>
    <message>
        <source>audioDescriptions.subtitle</source>
        <translation>Play audio descriptions of the video, when they are available.</translation>
    </message>
    <message>
        <source>accessibilityReader.auto.speak</source>
        <translation>Speak automatically</translation>
    </message>
    <message>
        <source>accessibilityReader.hotkey</source>
        <translation>View in reader</translation>
    </message>
    <message>
        <source>accessibilityReader.title</source>
        <translation>Reader</translation>
    </message>
    <message>
        <source>accessibilityReader.description</source>
        <translation>Shows the text of a window in a reader that is easy to read, and can read it aloud.</translation>
    </message>
    <message>
        <source>accessibilityReader.description.activate</source>
        <translation>To view in the reader, press %1.</translation>
    </message>
    <message>
        <source>accessibilityReader.options</source>
        <translation>Reader Options</translation>
    </message>
</context>
</TS>
