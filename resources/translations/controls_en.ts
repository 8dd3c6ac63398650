<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>Localizable</name>
    <message>
        <source>global.button.done</source>
        <translation>Done</translation>
    </message>
    <message>
        <source>global.color.changeCustom</source>
        <translation>Change Custom Color…</translation>
    </message>
    <message>
        <source>global.speed.slower</source>
        <translation>Slower</translation>
    </message>
    <message>
        <source>global.speed.faster</source>
        <translation>Faster</translation>
    </message>
    <message>
        <source>global.volume.decrease</source>
        <translation>Decrease volume</translation>
    </message>
    <message>
        <source>global.volume.increase</source>
        <translation>Increase volume</translation>
    </message>
    <message>
        <source>global.state.left</source>
        <translation>Left</translation>
    </message>
    <message>
        <source>global.state.right</source>
        <translation>Right</translation>
    </message>
    <message>
        <source>global.state.left.short</source>
        <translation>L</translation>
    </message>
    <message>
        <source>global.state.right.short</source>
        <translation>R</translation>
    </message>
    <message>
        <source>global.tone.dark</source>
        <translation>Darker</translation>
    </message>
    <message>
        <source>global.tone.light</source>
        <translation>Brighter</translation>
    </message>
    <message>
        <source>global.unit.fontSize.point</source>
        <translation>pt</translation>
    </message>
    <message>
        <source>global.unit.seconds</source>
        <translation>seconds</translation>
    </message>
    <message>
        <source>global.unit.percent</source>
        <translation>%</translation>
    </message>
    <message>
        <source>global.unit.pixels</source>
        <translation>pixels</translation>
    </message>
    <message>
        <source>global.value.percent</source>
        <comment>A slider's value as a screen reader reads it: a whole percentage (%1)</comment>
        <translation>%1%</translation>
    </message>
    <message numerus="yes">
        <source>global.value.seconds</source>
        <comment>A slider's value as a screen reader reads it: a number of seconds (%1, maybe with a fraction)</comment>
        <translation>
            <numerusform>%1 second</numerusform>
            <numerusform>%1 seconds</numerusform>
        </translation>
    </message>
    <message>
        <source>global.value.times</source>
        <comment>A slider's value as a screen reader reads it: a scale factor (%1), as in 1.5 times the normal size</comment>
        <translation>%1×</translation>
    </message>
    <message>
        <source>global.value.degrees</source>
        <comment>A slider's value as a screen reader reads it: an angle in degrees (%1), as a hue on the colour wheel</comment>
        <translation>%1°</translation>
    </message>
    <message>
        <source>global.value.balance.centred</source>
        <comment>A balance slider's value as a screen reader reads it, in the middle</comment>
        <translation>Centred</translation>
    </message>
    <message>
        <source>global.value.balance.left</source>
        <comment>A balance slider's value as a screen reader reads it: towards the left by a percentage (%1, as "50%")</comment>
        <translation>Left %1</translation>
    </message>
    <message>
        <source>global.value.balance.right</source>
        <comment>A balance slider's value as a screen reader reads it: towards the right by a percentage (%1, as "50%")</comment>
        <translation>Right %1</translation>
    </message>
    <message>
        <source>%1 (%2%3)</source>
        <comment>Localized setting title, value, localized unit (e.g. “pt”, “%”). E.g.: Pointer speed (100%)</comment>
        <translation>%1 (%2%3)</translation>
    </message>
    <message numerus="yes">
        <source>minute.formatter</source>
        <translation>
            <numerusform>minute</numerusform>
            <numerusform>minutes</numerusform>
        </translation>
    </message>
</context>
</TS>
