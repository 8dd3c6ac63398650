<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>Localizable</name>
    <message>
        <source>liveSpeech.recent.count.none</source>
        <translation>None</translation>
    </message>
    <message>
        <source>liveSpeech.category.recents</source>
        <translation>Recents</translation>
    </message>
    <message>
        <source>liveSpeech.category.saved</source>
        <translation>Saved</translation>
    </message>
</context>
</TS>
