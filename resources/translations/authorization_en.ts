<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>Localizable</name>
    <message>
        <source>authorization.notChanged.turnOn %@</source>
        <translation>“%1” could not be turned on.</translation>
    </message>
    <message>
        <source>authorization.notChanged.turnOff %@</source>
        <translation>“%1” could not be turned off.</translation>
    </message>
    <message>
        <source>authorization.notChanged.refused</source>
        <translation>The administrator authorization was refused. Only an administrator of this computer can change this setting.</translation>
    </message>
    <message>
        <source>authorization.notChanged.noService</source>
        <translation>An administrator authorization cannot be asked for on this computer: no authorization service (pkcheck and pkexec) is installed.</translation>
    </message>
    <message>
        <source>authorization.notChanged.noAgent</source>
        <translation>An administrator authorization cannot be asked for in this session: no authentication agent is running to ask for the password. Try again from a desktop session that has one.</translation>
    </message>
</context>
</TS>
