<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>Localizable</name>
    <message>
        <source>global.button.ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>global.button.cancel</source>
        <translation>Cancel</translation>
    </message>
</context>
</TS>
