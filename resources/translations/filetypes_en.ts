<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>FileTypes</name>
    <message>
        <source>fileType.allSupported</source>
        <translation>All Supported Files</translation>
    </message>
    <message>
        <source>fileType.scriptText</source>
        <translation>Script Text</translation>
    </message>
    <message>
        <source>fileType.compiledScript</source>
        <translation>Compiled Script</translation>
    </message>
    <message>
        <source>fileType.executable</source>
        <translation>Executable</translation>
    </message>
    <message>
        <source>fileType.application</source>
        <translation>Application</translation>
    </message>
    <message>
        <source>fileType.script</source>
        <translation>Script</translation>
    </message>
    <message>
        <source>fileType.shellScript</source>
        <translation>Shell Script</translation>
    </message>
</context>
</TS>
