<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>Localizable</name>
    <message>
        <source>CommandManager.conflictWarning</source>
        <translation>This command shares a phrase with another command.</translation>
    </message>
    <message>
        <source>CommandManager.chooseButtonTitle</source>
        <translation>Choose…</translation>
    </message>
    <message>
        <source>CommandManager.fileNotFound</source>
        <translation>A file of this command cannot be found.</translation>
    </message>
    <message>
        <source>CommandManager.appPathEllipsesForTruncation</source>
        <translation>…</translation>
    </message>
    <message>
        <source>CommandManager.action.runWorkflow</source>
        <translation>Run Workflow</translation>
    </message>
    <message>
        <source>CommandManager.saveWorkflowAs</source>
        <translation>Save As…</translation>
    </message>
    <message>
        <source>CommandManager.saveWorkflowAsFailed</source>
        <translation>The workflow could not be saved there.</translation>
    </message>
    <message>
        <source>CommandManager.workflowsFilter</source>
        <translation>Applications and workflows</translation>
    </message>
    <message>
        <source>CommandManager.anyApp</source>
        <translation>Any Application</translation>
    </message>
    <message>
        <source>CommandManager.customCommandsGroup</source>
        <translation>Custom Commands</translation>
    </message>
    <message>
        <source>CommandManager.untranslatedDisplayName.%@.%@</source>
        <translation>“%1” (%2)</translation>
    </message>
    <message>
        <source>CommandManager.untranslatedDisplayName</source>
        <translation>“%1” (%2)</translation>
    </message>
    <message>
        <source>CommandManager.noPhrase</source>
        <translation>No Phrase</translation>
    </message>
    <message>
        <source>CommandManager.applicationsFilter</source>
        <translation>Applications</translation>
    </message>
    <message>
        <source>CommandManager.action.openFile</source>
        <translation>Open File</translation>
    </message>
    <message>
        <source>CommandManager.runActionTitleFormatter.%@</source>
        <translation>Run “%1”</translation>
    </message>
    <message>
        <source>CommandManager.runActionTitleFormatter</source>
        <translation>Run “%1”</translation>
    </message>
    <message>
        <source>CommandManager.openActionTitleFormatter.%@</source>
        <translation>Open “%1”</translation>
    </message>
    <message>
        <source>CommandManager.openActionTitleFormatter</source>
        <translation>Open “%1”</translation>
    </message>
    <message>
        <source>CommandManager.openFilesActionTitle</source>
        <translation>Open Files</translation>
    </message>
    <message>
        <source>CommandManager.action.pasteText</source>
        <translation>Paste Text</translation>
    </message>
    <message>
        <source>CommandManager.action.pasteData</source>
        <translation>Paste Data</translation>
    </message>
    <message>
        <source>CommandManager.action.openURL</source>
        <translation>Open URL</translation>
    </message>
    <message>
        <source>CommandManager.menuActionTitleFormatter.%@</source>
        <translation>Select Menu Item “%1”</translation>
    </message>
    <message>
        <source>CommandManager.menuActionTitleFormatter</source>
        <translation>Select Menu Item “%1”</translation>
    </message>
    <message>
        <source>CommandManager.action.selectMenu</source>
        <translation>Select Menu Item</translation>
    </message>
    <message>
        <source>CommandManager.shortcutActionTitleFormatter.%@</source>
        <translation>Press %1</translation>
    </message>
    <message>
        <source>CommandManager.shortcutActionTitleFormatter</source>
        <translation>Press %1</translation>
    </message>
    <message>
        <source>CommandManager.action.pressKeyboardCommand</source>
        <translation>Press Keyboard Shortcut</translation>
    </message>
    <message>
        <source>CommandManager.action.runShortcut</source>
        <translation>Run Shortcut</translation>
    </message>
    <message>
        <source>CommandManager.runShortcutsWorkflowActionTitleFormatter.%@</source>
        <translation>Run Shortcut “%1”</translation>
    </message>
    <message>
        <source>CommandManager.runShortcutsWorkflowActionTitleFormatter</source>
        <translation>Run Shortcut “%1”</translation>
    </message>
    <message>
        <source>CommandManager.noShortcutsAvailable.menuItemTitle</source>
        <translation>No Shortcuts Available</translation>
    </message>
    <message>
        <source>CommandManager.appNameWithPath.%@.%@</source>
        <translation>%1 (%2)</translation>
    </message>
    <message>
        <source>CommandManager.appNameWithPath</source>
        <translation>%1 (%2)</translation>
    </message>
    <message>
        <source>CommandManager.other</source>
        <translation>Other…</translation>
    </message>
    <message>
        <source>voiceControl.tarselModeUserGuide.title</source>
        <translation>Coding Mode</translation>
    </message>
    <message>
        <source>voiceControl.tarselModeUserGuide.learnMore</source>
        <translation>Coding commands work in coding mode. The user guide tells how to switch it on and lists what you can say.</translation>
    </message>
    <message>
        <source>voiceControl.tarselModeUserGuide.disabled</source>
        <translation>Turn on Voice Control to open the coding user guide.</translation>
    </message>
    <message>
        <source>voiceControl.tarselModeUserGuide.button</source>
        <translation>Open User Guide…</translation>
    </message>
    <message>
        <source>CommandManager.choose</source>
        <translation>Choose…</translation>
    </message>
    <message>
        <source>CommandManager.active</source>
        <translation>Active</translation>
    </message>
    <message>
        <source>CommandManager.whenISay</source>
        <translation>When I say:</translation>
    </message>
    <message>
        <source>CommandManager.whenUsingApplication</source>
        <translation>While using:</translation>
    </message>
    <message>
        <source>CommandManager.perform</source>
        <translation>Perform:</translation>
    </message>
    <message>
        <source>CommandManager.files</source>
        <translation>Files:</translation>
    </message>
    <message>
        <source>CommandManager.clipboardImage</source>
        <translation>Clipboard image</translation>
    </message>
    <message>
        <source>CommandManager.cannotPreviewDocument</source>
        <translation>This document cannot be shown.</translation>
    </message>
    <message>
        <source>CommandManager.clipboardText</source>
        <translation>Clipboard text</translation>
    </message>
    <message>
        <source>CommandManager.importFromClipboard</source>
        <translation>Import from Clipboard</translation>
    </message>
    <message>
        <source>CommandManager.configure</source>
        <translation>Configure…</translation>
    </message>
    <message>
        <source>CommandManager.url</source>
        <translation>URL:</translation>
    </message>
    <message>
        <source>CommandManager.menuTitle</source>
        <translation>Menu title:</translation>
    </message>
    <message>
        <source>CommandManager.action.openShortcutsApp</source>
        <translation>Open Shortcuts…</translation>
    </message>
    <message>
        <source>CommandManager.conflict</source>
        <translation>Conflicts with another command</translation>
    </message>
    <message>
        <source>CommandManager.commands</source>
        <translation>Commands</translation>
    </message>
    <message>
        <source>CommandManager.whatsNew</source>
        <translation>What’s New</translation>
    </message>
    <message>
        <source>CommandManager.noCommandSelectedBasic</source>
        <translation>No Command Selected</translation>
    </message>
    <message>
        <source>CommandManager.noCommandSelectedFull</source>
        <translation>Select a command to see what it does, or add a command of your own.</translation>
    </message>
    <message>
        <source>CommandManager.languagePrompt</source>
        <translation>Language:</translation>
    </message>
    <message>
        <source>CommandManager.deleteWarningGeneric</source>
        <translation>Are you sure you want to delete this command?</translation>
    </message>
    <message>
        <source>CommandManager.cancelButton</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>CommandManager.deleteButton</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>voiceControl.toggle</source>
        <translation>Voice Control</translation>
    </message>
    <message>
        <source>voiceControl.desc</source>
        <translation>Control your computer with your voice: open applications, choose items on the screen and dictate text, with commands built in or of your own.</translation>
    </message>
    <message>
        <source>voiceControl.microphone</source>
        <translation>Microphone</translation>
    </message>
    <message>
        <source>voiceControl.microphone.caution.unavailable</source>
        <translation>The microphone you chose is not connected; the automatic choice is used.</translation>
    </message>
    <message>
        <source>voiceControl.microphone.caution.lidClosed</source>
        <translation>The microphone you chose cannot hear you while the lid is closed; the automatic choice is used.</translation>
    </message>
    <message>
        <source>AutomaticMicrophoneSelectionTitle</source>
        <translation>Automatic</translation>
    </message>
    <message>
        <source>AutomaticMicrophoneSelectionFormat</source>
        <translation>Automatic (%1)</translation>
    </message>
    <message>
        <source>voiceControl.showHints</source>
        <translation>Show hints</translation>
    </message>
    <message>
        <source>voiceControl.playSoundOnRecognitionToggle</source>
        <translation>Play sound when a command is recognized</translation>
    </message>
    <message>
        <source>voiceControl.overlay</source>
        <translation>Overlay</translation>
    </message>
    <message>
        <source>voiceControl.overlay.None</source>
        <translation>None</translation>
    </message>
    <message>
        <source>voiceControl.overlay.NumberedElements</source>
        <translation>Item numbers</translation>
    </message>
    <message>
        <source>voiceControl.overlay.NamedElements</source>
        <translation>Item names</translation>
    </message>
    <message>
        <source>voiceControl.overlay.NumberedGrid</source>
        <translation>Numbered grid</translation>
    </message>
    <message>
        <source>voiceControl.overlay.fadeOverlayAfterInactivity</source>
        <translation>Fade overlay after inactivity</translation>
    </message>
    <message>
        <source>voiceControl.overlay.fadeAfter</source>
        <translation>Fade after</translation>
    </message>
    <message>
        <source>voiceControl.overlay.fadeBy</source>
        <translation>Fade by</translation>
    </message>
    <message>
        <source>voiceControl.overlay.fadeBy.tenPercent</source>
        <translation>10%</translation>
    </message>
    <message>
        <source>voiceControl.overlay.fadeBy.default</source>
        <translation>Default</translation>
    </message>
    <message>
        <source>voiceControl.overlay.fadeBy.oneHundredPercent</source>
        <translation>100%</translation>
    </message>
    <message>
        <source>voiceControl.tutorial</source>
        <translation>Tutorial</translation>
    </message>
    <message>
        <source>voiceControl.tutorial.subtitle</source>
        <translation>Learn the basics of voice control.</translation>
    </message>
    <message>
        <source>voiceControl.tutorial.button</source>
        <translation>Open Tutorial…</translation>
    </message>
    <message>
        <source>voiceControl.language.tutorial.notAvailableWarning</source>
        <translation>The tutorial is not available for this language.</translation>
    </message>
    <message>
        <source>voiceControl.language.tutorial.noAsssetsWarning</source>
        <translation>The tutorial is available once this language has been installed.</translation>
    </message>
    <message>
        <source>voiceControl.language.tutorial.mismatchWarning</source>
        <translation>The tutorial is available only when the voice-control language matches your system language.</translation>
    </message>
    <message>
        <source>voiceControl.audioDonation.toggle</source>
        <translation>Improve voice control</translation>
    </message>
    <message>
        <source>voiceControl.audioDonation.toggle.desc</source>
        <translation>Share recordings of your voice-control use to help improve the assistive voice features.</translation>
    </message>
    <message>
        <source>voiceControl.audioDonation.sheet.title</source>
        <translation>Improve Assistive Voice Features</translation>
    </message>
    <message>
        <source>voiceControl.audioDonation.sheet.desc</source>
        <translation>Recordings of how you use voice control can help improve the assistive voice features. You can change this at any time on the voice-control page.</translation>
    </message>
    <message>
        <source>voiceControl.audioDonation.sheet.share</source>
        <translation>Share Recordings</translation>
    </message>
    <message>
        <source>voiceControl.audioDonation.sheet.dont.share</source>
        <translation>Don’t Share</translation>
    </message>
    <message>
        <source>voiceControl.audioDonation.privacy.button</source>
        <translation>About Sharing Recordings and Privacy…</translation>
    </message>
    <message>
        <source>voiceControl.audioDonation.privacy.title</source>
        <translation>Sharing Recordings</translation>
    </message>
    <message>
        <source>voiceControl.audioDonation.privacy.notice</source>
        <translation>Recordings are shared only if you choose to share them. They are not linked to your name or account, and you can stop sharing at any time by turning this option off.</translation>
    </message>
    <message>
        <source>voiceControl.commands</source>
        <translation>Commands…</translation>
    </message>
    <message>
        <source>voiceControl.vocabulary</source>
        <translation>Vocabulary…</translation>
    </message>
    <message>
        <source>voiceControl.importVocabulary</source>
        <translation>Import Vocabulary…</translation>
    </message>
    <message>
        <source>voiceControl.exportVocabulary</source>
        <translation>Export Vocabulary…</translation>
    </message>
    <message>
        <source>voiceControl.deleteAllVocabulary</source>
        <translation>Delete All Vocabulary</translation>
    </message>
    <message>
        <source>voiceControl.importCommands</source>
        <translation>Import Custom Commands…</translation>
    </message>
    <message>
        <source>voiceControl.exportCommands</source>
        <translation>Export Custom Commands…</translation>
    </message>
    <message>
        <source>voiceControl.deleteAllCommands</source>
        <translation>Delete All Custom Commands</translation>
    </message>
    <message>
        <source>VocabularyImportExport.deleteAllConfirmationAlertTitle</source>
        <translation>Delete all vocabulary?</translation>
    </message>
    <message>
        <source>VocabularyImportExport.deleteAllConfirmationAlertTitle.withLocale</source>
        <translation>Delete all vocabulary for %1?</translation>
    </message>
    <message>
        <source>VocabularyImportExport.deleteAllConfirmationAlertDescription</source>
        <translation>This cannot be undone.</translation>
    </message>
    <message>
        <source>VocabularyImportExport.deleteButtonTitle</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>VocabularyImportExport.cancelButtonTitle</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>CommandImportExport.deleteAllConfirmationAlertTitle</source>
        <translation>Delete all custom commands?</translation>
    </message>
    <message>
        <source>CommandImportExport.deleteAllConfirmationAlertDescription</source>
        <translation>This cannot be undone.</translation>
    </message>
    <message>
        <source>CommandImportExport.deleteButtonTitle</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>CommandImportExport.cancelButtonTitle</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>voiceControl.vocabulary.sheetTitle</source>
        <translation>Vocabulary</translation>
    </message>
    <message>
        <source>voiceControl.vocabulary.hasPronunciation.accessibilityLabel</source>
        <translation>Has a recorded pronunciation</translation>
    </message>
    <message>
        <source>voiceControl.vocabulary.countAndLimit %@ %@</source>
        <translation>%1 of %2 phrases</translation>
    </message>
    <message>
        <source>voiceControl.vocabulary.countAndLimit.exceeded %@ %@</source>
        <translation>%1 of %2 phrases: over the limit</translation>
    </message>
    <message>
        <source>voiceControl.vocabulary.deleteVocabulary.confirmation.single %@</source>
        <translation>Delete “%1”?</translation>
    </message>
    <message>
        <source>voiceControl.vocabulary.deleteVocabulary.confirmation.multiple %@</source>
        <translation>Delete %1 phrases?</translation>
    </message>
    <message>
        <source>voiceControl.vocabulary.deleteVocabulary.confirmation.description.single</source>
        <translation>Voice control will no longer know this phrase.</translation>
    </message>
    <message>
        <source>voiceControl.vocabulary.deleteVocabulary.confirmation.description.multiple</source>
        <translation>Voice control will no longer know these phrases.</translation>
    </message>
    <message>
        <source>voiceControl.vocabulary.removePronunciation.confirmation</source>
        <translation>Remove the pronunciation of “%1”?</translation>
    </message>
    <message>
        <source>voiceControl.vocabulary.removePronunciation.confirmation.description</source>
        <translation>The phrase stays in your vocabulary.</translation>
    </message>
    <message>
        <source>voiceControl.vocabulary.rerecordPronunciation</source>
        <translation>Record Pronunciation Again</translation>
    </message>
    <message>
        <source>voiceControl.vocabulary.removePronunciation</source>
        <translation>Remove Pronunciation</translation>
    </message>
    <message>
        <source>voiceControl.vocabulary.recordPronunciation</source>
        <translation>Record Pronunciation</translation>
    </message>
    <message>
        <source>voiceControl.vocabulary.add</source>
        <translation>Add a Phrase</translation>
    </message>
    <message>
        <source>voiceControl.vocabulary.phrase.desc</source>
        <translation>Voice control learns words and names you use that it does not know.</translation>
    </message>
    <message>
        <source>voiceControl.vocabulary.unsupportedCharacters %@</source>
        <translation>%1 was not added: it holds characters that cannot be stored (shown as �). Remove them and try again.</translation>
    </message>
    <message>
        <source>voiceControl.vocabulary.phrase</source>
        <translation>Phrase</translation>
    </message>
    <message>
        <source>Dictation.phonetic.phrase</source>
        <translation>Phrase</translation>
    </message>
    <message>
        <source>Dictation.phonetic.recordingUnavailable</source>
        <translation>Recording a pronunciation is not available on this computer.</translation>
    </message>
    <message>
        <source>CommandImportExport.exportNoEntriesAlertTitle</source>
        <translation>There are no custom commands to export.</translation>
    </message>
    <message>
        <source>CommandImportExport.exportButtonString</source>
        <translation>Export</translation>
    </message>
    <message>
        <source>CommandImportExport.importButtonString</source>
        <translation>Import</translation>
    </message>
    <message>
        <source>CommandImportExport.failedToCreateURL</source>
        <translation>The commands file cannot be written there.</translation>
    </message>
    <message>
        <source>CommandImportExport.cannotReadFile</source>
        <translation>This file cannot be read as a voice-control commands file.</translation>
    </message>
    <message>
        <source>CommandImportExport.importCompleteAlertTitle</source>
        <translation>Import Complete</translation>
    </message>
    <message numerus="yes">
        <source>CommandImportExport.importCompleteAlertDescription</source>
        <translation>
            <numerusform>%n command was imported.</numerusform>
            <numerusform>%n commands were imported.</numerusform>
        </translation>
    </message>
    <message>
        <source>CommandImportExport.importCompleteAlertDescriptionNoEntries</source>
        <translation>No new or changed commands were found in the file.</translation>
    </message>
    <message>
        <source>CommandImportExport.importOverflowFailAlertTitle</source>
        <translation>The commands could not be imported.</translation>
    </message>
    <message>
        <source>CommandImportExport.importOverflowFailAlertDescription</source>
        <translation>The file holds more new commands than you can add. You can add %1 more.</translation>
    </message>
    <message>
        <source>CommandImportExport.importOverflowFailNoNewAlertDescription</source>
        <translation>You already have as many custom commands as you can. Delete some, then try again.</translation>
    </message>
    <message>
        <source>CommandImportExport.fileTypeName</source>
        <translation>Voice Control Commands</translation>
    </message>
    <message>
        <source>CommandImportExport.replaceAlertTitle</source>
        <translation>“%1” already exists. Replace it?</translation>
    </message>
    <message>
        <source>CommandImportExport.replaceAlertDescription</source>
        <translation>Replacing it overwrites its contents.</translation>
    </message>
    <message>
        <source>CommandImportExport.replaceButtonTitle</source>
        <translation>Replace</translation>
    </message>
    <message>
        <source>CommandImportExport.importFailedAlertTitle</source>
        <translation>The commands could not be stored.</translation>
    </message>
    <message>
        <source>CommandImportExport.importFailedAlertDescription</source>
        <translation>Nothing more was imported. Try again later.</translation>
    </message>
    <message>
        <source>CommandImportExport.notAPlainFile</source>
        <translation>This is a link or something other than a file, so it was not imported. Choose the file itself.</translation>
    </message>
    <message>
        <source>CommandImportExport.fileTooLarge</source>
        <translation>This file is too large to import (more than 16 MB).</translation>
    </message>
    <message>
        <source>CommandImportExport.importTooLargeAlertDescription</source>
        <translation>Together with the commands you have, they would be more than voice control can keep. Import fewer commands, or delete some first.</translation>
    </message>
    <message>
        <source>voiceControl.exportFailedAlertTitle</source>
        <translation>The file could not be exported.</translation>
    </message>
    <message>
        <source>VocabularyImportExport.importButtonString</source>
        <translation>Import</translation>
    </message>
    <message>
        <source>VocabularyImportExport.exportButtonString</source>
        <translation>Export</translation>
    </message>
    <message>
        <source>VocabularyImportExport.fileTypeName</source>
        <translation>Vocabulary</translation>
    </message>
    <message>
        <source>VocabularyImportExport.importCompleteAlertTitle</source>
        <translation>Import Complete</translation>
    </message>
    <message numerus="yes">
        <source>VocabularyImportExport.importCompleteAlertDescription</source>
        <translation>
            <numerusform>%n phrase was imported.</numerusform>
            <numerusform>%n phrases were imported.</numerusform>
        </translation>
    </message>
    <message>
        <source>VocabularyImportExport.importCompleteAlertDescriptionNoEntries</source>
        <translation>No new phrases were found in the file.</translation>
    </message>
    <message>
        <source>VocabularyImportExport.phrasesLeftOut %@</source>
        <translation>Not imported, because they hold characters that cannot be stored (shown as �): %1.</translation>
    </message>
    <message>
        <source>VocabularyImportExport.phrasesLeftOutMore %@ %@</source>
        <translation>Not imported, because they hold characters that cannot be stored (shown as �): %1, and %2 more.</translation>
    </message>
    <message>
        <source>VocabularyImportExport.exportNoEntriesAlertTitle</source>
        <translation>There is no vocabulary to export.</translation>
    </message>
    <message>
        <source>VocabularyImportExport.exportWindowTitle</source>
        <translation>Export Vocabulary</translation>
    </message>
    <message>
        <source>VocabularyImportExport.listWindowTitle</source>
        <translation>Vocabulary</translation>
    </message>
    <message>
        <source>VocabularyImportExport.editorWindowTitle</source>
        <translation>New Phrase</translation>
    </message>
    <message>
        <source>VocabularyImportExport.saveButtonTitle</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>VocabularyImportExport.entriesTableTitle</source>
        <translation>Vocabulary phrases</translation>
    </message>
    <message>
        <source>VocabularyImportExport.allLanguagesFormat</source>
        <translation>All Languages</translation>
    </message>
    <message>
        <source>VocabularyImportExport.languageTitle</source>
        <translation>Language</translation>
    </message>
    <message>
        <source>VocabularyImportExport.cannotReadFile</source>
        <translation>This file cannot be read as vocabulary.</translation>
    </message>
    <message>
        <source>VocabularyImportExport.notAPlainFile</source>
        <translation>This is a link or something other than a file, so it was not imported. Choose the file itself.</translation>
    </message>
    <message>
        <source>VocabularyImportExport.fileTooLarge</source>
        <translation>This file is too large to import (more than 16 MB).</translation>
    </message>
    <message>
        <source>VocabularyImportExport.invalidEncoding</source>
        <translation>This text file is neither UTF-8 nor UTF-16 with a byte-order mark.</translation>
    </message>
    <message>
        <source>VocabularyImportExport.wrongFormat</source>
        <translation>This file does not hold vocabulary.</translation>
    </message>
    <message>
        <source>VocabularyImportExport.importOverflowWillOccurAlertTitle</source>
        <translation>Importing this file would pass the vocabulary limit; nothing was imported.</translation>
    </message>
    <message>
        <source>VocabularyImportExport.cannotWrite</source>
        <translation>The vocabulary could not be stored.</translation>
    </message>
    <message>
        <source>VocabularyImportExport.importOverflowFailAlertDescription</source>
        <translation>The file holds more new phrases than you can add. You can add %1 more.</translation>
    </message>
    <message>
        <source>VocabularyImportExport.importOverflowFailNoNewAlertDescription</source>
        <translation>You already have as many phrases as you can. Delete some, then try again.</translation>
    </message>
    <message>
        <source>VocabularyImportExport.importTooLargeAlertDescription</source>
        <translation>Together with the vocabulary you have, its phrases would be more than voice control can keep. Import a smaller file, or delete some phrases first.</translation>
    </message>
    <message>
        <source>voiceControl.vocabulary.full %@</source>
        <translation>The vocabulary holds %1 phrases, as many as it can. Delete some to add more.</translation>
    </message>
    <message>
        <source>CommandCreation.windowTitle</source>
        <translation>New Command</translation>
    </message>
    <message>
        <source>CommandCreation.saveButton</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>CommandCreation.saveFailed</source>
        <translation>The new command could not be stored.</translation>
    </message>
    <message>
        <source>CommandManager.customizationWindowTitle</source>
        <translation>Commands</translation>
    </message>
    <message>
        <source>CommandManager.searchField</source>
        <translation>Search commands</translation>
    </message>
    <message>
        <source>CommandManager.deleteWarningFormatter</source>
        <translation>Are you sure you want to delete the command “%1”?</translation>
    </message>
    <message>
        <source>CommandManager.emptyCommand.DisplayName</source>
        <translation>Command without a phrase</translation>
    </message>
    <message>
        <source>CommandManager.commandDetail</source>
        <translation>Command details</translation>
    </message>
    <message>
        <source>CommandManager.showHideGroup</source>
        <translation>Show or hide the group’s commands</translation>
    </message>
    <message>
        <source>CommandImportExport.addOverflowAlertTitle</source>
        <translation>No more custom commands can be added.</translation>
    </message>
    <message>
        <source>CommandManager.saveFailed</source>
        <translation>Your changes to the commands could not be saved.</translation>
    </message>
</context>
</TS>
