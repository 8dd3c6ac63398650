<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>Localizable</name>
    <message>
        <source>jyx.hearing.aids.bluetooth.toggle.title</source>
        <translation>Bluetooth</translation>
    </message>
    <message>
        <source>jyx.hearing.aids.available.devices.title</source>
        <translation>Nearby Devices</translation>
    </message>
    <message>
        <source>jyx.hearing.aids.connect.button</source>
        <translation>Connect</translation>
    </message>
    <message>
        <source>jyx.hearing.aids.connecting</source>
        <translation>Connecting…</translation>
    </message>
    <message>
        <source>jyx.hearing.aids.searching</source>
        <translation>Searching…</translation>
    </message>
    <message>
        <source>jyx.hearing.aids.control.for.ear</source>
        <translation>%1, %2</translation>
    </message>
    <message>
        <source>jyx.hearing.aids.devices.title</source>
        <translation>Hearing Devices</translation>
    </message>
    <message>
        <source>jyx.hearing.aids.education.footer</source>
        <translation>Pair hearing devices that work with this computer to adjust them, stream audio to them and check their batteries. Put your hearing devices in pairing mode and keep them near the computer.</translation>
    </message>
    <message>
        <source>jyx.hearing.aids.lea.warning</source>
        <translation>One of these hearing devices uses an early version of low-energy audio. Streaming may not work until its software is updated.</translation>
    </message>
    <message>
        <source>jyx.hearing.aids.multi.device.title</source>
        <translation>Use with Other Devices</translation>
    </message>
    <message>
        <source>jyx.hearing.aids.multi.device.footer</source>
        <translation>Let your hearing devices move between this computer and your other devices signed in with the same account.</translation>
    </message>
    <message>
        <source>jyx.hearing.aids.forget.this.device</source>
        <translation>Forget This Device…</translation>
    </message>
    <message>
        <source>jyx.hearing.aids.forget.this.device.confirmation.header</source>
        <translation>Forget “%1”?</translation>
    </message>
    <message>
        <source>jyx.hearing.aids.forget.this.device.confirmation.proceed</source>
        <translation>Forget Device</translation>
    </message>
    <message>
        <source>jyx.hearing.aids.removed.pairing.title</source>
        <translation>Your hearing devices need to be paired again</translation>
    </message>
    <message>
        <source>jyx.hearing.aids.removed.pairing.message</source>
        <translation>The pairing with your hearing devices is incomplete. Remove it, then pair the devices again from this page.</translation>
    </message>
    <message>
        <source>jyx.hearing.aids.streaming.volume.title</source>
        <translation>Streaming Volume: %1</translation>
    </message>
    <message>
        <source>jyx.hearing.aids.off.streaming.program</source>
        <translation>Off</translation>
    </message>
    <message>
        <source>jyx.hearing.aids.tone.title</source>
        <translation>Tone</translation>
    </message>
    <message>
        <source>jyx.hearingaids.stream.to.right.toggle.title</source>
        <translation>Stream to Right Hearing Device</translation>
    </message>
    <message>
        <source>jyx.hearingaids.stream.to.left.toggle.title</source>
        <translation>Stream to Left Hearing Device</translation>
    </message>
    <message>
        <source>jyx.hearingaids.adjust.independently.toggle.title</source>
        <translation>Adjust Independently</translation>
    </message>
</context>
<context>
    <name>HearingLibrary</name>
    <message>
        <source>BluetoothDisabledDescription</source>
        <translation>Turn on Bluetooth to find and pair hearing devices.</translation>
    </message>
    <message>
        <source>HearingDevicesSearchHeading</source>
        <translation>Searching for hearing devices…</translation>
    </message>
    <message>
        <source>ForgetHearingAidCancel</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>HearingAidDescription</source>
        <translation>%1 %2 (%3)</translation>
    </message>
    <message>
        <source>LeftHearingAidLabel</source>
        <translation>Left</translation>
    </message>
    <message>
        <source>RightHearingAidLabel</source>
        <translation>Right</translation>
    </message>
    <message>
        <source>LeftRightHearingAidLabel</source>
        <translation>Left and Right</translation>
    </message>
    <message>
        <source>BatteryValueLeft</source>
        <translation>Left battery %1</translation>
    </message>
    <message>
        <source>BatteryValueRight</source>
        <translation>Right battery %1</translation>
    </message>
    <message>
        <source>HearingAidNotPaired</source>
        <translation>Not paired</translation>
    </message>
    <message>
        <source>HearingAidNotConnected</source>
        <translation>Not connected</translation>
    </message>
    <message>
        <source>HearingAidConnected</source>
        <translation>Connected</translation>
    </message>
    <message>
        <source>HearingAidConnectedOnDevice</source>
        <translation>Connected to %1</translation>
    </message>
    <message>
        <source>HearingAidMixedVolume</source>
        <translation>Volume</translation>
    </message>
    <message>
        <source>HearingAidVolumeLabel</source>
        <translation>Microphone Level</translation>
    </message>
    <message>
        <source>HearingAidSensitivity</source>
        <translation>Sensitivity</translation>
    </message>
    <message>
        <source>HearingAidVolumeMasterLong</source>
        <translation>Both Ears</translation>
    </message>
    <message>
        <source>HearingAidVolumeLeftLong</source>
        <translation>Left Ear</translation>
    </message>
    <message>
        <source>HearingAidVolumeRightLong</source>
        <translation>Right Ear</translation>
    </message>
    <message>
        <source>HearingAidTreble</source>
        <translation>Treble</translation>
    </message>
    <message>
        <source>HearingAidBass</source>
        <translation>Bass</translation>
    </message>
    <message>
        <source>HearingAidModes</source>
        <translation>Programs</translation>
    </message>
    <message>
        <source>HearingAidStreamingModes</source>
        <translation>Streaming Programs</translation>
    </message>
</context>
</TS>
