<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>Localizable</name>
    <message>
        <source>personalVoice.unavailable</source>
        <translation>This machine cannot create personal voices.</translation>
    </message>
    <message>
        <source>guestPass.unavailable</source>
        <translation>This machine offers no guest-access settings.</translation>
    </message>
    <message>
        <source>avs.title</source>
        <translation>Vocal Shortcuts</translation>
    </message>
    <message>
        <source>avs.footer</source>
        <translation>Teach the computer a phrase of your own that starts an accessibility feature when you say it.</translation>
    </message>
    <message>
        <source>avs.setup</source>
        <translation>Set Up…</translation>
    </message>
    <message>
        <source>avs.actions</source>
        <translation>Actions</translation>
    </message>
    <message>
        <source>avs.details</source>
        <translation>Details of “%1”</translation>
    </message>
    <message>
        <source>avs.add</source>
        <translation>Add Action…</translation>
    </message>
    <message>
        <source>avs.delete.all</source>
        <translation>Delete All</translation>
    </message>
    <message>
        <source>avs.confirm.delete.alert.title</source>
        <translation>Delete this vocal shortcut?</translation>
    </message>
    <message>
        <source>avs.enroll.title</source>
        <translation>New Vocal Shortcut</translation>
    </message>
    <message>
        <source>avs.enroll.unavailable</source>
        <translation>Phrases cannot be taught on this computer: it has no phrase recognizer.</translation>
    </message>
    <message>
        <source>avs.enroll.feature</source>
        <translation>Action</translation>
    </message>
    <message>
        <source>avs.enroll.name</source>
        <translation>Phrase</translation>
    </message>
    <message>
        <source>avs.enroll.learn</source>
        <translation>Learn Phrase</translation>
    </message>
    <message>
        <source>avs.enroll.learning</source>
        <translation>Listening for the phrase…</translation>
    </message>
    <message>
        <source>avs.enroll.failed</source>
        <translation>The phrase could not be learned. Try again.</translation>
    </message>
    <message>
        <source>ovik.typeToOvik</source>
        <translation>Type to the Voice Assistant</translation>
    </message>
    <message>
        <source>ovik.typeToOvik.desc</source>
        <translation>Type your requests to the voice assistant instead of speaking them.</translation>
    </message>
    <message>
        <source>ovik.atypicalSpeech</source>
        <translation>Listen for Atypical Speech</translation>
    </message>
    <message>
        <source>ovik.atypicalSpeech.desc</source>
        <translation>The voice assistant uses speech recognition that understands a wider range of speech patterns.</translation>
    </message>
    <message>
        <source>ovik.prefs</source>
        <translation>Voice Assistant Settings…</translation>
    </message>
    <message>
        <source>ovik.prefs.desc</source>
        <translation>Language, voice and the other settings of the voice assistant.</translation>
    </message>
    <message>
        <source>ovik.descriptionText.heyOvik</source>
        <translation>Say the wake phrase or type to the voice assistant.</translation>
    </message>
    <message>
        <source>ovik.descriptionText.standard</source>
        <translation>Type to the voice assistant instead of speaking.</translation>
    </message>
    <message>
        <source>shortcut.description.keyboardOnly.formatString</source>
        <translation>Press %1 to open the accessibility shortcut panel.</translation>
    </message>
    <message>
        <source>shortcut.description.withTapSeal.formatString</source>
        <translation>Press %1, or hold Super and quickly press the fingerprint sensor three times, to open the accessibility shortcut panel.</translation>
    </message>
    <message>
        <source>shortcut.description.withTableDescription</source>
        <translation>%1 %2</translation>
    </message>
    <message>
        <source>shortcut.tableDescription</source>
        <translation>The panel offers the features checked below.</translation>
    </message>
</context>
</TS>
