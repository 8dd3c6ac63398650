<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>Accessibility</name>
    <message>
        <source>category.vision.title</source>
        <translation>Vision</translation>
    </message>
    <message>
        <source>category.hearing.title</source>
        <translation>Hearing</translation>
    </message>
    <message>
        <source>category.motor.title</source>
        <translation>Motor</translation>
    </message>
    <message>
        <source>category.speech.title</source>
        <translation>Speech</translation>
    </message>
    <message>
        <source>zoom.title</source>
        <translation>Zoom</translation>
    </message>
    <message>
        <source>screenReader.title</source>
        <translation>NarraLine</translation>
    </message>
    <message>
        <source>hoverText.title</source>
        <translation>Hover Text</translation>
    </message>
    <message>
        <source>invertColors.title</source>
        <translation>Invert Colors</translation>
    </message>
    <message>
        <source>colorFilters.title</source>
        <translation>Color Filters</translation>
    </message>
    <message>
        <source>increaseContrast.title</source>
        <translation>Increase Contrast</translation>
    </message>
    <message>
        <source>reduceTransparency.title</source>
        <translation>Reduce Transparency</translation>
    </message>
    <message>
        <source>reduceMotion.title</source>
        <translation>Reduce Motion</translation>
    </message>
    <message>
        <source>liveCaptions.title</source>
        <translation>Live Captions</translation>
    </message>
    <message>
        <source>monoAudio.title</source>
        <translation>Mono Audio</translation>
    </message>
    <message>
        <source>backgroundSounds.title</source>
        <translation>Background Sounds</translation>
    </message>
    <message>
        <source>voiceControl.title</source>
        <translation>Voice Control</translation>
    </message>
    <message>
        <source>switchControl.title</source>
        <translation>Switch Control</translation>
    </message>
    <message>
        <source>fullKeyboardAccess.title</source>
        <translation>Full Keyboard Access</translation>
    </message>
    <message>
        <source>accessibilityKeyboard.title</source>
        <translation>On-Screen Keyboard</translation>
    </message>
    <message>
        <source>stickyKeys.title</source>
        <translation>Sticky Keys</translation>
    </message>
    <message>
        <source>slowKeys.title</source>
        <translation>Slow Keys</translation>
    </message>
    <message>
        <source>mouseKeys.title</source>
        <translation>Mouse Keys</translation>
    </message>
    <message>
        <source>headPointer.title</source>
        <translation>Head Pointer</translation>
    </message>
    <message>
        <source>liveSpeech.title</source>
        <translation>Live Speech</translation>
    </message>
    <message>
        <source>speakSelection.title</source>
        <translation>Speak Selection</translation>
    </message>
</context>
</TS>
