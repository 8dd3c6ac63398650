<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>Localizable</name>
    <message>
        <source>global.button.done</source>
        <translation>Done</translation>
    </message>
</context>
</TS>
