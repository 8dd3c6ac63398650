<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>Localizable</name>
    <message>
        <source>eqChart.accessibility.name</source>
        <translation>Equalizer</translation>
    </message>
    <message>
        <source>eqChart.accessibility.value</source>
        <translation>Horizontal %1, vertical %2</translation>
    </message>
</context>
<context>
    <name>HearingLibrary</name>
    <message>
        <source>ComfortSoundsTinnitusChartSingleAxisValue</source>
        <translation>%1%</translation>
    </message>
</context>
</TS>
