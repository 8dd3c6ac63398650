<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>Vistra</name>
    <message>
        <source>Other</source>
        <comment>A picker's entry for a stored choice that is none of its options and cannot be shown as it is (a number too long to read)</comment>
        <translation>Other</translation>
    </message>
    <message>
        <source>No option chosen</source>
        <comment>The description of a picker whose stored choice is none of its options</comment>
        <translation>No option chosen</translation>
    </message>
    <message>
        <source>Clear text</source>
        <translation>Clear text</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>Search</translation>
    </message>
</context>
</TS>
