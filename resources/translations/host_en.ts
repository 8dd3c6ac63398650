<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>Localizable</name>
    <message>
        <source>host.window.title</source>
        <translation>Accessibility</translation>
    </message>
    <message>
        <source>host.button.back</source>
        <translation>Back</translation>
    </message>
    <message>
        <source>host.button.back.toolTip</source>
        <translation>Back (%1)</translation>
    </message>
    <message>
        <source>host.search.placeholder</source>
        <translation>Search</translation>
    </message>
    <message>
        <source>host.search.accessibleName</source>
        <translation>Search settings</translation>
    </message>
    <message>
        <source>host.menu.edit</source>
        <translation>&amp;Edit</translation>
    </message>
    <message>
        <source>host.menu.undo</source>
        <translation>Undo</translation>
    </message>
    <message>
        <source>host.menu.redo</source>
        <translation>Redo</translation>
    </message>
    <message>
        <source>host.notice.accessibleName</source>
        <translation>Notice</translation>
    </message>
    <message>
        <source>host.notice.dismiss</source>
        <translation>Dismiss</translation>
    </message>
    <message>
        <source>host.notice.dismiss.accessibleName</source>
        <translation>Dismiss notice</translation>
    </message>
    <message>
        <source>host.notice.paneRequest</source>
        <translation>The settings pane “%1” was asked for. This window holds only the accessibility settings.</translation>
    </message>
    <message>
        <source>host.notice.paneRequest.unnamed</source>
        <translation>Another settings pane was asked for. This window holds only the accessibility settings.</translation>
    </message>
    <message>
        <source>host.notice.help</source>
        <translation>Help for %1 cannot be shown: no help book is installed on this computer.</translation>
    </message>
    <message>
        <source>host.notice.help.unnamed</source>
        <translation>Help cannot be shown: no help book is installed on this computer.</translation>
    </message>
    <message>
        <source>host.notice.sheetOpen</source>
        <translation>Finish or cancel the open sheet before closing the window.</translation>
    </message>
    <message>
        <source>host.window.title.page</source>
        <translation>%1 — Accessibility</translation>
    </message>
    <message>
        <source>host.search.clear</source>
        <translation>Clear search</translation>
    </message>
    <message>
        <source>host.search.result</source>
        <translation>%1 › %2</translation>
    </message>
    <message>
        <source>host.search.results.accessibleName</source>
        <translation>Search results</translation>
    </message>
    <message>
        <source>host.search.noResults</source>
        <translation>No settings match “%1”.</translation>
    </message>
    <message>
        <source>host.notice.unknownRevealKey</source>
        <translation>No setting is known by “%1”; the main page is shown instead.</translation>
    </message>
    <message>
        <source>host.search.result.context</source>
        <translation>%1 › %2 › %3</translation>
    </message>
    <message>
        <source>host.notice.preferencesSetAside</source>
        <translation>Settings of %1 could not be read and are back to their defaults. Your original file was kept at %2.</translation>
    </message>
    <message numerus="yes">
        <source>host.notice.preferenceValuesSetAside</source>
        <translation>
            <numerusform>%n setting of %1 could not be read and is back to its default; the others are kept. A copy of your original file was kept at %2.</numerusform>
            <numerusform>%n settings of %1 could not be read and are back to their defaults; the others are kept. A copy of your original file was kept at %2.</numerusform>
        </translation>
    </message>
    <message>
        <source>host.notice.preferencesNotAFile</source>
        <translation>Settings of %1 can’t be read and show their defaults: %2 is where their file should be (%3). Changes to them can’t be saved until it is moved away.</translation>
    </message>
    <message>
        <source>host.notice.preferencesUnreadable</source>
        <translation>Settings of %1 can’t be read and show their defaults: their file %2 can’t be read (%3). Changes to them can’t be saved until it can be read.</translation>
    </message>
    <message>
        <source>host.notice.found.folder</source>
        <translation>a folder</translation>
    </message>
    <message>
        <source>host.notice.found.pipe</source>
        <translation>a named pipe</translation>
    </message>
    <message>
        <source>host.notice.found.socket</source>
        <translation>a socket</translation>
    </message>
    <message>
        <source>host.notice.found.device</source>
        <translation>a device</translation>
    </message>
    <message numerus="yes">
        <source>host.notice.preferenceNotSaved</source>
        <translation>
            <numerusform>Your change to %1 %2 was not saved because %3. It shows the saved value again.</numerusform>
            <numerusform>Your changes to %n settings %2 (%1) were not saved because %3. They show the saved values again.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>host.notice.preferenceNotSaved.unnamed</source>
        <translation>
            <numerusform>Your change to a setting %1 was not saved because %2. It shows the saved value again.</numerusform>
            <numerusform>Your changes to %n settings %1 were not saved because %2. They show the saved values again.</numerusform>
        </translation>
    </message>
    <message>
        <source>host.notice.preferencesNotSaved</source>
        <translation>Your changes to settings %1 were not saved because %2. They show the saved values again.</translation>
    </message>
    <message>
        <source>host.notice.notSaved.name</source>
        <translation>“%1”</translation>
    </message>
    <message numerus="yes">
        <source>host.notice.notSaved.andMore</source>
        <translation>
            <numerusform>%1 and %n more</numerusform>
            <numerusform>%1 and %n more</numerusform>
        </translation>
    </message>
    <message>
        <source>host.notice.notSaved.onPage</source>
        <translation>on the %1 page</translation>
    </message>
    <message>
        <source>host.notice.notSaved.ofGroup</source>
        <translation>of %1</translation>
    </message>
    <message>
        <source>host.notice.notSaved.diskFull</source>
        <translation>the disk is full</translation>
    </message>
    <message>
        <source>host.notice.notSaved.notWritable</source>
        <translation>the settings folder can’t be written</translation>
    </message>
    <message>
        <source>host.notice.notSaved.fileProtected</source>
        <translation>its settings file is protected against changes</translation>
    </message>
    <message>
        <source>host.notice.notSaved.notAFile</source>
        <translation>something other than a settings file (a folder, for example) is where its settings file should be</translation>
    </message>
    <message>
        <source>host.notice.notSaved.unreadable</source>
        <translation>its settings file can’t be read, and writing over it would lose what it holds</translation>
    </message>
    <message>
        <source>host.notice.notSaved.changing</source>
        <translation>another program keeps changing its settings file</translation>
    </message>
    <message>
        <source>host.notice.notSaved.locked</source>
        <translation>another program holds its settings file locked</translation>
    </message>
    <message>
        <source>host.notice.notSaved.tooLarge</source>
        <translation>its settings file would be larger than the 8 MB a settings file may hold</translation>
    </message>
    <message>
        <source>host.notice.notSaved.lockFile</source>
        <translation>something other than a file (a folder, for example) is where its lock file %1 should be</translation>
    </message>
    <message>
        <source>host.notice.notSaved.other</source>
        <translation>its settings file could not be written</translation>
    </message>
</context>
</TS>
