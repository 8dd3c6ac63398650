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
        <source>global.button.next</source>
        <translation>Next</translation>
    </message>
    <message>
        <source>global.button.options</source>
        <translation>Options…</translation>
    </message>
    <message>
        <source>global.default</source>
        <translation>Default</translation>
    </message>
    <message>
        <source>global.custom</source>
        <translation>Custom</translation>
    </message>
    <message>
        <source>global.button.cancel</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>global.button.edit</source>
        <translation>Edit…</translation>
    </message>
    <message>
        <source>global.button.remove</source>
        <translation>Remove</translation>
    </message>
    <message>
        <source>global.button.add</source>
        <translation>Add</translation>
    </message>
    <message>
        <source>global.button.delete</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>global.alert.destructiveActions</source>
        <translation>Delete Remove Forget Replace Erase</translation>
    </message>
    <message>
        <source>global.button.download</source>
        <translation>Download</translation>
    </message>
    <message>
        <source>global.choose</source>
        <translation>Choose…</translation>
    </message>
    <message>
        <source>feature.narraLine.title</source>
        <translation>NarraLine</translation>
    </message>
    <message>
        <source>feature.zoom.title</source>
        <translation>Zoom</translation>
    </message>
    <message>
        <source>feature.hoverText.title</source>
        <translation>Hover Text</translation>
    </message>
    <message>
        <source>feature.display.title</source>
        <translation>Display</translation>
    </message>
    <message>
        <source>feature.motion.title</source>
        <translation>Motion</translation>
    </message>
    <message>
        <source>feature.spokenContent.title</source>
        <translation>Spoken Content</translation>
    </message>
    <message>
        <source>feature.descriptions.title</source>
        <translation>Audio Descriptions</translation>
    </message>
    <message>
        <source>feature.hearingAids.title</source>
        <translation>Hearing Devices</translation>
    </message>
    <message>
        <source>feature.audio.title</source>
        <translation>Audio</translation>
    </message>
    <message>
        <source>feature.rtt.title</source>
        <translation>RTT</translation>
    </message>
    <message>
        <source>feature.captions.title</source>
        <translation>Captions</translation>
    </message>
    <message>
        <source>feature.liveSpeech.title</source>
        <translation>Live Speech</translation>
    </message>
    <message>
        <source>feature.systemTranscription.title</source>
        <translation>Live Captions</translation>
    </message>
    <message>
        <source>feature.voiceControl.title</source>
        <translation>Voice Control</translation>
    </message>
    <message>
        <source>feature.keyboard.title</source>
        <translation>Keyboard</translation>
    </message>
    <message>
        <source>feature.pointerControl.title</source>
        <translation>Pointer Control</translation>
    </message>
    <message>
        <source>feature.personalVoice.title</source>
        <translation>Personal Voice</translation>
    </message>
    <message>
        <source>feature.switchControl.title</source>
        <translation>Switch Control</translation>
    </message>
    <message>
        <source>feature.ovik.title</source>
        <translation>Ovik</translation>
    </message>
    <message>
        <source>feature.shortcut.title</source>
        <translation>Accessibility Shortcut</translation>
    </message>
    <message>
        <source>feature.avs.title</source>
        <translation>Vocal Shortcuts</translation>
    </message>
    <message>
        <source>feature.nameRecognition.title</source>
        <translation>Name Recognition</translation>
    </message>
    <message>
        <source>feature.guestPass.title</source>
        <translation>Guest</translation>
    </message>
    <message>
        <source>global.button.help</source>
        <translation>Help</translation>
    </message>
    <message>
        <source>global.link.learnMore</source>
        <translation>Learn more…</translation>
    </message>
    <message>
        <source>global.settingUnavailable</source>
        <translation>%1 is not available on this computer.</translation>
    </message>
    <message>
        <source>global.setByAdministrator</source>
        <translation>Set by your administrator</translation>
    </message>
    <message>
        <source>global.pageNotAvailable</source>
        <translation>This page is not available yet.</translation>
    </message>
    <message>
        <source>accessibilityPlacardInfo</source>
        <translation>Personalize your computer to suit your vision, hearing, speech and physical needs.</translation>
    </message>
    <message>
        <source>category.seeing.title</source>
        <translation>Vision</translation>
    </message>
    <message>
        <source>category.hearing.title</source>
        <translation>Hearing</translation>
    </message>
    <message>
        <source>category.interacting.title</source>
        <translation>Motor</translation>
    </message>
    <message>
        <source>category.speech.title</source>
        <translation>Speech</translation>
    </message>
    <message>
        <source>category.general.title</source>
        <translation>General</translation>
    </message>
</context>
</TS>
