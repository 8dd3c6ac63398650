<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>Localizable</name>
    <message>
        <source>feature.overview.title</source>
        <translation>Overview</translation>
    </message>
    <message>
        <source>legacy.sidebar.name</source>
        <translation>Accessibility features</translation>
    </message>
    <message>
        <source>legacy.showMenuExtra</source>
        <translation>Show Accessibility status in menu bar</translation>
    </message>
    <message>
        <source>legacy.help</source>
        <translation>Help</translation>
    </message>
    <message>
        <source>overview.image.description</source>
        <translation>People using the computer in their own ways</translation>
    </message>
    <message>
        <source>overview.vision</source>
        <translation>Vision: make the screen easier to see and have its contents read aloud with NarraLine, zoom, display and spoken-content settings.</translation>
    </message>
    <message>
        <source>overview.motor</source>
        <translation>Motor: control the computer your way with voice control, keyboard, pointer and switch settings.</translation>
    </message>
    <message>
        <source>overview.hearing</source>
        <translation>Hearing: adjust sound and see what is said with hearing-device, audio, caption and real-time-text settings.</translation>
    </message>
    <message>
        <source>logoutAlert.message</source>
        <translation>Log out to finish applying your changes?</translation>
    </message>
    <message>
        <source>logoutAlert.info</source>
        <translation>Some of the changes you made take effect only after you log out and log in again.</translation>
    </message>
    <message>
        <source>logoutAlert.logout</source>
        <translation>Log Out</translation>
    </message>
    <message>
        <source>logoutAlert.cancel</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>logoutAlert.logoutLater</source>
        <translation>Log Out Later</translation>
    </message>
    <message>
        <source>MENUEXTRA_ERROR_OCCURRED</source>
        <translation>The Accessibility status menu could not be changed.</translation>
    </message>
    <message>
        <source>MENUEXTRA_LOAD_FAILED</source>
        <translation>The menu bar did not accept the change. Try again later.</translation>
    </message>
</context>
</TS>
