<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>Localizable</name>
    <message>
        <source>display.reduceMotion</source>
        <translation>Reduce motion</translation>
    </message>
    <message>
        <source>display.animatedImages</source>
        <translation>Play animated images</translation>
    </message>
    <message>
        <source>display.preferNonBlinkingCursor</source>
        <translation>Prefer non-blinking cursor indicator</translation>
    </message>
    <message>
        <source>display.motionCues</source>
        <translation>Show motion cues</translation>
    </message>
    <message>
        <source>display.motionCues.info</source>
        <translation>Animated dots at the edges of the screen follow changes of the vehicle's motion, which can ease motion sickness.</translation>
    </message>
    <message>
        <source>display.motionCues.appearance</source>
        <translation>Motion Cues Appearance…</translation>
    </message>
    <message>
        <source>display.motionCues.appearance.info</source>
        <translation>Choose how motion cues look on the screen.</translation>
    </message>
    <message>
        <source>display.motionCues.pattern</source>
        <translation>Pattern</translation>
    </message>
    <message>
        <source>display.motionCues.pattern.default</source>
        <translation>Default</translation>
    </message>
    <message>
        <source>display.motionCues.pattern.dynamic</source>
        <translation>Dynamic</translation>
    </message>
    <message>
        <source>display.motionCues.pattern.info</source>
        <translation>The dynamic pattern changes its shape with the motion.</translation>
    </message>
    <message>
        <source>display.motionCues.color</source>
        <translation>Color</translation>
    </message>
    <message>
        <source>display.motionCues.color.info</source>
        <translation>The color of the dots.</translation>
    </message>
    <message>
        <source>display.motionCues.color.grayscale</source>
        <translation>Grayscale</translation>
    </message>
    <message>
        <source>display.motionCues.color.red</source>
        <translation>Red</translation>
    </message>
    <message>
        <source>display.motionCues.color.orange</source>
        <translation>Orange</translation>
    </message>
    <message>
        <source>display.motionCues.color.yellow</source>
        <translation>Yellow</translation>
    </message>
    <message>
        <source>display.motionCues.color.green</source>
        <translation>Green</translation>
    </message>
    <message>
        <source>display.motionCues.color.blue</source>
        <translation>Blue</translation>
    </message>
    <message>
        <source>display.motionCues.color.purple</source>
        <translation>Purple</translation>
    </message>
    <message>
        <source>display.motionCues.size</source>
        <translation>Larger dots</translation>
    </message>
    <message>
        <source>display.motionCues.density</source>
        <translation>More dots</translation>
    </message>
    <message>
        <source>display.motionCues.visibility.info</source>
        <translation>Larger and more dots are easier to see.</translation>
    </message>
</context>
</TS>
