<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>Localizable</name>
    <message>
        <source>speech.voice.demoText</source>
        <translation>Hello, my name is %1. This is my voice.</translation>
    </message>
</context>
</TS>
