<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>Localizable</name>
    <message>
        <source>profile.default.defaultProfileID</source>
        <translation>Default</translation>
    </message>
    <message>
        <source>profile.default.newProfileName</source>
        <translation>New Style</translation>
    </message>
    <message>
        <source>profile.fontFamily.systemFont</source>
        <translation>System Font</translation>
    </message>
    <message>
        <source>profile.fontFamily.systemMonoFont</source>
        <translation>System Monospaced Font</translation>
    </message>
    <message>
        <source>profile.fontFamily.systemMediumFont</source>
        <translation>System Medium Font</translation>
    </message>
    <message>
        <source>profile.warning.deleteProfile.formatter</source>
        <translation>Are you sure you want to delete the style “%@”?</translation>
    </message>
    <message>
        <source>caption.addStyle.notSaved.title</source>
        <translation>A new style can’t be added</translation>
    </message>
    <message>
        <source>caption.addStyle.notSaved.message</source>
        <translation>Caption styles can’t be saved because %@.</translation>
    </message>
    <message>
        <source>profile.warning.noName</source>
        <translation>Please enter a name for this style.</translation>
    </message>
    <message>
        <source>profile.warning.nameDuplication.%@</source>
        <translation>A style named “%@” already exists. Please choose another name.</translation>
    </message>
    <message>
        <source>caption.preview.text</source>
        <translation>Subtitles will look like this.</translation>
    </message>
    <message>
        <source>caption.preview.accessibilityLabel</source>
        <translation>Caption style preview</translation>
    </message>
    <message>
        <source>caption.profiles</source>
        <translation>Caption styles</translation>
    </message>
    <message>
        <source>caption.editStyle</source>
        <translation>Caption Style</translation>
    </message>
    <message>
        <source>caption.preferSDH.title</source>
        <translation>Prefer closed captions and SDH</translation>
    </message>
    <message>
        <source>caption.preferSDH.subtitle</source>
        <translation>When a video offers them, show closed captions or subtitles for the deaf and hard of hearing instead of other subtitles.</translation>
    </message>
    <message>
        <source>caption.languageMismatch.title</source>
        <translation>Show automatic subtitles when the language doesn&apos;t match</translation>
    </message>
    <message>
        <source>caption.languageMismatch.subtitle</source>
        <translation>Shows subtitles when a video is in a language other than yours.</translation>
    </message>
    <message>
        <source>caption.override</source>
        <translation>Allow video to override</translation>
    </message>
    <message>
        <source>caption.styleName</source>
        <translation>Style name</translation>
    </message>
    <message>
        <source>caption.section.background</source>
        <translation>Background</translation>
    </message>
    <message>
        <source>caption.section.text</source>
        <translation>Text</translation>
    </message>
    <message>
        <source>caption.section.fonts</source>
        <translation>Fonts</translation>
    </message>
    <message>
        <source>caption.backgroundColor</source>
        <translation>Background color</translation>
    </message>
    <message>
        <source>caption.backgroundOpacity</source>
        <translation>Background opacity</translation>
    </message>
    <message>
        <source>caption.textColor</source>
        <translation>Text color</translation>
    </message>
    <message>
        <source>caption.textSize</source>
        <translation>Text size</translation>
    </message>
    <message>
        <source>caption.font</source>
        <translation>Font</translation>
    </message>
    <message>
        <source>caption.textOpacity</source>
        <translation>Text opacity</translation>
    </message>
    <message>
        <source>caption.edgeStyle</source>
        <translation>Text edge style</translation>
    </message>
    <message>
        <source>caption.highlightColor</source>
        <translation>Highlight color</translation>
    </message>
    <message>
        <source>caption.highlightOpacity</source>
        <translation>Highlight opacity</translation>
    </message>
    <message>
        <source>caption.monospaceSerifFont</source>
        <translation>Monospaced serif font</translation>
    </message>
    <message>
        <source>caption.proportionalSerifFont</source>
        <translation>Proportional serif font</translation>
    </message>
    <message>
        <source>caption.monospaceFont</source>
        <translation>Monospaced font</translation>
    </message>
    <message>
        <source>caption.proportionalFont</source>
        <translation>Proportional font</translation>
    </message>
    <message>
        <source>caption.casualFont</source>
        <translation>Casual font</translation>
    </message>
    <message>
        <source>caption.cursiveFont</source>
        <translation>Cursive font</translation>
    </message>
    <message>
        <source>caption.smallCapitalFont</source>
        <translation>Small capitals font</translation>
    </message>
    <message>
        <source>profile.fontSize.extraSmall</source>
        <translation>Extra small</translation>
    </message>
    <message>
        <source>profile.fontSize.small</source>
        <translation>Small</translation>
    </message>
    <message>
        <source>profile.fontSize.medium</source>
        <translation>Medium</translation>
    </message>
    <message>
        <source>profile.fontSize.large</source>
        <translation>Large</translation>
    </message>
    <message>
        <source>profile.fontSize.extraLarge</source>
        <translation>Extra large</translation>
    </message>
    <message>
        <source>profile.edgeStyle.normal</source>
        <translation>None</translation>
    </message>
    <message>
        <source>profile.edgeStyle.raised</source>
        <translation>Raised</translation>
    </message>
    <message>
        <source>profile.edgeStyle.depressed</source>
        <translation>Depressed</translation>
    </message>
    <message>
        <source>profile.edgeStyle.uniform</source>
        <translation>Outline</translation>
    </message>
    <message>
        <source>profile.edgeStyle.shadow</source>
        <translation>Drop shadow</translation>
    </message>
    <message>
        <source>profile.transparency.background.opaque</source>
        <translation>Opaque</translation>
    </message>
    <message>
        <source>profile.transparency.background.semitransparent</source>
        <translation>Semi-transparent</translation>
    </message>
    <message>
        <source>profile.transparency.background.transparent</source>
        <translation>Transparent</translation>
    </message>
    <message>
        <source>profile.transparency.text.opaque</source>
        <translation>Opaque</translation>
    </message>
    <message>
        <source>profile.transparency.text.semitransparent</source>
        <translation>Semi-transparent</translation>
    </message>
    <message>
        <source>profile.transparency.text.transparent</source>
        <translation>Transparent</translation>
    </message>
    <message>
        <source>profile.transparency.highlight.opaque</source>
        <translation>Opaque</translation>
    </message>
    <message>
        <source>profile.transparency.highlight.semitransparent</source>
        <translation>Semi-transparent</translation>
    </message>
    <message>
        <source>profile.transparency.highlight.transparent</source>
        <translation>Transparent</translation>
    </message>
    <message>
        <source>systemTranscription.toggle</source>
        <translation>Live Captions</translation>
    </message>
    <message>
        <source>systemTranscription.toggle.footer</source>
        <translation>Shows a transcript of what is said in audio on this computer, as it is said.</translation>
    </message>
    <message>
        <source>systemTranscription.transcription.fontFamily</source>
        <translation>Font</translation>
    </message>
    <message>
        <source>systemTranscription.transcription.fontSize</source>
        <translation>Font size</translation>
    </message>
    <message>
        <source>systemTranscription.transcription.fontColor</source>
        <translation>Text color</translation>
    </message>
    <message>
        <source>systemTranscription.transcription.backgroundColor</source>
        <translation>Background color</translation>
    </message>
    <message>
        <source>systemTranscription.apps.header</source>
        <translation>Applications</translation>
    </message>
    <message>
        <source>systemTranscription.apps.chatlens.toggle</source>
        <translation>Live captions in video calls</translation>
    </message>
    <message>
        <source>voiceControl.language</source>
        <translation>Language</translation>
    </message>
    <message>
        <source>rtt.enableRtt</source>
        <translation>Software RTT</translation>
    </message>
    <message>
        <source>rtt.sendImmediately</source>
        <translation>Send Immediately</translation>
    </message>
    <message>
        <source>rtt.sendImmediately.desc</source>
        <translation>Send each character as you type it. When this is off, a message is sent when you press Return.</translation>
    </message>
    <message>
        <source>rtt.relayNumber</source>
        <translation>Relay number</translation>
    </message>
    <message>
        <source>rtt.relayNumber.placeholder</source>
        <translation>Phone number</translation>
    </message>
    <message>
        <source>rtt.relayNumber.desc</source>
        <translation>The number called for relay calls.</translation>
    </message>
    <message>
        <source>nameRecognition.title</source>
        <translation>Name Recognition</translation>
    </message>
    <message>
        <source>nameRecognition.footer</source>
        <translation>Get a notification when a name you add is called out near you.</translation>
    </message>
    <message>
        <source>nameRecognition.names</source>
        <translation>Names</translation>
    </message>
    <message>
        <source>nameRecognition.add.name</source>
        <translation>Add Name…</translation>
    </message>
    <message>
        <source>nameRecognition.delete.name</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>nameRecognition.delete.all</source>
        <translation>Delete All Names</translation>
    </message>
    <message>
        <source>nameRecognition.setup</source>
        <translation>Set Up…</translation>
    </message>
    <message>
        <source>nameRecognition.error.title</source>
        <translation>Name Recognition</translation>
    </message>
    <message>
        <source>nameRecognition.error.description</source>
        <translation>Try again later.</translation>
    </message>
    <message>
        <source>nameRecognition.error.continue</source>
        <translation>Continue</translation>
    </message>
    <message>
        <source>nameRecognition.enroll.instructions</source>
        <translation>Type the name you want to be told about.</translation>
    </message>
    <message>
        <source>nameRecognition.enroll.name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>nameRecognition.enroll.add</source>
        <translation>Add</translation>
    </message>
    <message>
        <source>caption.override.accessibilityLabel</source>
        <translation>%@: allow video to override</translation>
    </message>
    <message>
        <source>nameRecognition.actions</source>
        <translation>Actions for %@</translation>
    </message>
    <message>
        <source>nameRecognition.error.empty</source>
        <translation>A name can’t be empty.</translation>
    </message>
    <message>
        <source>nameRecognition.error.empty.suggestion</source>
        <translation>Type the name you want to be told about.</translation>
    </message>
    <message>
        <source>nameRecognition.error.controlCharacter</source>
        <translation>A name can’t contain tabs, line breaks or other control characters.</translation>
    </message>
    <message>
        <source>nameRecognition.error.controlCharacter.suggestion</source>
        <translation>Remove them from the name and add it again.</translation>
    </message>
    <message>
        <source>nameRecognition.error.duplicate</source>
        <translation>“%@” is already in your names.</translation>
    </message>
    <message>
        <source>nameRecognition.error.duplicate.suggestion</source>
        <translation>Add a different name, or keep the one you have.</translation>
    </message>
    <message>
        <source>nameRecognition.error.limit</source>
        <translation>You can’t add more names.</translation>
    </message>
    <message>
        <source>nameRecognition.error.limit.suggestion</source>
        <translation>Delete a name you no longer need, then add the new one.</translation>
    </message>
    <message>
        <source>nameRecognition.error.enroll</source>
        <translation>The name couldn’t be added.</translation>
    </message>
    <message>
        <source>nameRecognition.error.save</source>
        <translation>The name couldn’t be saved.</translation>
    </message>
    <message>
        <source>nameRecognition.error.delete</source>
        <translation>The name couldn’t be deleted.</translation>
    </message>
    <message>
        <source>nameRecognition.error.deleteAll</source>
        <translation>The names couldn’t be deleted.</translation>
    </message>
    <message>
        <source>nameRecognition.error.read</source>
        <translation>The names couldn’t be read.</translation>
    </message>
    <message>
        <source>nameRecognition.error.notEnrolled</source>
        <translation>“%@” is no longer in your names.</translation>
    </message>
    <message>
        <source>nameRecognition.error.notEnrolled.suggestion</source>
        <translation>The list now shows the names you have.</translation>
    </message>
    <message>
        <source>nameRecognition.error.retry</source>
        <translation>Try again later.</translation>
    </message>
</context>
</TS>
