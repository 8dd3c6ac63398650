<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>Localizable</name>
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
        <source>CommandManager.openActionTitleFormatter.%@</source>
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
        <source>CommandManager.action.selectMenu</source>
        <translation>Select Menu Item</translation>
    </message>
    <message>
        <source>CommandManager.shortcutActionTitleFormatter.%@</source>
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
        <source>CommandManager.noShortcutsAvailable.menuItemTitle</source>
        <translation>No Shortcuts Available</translation>
    </message>
    <message>
        <source>CommandManager.appNameWithPath.%@.%@</source>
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
</context>
</TS>
