<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>Localizable</name>
    <message>
        <source>audio.screenFlash.desc</source>
        <translation>Flash the screen when an alert sound occurs</translation>
    </message>
    <message>
        <source>audio.playStereoAsMono</source>
        <translation>Play stereo audio as mono</translation>
    </message>
    <message>
        <source>audio.playSystemSounds</source>
        <translation>Play system sounds</translation>
    </message>
    <message>
        <source>audio.spatialFollowsHead</source>
        <translation>Spatial audio follows head movements</translation>
    </message>
    <message>
        <source>global.soundPrefs</source>
        <translation>Open Sound Settings…</translation>
    </message>
    <message>
        <source>global.soundPrefs.description</source>
        <translation>Adjust the output volume, balance and alert sounds in Sound settings.</translation>
    </message>
</context>
</TS>
