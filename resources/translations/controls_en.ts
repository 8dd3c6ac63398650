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
    <message numerus="yes">
        <source>global.unit.fontSize.point.spoken</source>
        <comment>The font-size unit as a screen reader says it after a number</comment>
        <translation>
            <numerusform>point</numerusform>
            <numerusform>points</numerusform>
        </translation>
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
