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
</context>
</TS>
