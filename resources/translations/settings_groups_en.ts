<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>Localizable</name>
    <!-- Settings groups (preference domains and settings panes) named in words for notices. -->
    <message>
        <source>settingsGroup.accessibility</source>
        <translation>Accessibility</translation>
    </message>
    <message>
        <source>settingsGroup.global</source>
        <translation>Settings shared by all applications</translation>
    </message>
    <message>
        <source>settingsGroup.featureFlags</source>
        <translation>Features of this computer</translation>
    </message>
    <message>
        <source>settingsGroup.dictation</source>
        <translation>Dictation and voice commands</translation>
    </message>
    <message>
        <source>settingsGroup.voiceControl</source>
        <translation>Voice Control</translation>
    </message>
    <message>
        <source>settingsGroup.ovik</source>
        <translation>Voice Assistant</translation>
    </message>
    <message>
        <source>settingsGroup.ovikServices</source>
        <translation>Voice Assistant services</translation>
    </message>
    <message>
        <source>settingsGroup.ovikVoiceTrigger</source>
        <translation>Voice Assistant listening</translation>
    </message>
    <message>
        <source>settingsGroup.mediaAccessibility</source>
        <translation>Captions and color filters</translation>
    </message>
    <message>
        <source>settingsGroup.liveSpeech</source>
        <translation>Live Speech phrases</translation>
    </message>
    <message>
        <source>settingsGroup.nameRecognition</source>
        <translation>Name Recognition</translation>
    </message>
    <message>
        <source>settingsGroup.vocalShortcuts</source>
        <translation>Vocal Shortcuts</translation>
    </message>
    <message>
        <source>settingsGroup.personalAudio</source>
        <translation>Headphone Accommodations</translation>
    </message>
    <message>
        <source>settingsGroup.hearingDevices</source>
        <translation>Hearing Devices</translation>
    </message>
    <message>
        <source>settingsGroup.backgroundSounds</source>
        <translation>Background Sounds</translation>
    </message>
    <message>
        <source>settingsGroup.speechVoices</source>
        <translation>Speech voices</translation>
    </message>
    <message>
        <source>settingsGroup.speech</source>
        <translation>Speech</translation>
    </message>
    <message>
        <source>settingsGroup.speechRecognition</source>
        <translation>Speech recognition</translation>
    </message>
    <message>
        <source>settingsGroup.keyboardShortcuts</source>
        <translation>Keyboard shortcuts</translation>
    </message>
    <message>
        <source>settingsGroup.pointerDevices</source>
        <translation>Mouse and trackpad</translation>
    </message>
    <message>
        <source>settingsGroup.machine</source>
        <translation>Mouse and trackpad of this computer</translation>
    </message>
    <message>
        <source>settingsGroup.touchMouse</source>
        <translation>Touch mouse</translation>
    </message>
    <message>
        <source>settingsGroup.calendar</source>
        <translation>Calendar</translation>
    </message>
    <message>
        <source>settingsGroup.fileManager</source>
        <translation>File Manager</translation>
    </message>
    <message>
        <source>settingsGroup.mail</source>
        <translation>Mail</translation>
    </message>
    <message>
        <source>settingsGroup.messages</source>
        <translation>Messages</translation>
    </message>
    <message>
        <source>settingsGroup.notes</source>
        <translation>Notes</translation>
    </message>
    <message>
        <source>settingsGroup.pane.ovik</source>
        <translation>Voice Assistant</translation>
    </message>
    <message>
        <source>settingsGroup.pane.sound</source>
        <translation>Sound</translation>
    </message>
    <message>
        <source>settingsGroup.pane.keyboard</source>
        <translation>Keyboard</translation>
    </message>
    <message>
        <source>settingsGroup.anotherApplication</source>
        <translation>another application</translation>
    </message>
</context>
</TS>
