<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>Localizable</name>
    <message>
        <source>speech.voice.demoText</source>
        <translation>Hello, my name is %1. This is my voice.</translation>
    </message>
    <message>
        <source>spokenContent.selection.keyCombo</source>
        <translation>Key combination</translation>
    </message>
    <message>
        <source>spokenContent.selection.keyComboHelp</source>
        <translation>Press the keys to use; Tab moves on</translation>
    </message>
    <message>
        <source>spokenContent.selection.capsLock</source>
        <translation>Caps Lock</translation>
    </message>
    <message>
        <source>spokenContent.announcements.phrase.application</source>
        <translation>Application name</translation>
    </message>
    <message>
        <source>spokenContent.announcements.phrase.next</source>
        <translation>Next phrase in list</translation>
    </message>
    <message>
        <source>spokenContent.announcements.phrase.random</source>
        <translation>Random phrase from list</translation>
    </message>
    <message>
        <source>spokenContent.selection.noModifierAlert.title</source>
        <translation>Use a key combination without a modifier key?</translation>
    </message>
    <message>
        <source>spokenContent.selection.noModifierAlert.message</source>
        <translation>Pressing this key alone will speak the selection, so the key can no longer be used for anything else.</translation>
    </message>
    <message>
        <source>spokenContent.selection.noModifierAlert.okButton</source>
        <translation>Use Key</translation>
    </message>
    <message>
        <source>spokenContent.speakSelection</source>
        <translation>Speak selection</translation>
    </message>
    <message>
        <source>speakSelection.description</source>
        <translation>Press the key combination to hear the selected text.</translation>
    </message>
    <message>
        <source>spokenContent.speakUnderPointer</source>
        <translation>Speak item under the pointer</translation>
    </message>
    <message>
        <source>speakUnderPointer.description</source>
        <translation>Hear the item under the pointer after a short delay.</translation>
    </message>
    <message>
        <source>spokenContent.speakAnnouncements</source>
        <translation>Speak announcements</translation>
    </message>
    <message>
        <source>speakAnnouncements.description</source>
        <translation>Hear alerts and announcements from applications.</translation>
    </message>
    <message>
        <source>spokenContent.speakTypingFeedback</source>
        <translation>Speak typing feedback</translation>
    </message>
    <message>
        <source>speakTypingFeedback.description</source>
        <translation>Hear what you type.</translation>
    </message>
    <message>
        <source>spokenContent.detectLanguages</source>
        <translation>Detect languages</translation>
    </message>
    <message>
        <source>spokenContent.pronunciations</source>
        <translation>Pronunciations</translation>
    </message>
    <message>
        <source>spokenContent.optionsButton</source>
        <translation>%1 Options</translation>
    </message>
    <message>
        <source>spokenContent.systemVoiceLanguage</source>
        <translation>System speech language</translation>
    </message>
    <message>
        <source>spokenContent.useSystemLanguage</source>
        <translation>Use system language</translation>
    </message>
    <message>
        <source>spokenContent.systemVoice</source>
        <translation>System voice</translation>
    </message>
    <message>
        <source>spokenContent.announcements.voice</source>
        <translation>Voice</translation>
    </message>
    <message>
        <source>spokenContent.announcements.useSystemVoice</source>
        <translation>Use system voice</translation>
    </message>
    <message>
        <source>spokenContent.announcements.unknownVoice</source>
        <translation>Unknown voice</translation>
    </message>
    <message>
        <source>spokenContent.announcements.phrase</source>
        <translation>Phrase</translation>
    </message>
    <message>
        <source>spokenContent.announcements.phraseList</source>
        <translation>Custom phrases</translation>
    </message>
    <message>
        <source>spokenContent.announcements.phraseListEmpty</source>
        <translation>No custom phrases</translation>
    </message>
    <message>
        <source>spokenContent.announcements.delay</source>
        <translation>Delay</translation>
    </message>
    <message>
        <source>spokenContent.play</source>
        <translation>Play Sample</translation>
    </message>
    <message>
        <source>spokenContent.stop</source>
        <translation>Stop</translation>
    </message>
    <message>
        <source>spokenContent.selection.keyComboFieldUnavailable</source>
        <translation>The key combination cannot be changed here.</translation>
    </message>
    <message>
        <source>spokenContent.selection.highlightContent</source>
        <translation>Highlight content</translation>
    </message>
    <message>
        <source>spokenContent.selection.none</source>
        <translation>Never</translation>
    </message>
    <message>
        <source>spokenContent.selection.words</source>
        <translation>Words</translation>
    </message>
    <message>
        <source>spokenContent.selection.sentences</source>
        <translation>Sentences</translation>
    </message>
    <message>
        <source>spokenContent.selection.wordsAndSentences</source>
        <translation>Words and sentences</translation>
    </message>
    <message>
        <source>spokenContent.selection.wordColor</source>
        <translation>Word color</translation>
    </message>
    <message>
        <source>spokenContent.selection.sentenceColor</source>
        <translation>Sentence color</translation>
    </message>
    <message>
        <source>spokenContent.selection.sentenceStyle</source>
        <translation>Sentence style</translation>
    </message>
    <message>
        <source>spokenContent.selection.underline</source>
        <translation>Underline</translation>
    </message>
    <message>
        <source>spokenContent.selection.backgroundColor</source>
        <translation>Background color</translation>
    </message>
    <message>
        <source>spokenContent.selection.showController</source>
        <translation>Show controller</translation>
    </message>
    <message>
        <source>spokenContent.selection.controller.automatically</source>
        <translation>Automatically</translation>
    </message>
    <message>
        <source>spokenContent.selection.controller.never</source>
        <translation>Never</translation>
    </message>
    <message>
        <source>spokenContent.selection.controller.always</source>
        <translation>Always</translation>
    </message>
    <message>
        <source>spokenContent.underPointer.whenZoomed</source>
        <translation>When zoomed</translation>
    </message>
    <message>
        <source>spokenContent.underPointer.always</source>
        <translation>Always</translation>
    </message>
    <message>
        <source>spokenContent.underPointer.verbosity</source>
        <translation>Verbosity</translation>
    </message>
    <message>
        <source>spokenContent.underPointer.low</source>
        <translation>Low</translation>
    </message>
    <message>
        <source>spokenContent.underPointer.medium</source>
        <translation>Medium</translation>
    </message>
    <message>
        <source>spokenContent.underPointer.high</source>
        <translation>High</translation>
    </message>
    <message>
        <source>spokenContent.underPointer.delay</source>
        <translation>Delay</translation>
    </message>
    <message>
        <source>spokenContent.echoCharacters</source>
        <translation>Characters</translation>
    </message>
    <message>
        <source>spokenContent.echoWords</source>
        <translation>Words</translation>
    </message>
    <message>
        <source>spokenContent.echoSelectionChanges</source>
        <translation>Selection changes</translation>
    </message>
    <message>
        <source>spokenContent.echoModifierKeys</source>
        <translation>Modifier keys</translation>
    </message>
    <message numerus="yes">
        <source>spokenContent.announcements.delay.seconds</source>
        <translation>
            <numerusform>second</numerusform>
            <numerusform>seconds</numerusform>
        </translation>
    </message>
    <message>
        <source>global.color.pink</source>
        <translation>Pink</translation>
    </message>
    <message>
        <source>global.color.purple</source>
        <translation>Purple</translation>
    </message>
    <message>
        <source>spokenContent.announcements.phraseListEdit</source>
        <translation>Edit Phrases…</translation>
    </message>
    <message>
        <source>spokenContent.announcements.phraseNew</source>
        <translation>New phrase</translation>
    </message>
    <message>
        <source>spokenContent.announcements.phraseField</source>
        <translation>Phrase</translation>
    </message>
    <message>
        <source>spokenContent.noPronunciation</source>
        <translation>No text</translation>
    </message>
    <message>
        <source>spokenContent.deleteWarningGeneric</source>
        <translation>Are you sure you want to delete this pronunciation?</translation>
    </message>
    <message>
        <source>spokenContent.noCommandSelectedBasic</source>
        <translation>No Pronunciation Selected</translation>
    </message>
    <message>
        <source>spokenContent.noCommandSelectedFull</source>
        <translation>Select a pronunciation to edit it, or add one with the Add button.</translation>
    </message>
    <message>
        <source>spokenContent.languagePrompt</source>
        <translation>Language:</translation>
    </message>
    <message>
        <source>spokenContent.active</source>
        <translation>Use this pronunciation</translation>
    </message>
    <message>
        <source>spokenContent.pronunciations.text</source>
        <translation>Text</translation>
    </message>
    <message>
        <source>spokenContent.pronunciations.substitution</source>
        <translation>Pronunciation</translation>
    </message>
    <message>
        <source>spokenContent.pronunciation.playSubstitution</source>
        <translation>Play</translation>
    </message>
    <message>
        <source>spokenContent.pronunciations.ignoreCase</source>
        <translation>Ignore case</translation>
    </message>
    <message>
        <source>spokenContent.pronunciations.application</source>
        <translation>Applies to</translation>
    </message>
    <message>
        <source>spokenContent.pronunciations.application.all</source>
        <translation>All applications</translation>
    </message>
    <message>
        <source>spokenContent.pronunciations.application.other</source>
        <translation>Other…</translation>
    </message>
    <message>
        <source>spokenContent.pronunciations.application.fileType</source>
        <translation>Applications</translation>
    </message>
    <message>
        <source>spokenContent.pronunciation.status.recording</source>
        <translation>Recording</translation>
    </message>
    <message>
        <source>spokenContent.pronunciation.status.error</source>
        <translation>Recording failed</translation>
    </message>
    <message>
        <source>spokenContent.pronunciations.recordPronunciation</source>
        <translation>Record pronunciation</translation>
    </message>
    <message>
        <source>spokenContent.pronunciations.recordPronunciation.retry</source>
        <translation>Record Again</translation>
    </message>
    <message>
        <source>spokenContent.pronunciations.notDetected</source>
        <translation>No pronunciation was detected.</translation>
    </message>
    <message>
        <source>spokenContent.pronunciations.candidates</source>
        <translation>Pronunciations heard</translation>
    </message>
    <message>
        <source>spokenContent.pronunciations.noDictation.title</source>
        <translation>Dictation Is Off</translation>
    </message>
    <message>
        <source>spokenContent.pronunciations.noDictation.message</source>
        <translation>To record a pronunciation, turn on dictation in the keyboard settings.</translation>
    </message>
    <message>
        <source>spokenContent.pronunciations.noInternet.title</source>
        <translation>No Internet Connection</translation>
    </message>
    <message>
        <source>spokenContent.pronunciations.noInternet.message</source>
        <translation>Recording a pronunciation needs an internet connection. Connect to the internet and try again.</translation>
    </message>
</context>
<context>
    <name>TalkingAlerts</name>
    <message>
        <source>TalkingAlerts.AlertFromAppNamePrefix</source>
        <translation>Alert from %1</translation>
    </message>
</context>
</TS>
