<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>Localizable</name>
    <message>
        <source>audio.header.headphones</source>
        <translation>Headphones</translation>
    </message>
    <message>
        <source>audio.headphone.pressSpeed</source>
        <translation>Press speed</translation>
    </message>
    <message>
        <source>audio.headphone.pressSpeed.tunepips.desc</source>
        <translation>Adjust how quickly you must press the stem of your earbuds two or three times.</translation>
    </message>
    <message>
        <source>audio.headphone.pressSpeed.kevra.desc</source>
        <translation>Adjust how quickly you must press the button of your headphones two or three times.</translation>
    </message>
    <message>
        <source>audio.headphone.pressSpeed.default</source>
        <translation>Default</translation>
    </message>
    <message>
        <source>audio.headphone.pressSpeed.slower</source>
        <translation>Slower</translation>
    </message>
    <message>
        <source>audio.headphone.pressSpeed.slowest</source>
        <translation>Slowest</translation>
    </message>
    <message>
        <source>audio.headphone.holdDuration</source>
        <translation>Press and hold duration</translation>
    </message>
    <message>
        <source>audio.headphone.holdDuration.tunepips.desc</source>
        <translation>Adjust how long you must press and hold the stem of your earbuds.</translation>
    </message>
    <message>
        <source>audio.headphone.holdDuration.kevra.desc</source>
        <translation>Adjust how long you must press and hold the button of your headphones.</translation>
    </message>
    <message>
        <source>audio.headphone.holdDuration.default</source>
        <translation>Default</translation>
    </message>
    <message>
        <source>audio.headphone.holdDuration.shorter</source>
        <translation>Shorter</translation>
    </message>
    <message>
        <source>audio.headphone.holdDuration.shortest</source>
        <translation>Shortest</translation>
    </message>
    <message>
        <source>audio.headphone.noiseCancellation.tunepips</source>
        <translation>Noise cancellation with one earbud</translation>
    </message>
    <message>
        <source>audio.headphone.noiseCancellation.tunepips.desc</source>
        <translation>Allow noise cancellation when you wear only one earbud.</translation>
    </message>
    <message>
        <source>audio.headphone.noiseCancellation.kevra</source>
        <translation>Noise cancellation with one ear cup</translation>
    </message>
    <message>
        <source>audio.headphone.noiseCancellation.kevra.desc</source>
        <translation>Allow noise cancellation when only one ear cup is on.</translation>
    </message>
    <message>
        <source>audio.headphone.loudNoiseReduction</source>
        <translation>Loud sound reduction</translation>
    </message>
    <message>
        <source>audio.headphone.loudNoiseReduction.button.on</source>
        <translation>Turn On…</translation>
    </message>
    <message>
        <source>audio.headphone.loudNoiseReduction.button.off</source>
        <translation>Turn Off…</translation>
    </message>
    <message>
        <source>audio.headphone.toneVolume</source>
        <translation>Tone volume</translation>
    </message>
</context>
<context>
    <name>Localizable-Z315</name>
    <message>
        <source>audio.caseTonesEnabled</source>
        <translation>Charging case sounds</translation>
    </message>
    <message>
        <source>audio.caseTonesEnabled.desc</source>
        <translation>Play sounds from the charging case when it charges or is located.</translation>
    </message>
    <message>
        <source>audio.caseTonesVolume</source>
        <translation>Charging case volume</translation>
    </message>
    <message>
        <source>audio.caseTonesVolume.desc</source>
        <translation>Adjust the volume of the charging case sounds.</translation>
    </message>
</context>
<context>
    <name>Localizable-Z842</name>
    <message>
        <source>audio.volumeSwipeEnabled</source>
        <translation>Volume swipe</translation>
    </message>
    <message>
        <source>audio.volumeSwipeEnabled.desc</source>
        <translation>Adjust the volume by swiping up or down on the device. The interval is how long it waits after a swipe before the next swipe changes the volume again.</translation>
    </message>
    <message>
        <source>audio.volumeSwipeDuration</source>
        <translation>Volume swipe interval</translation>
    </message>
    <message>
        <source>audio.volumeSwipeDuration.default</source>
        <translation>Default</translation>
    </message>
    <message>
        <source>audio.volumeSwipeDuration.long</source>
        <translation>Longer</translation>
    </message>
    <message>
        <source>audio.volumeSwipeDuration.longest</source>
        <translation>Longest</translation>
    </message>
</context>
<context>
    <name>HearingProtection-Quorl</name>
    <message>
        <source>LoudNoiseToggleFooter</source>
        <translation>Reduces loud environmental sounds while you wear your headphones in transparency or adaptive listening.</translation>
    </message>
    <message>
        <source>LoudNoiseToggleLearnMore</source>
        <translation>Learn more…</translation>
    </message>
    <message>
        <source>LoudNoiseToggleAlertTitle</source>
        <translation>Turn off loud sound reduction?</translation>
    </message>
    <message>
        <source>LoudNoiseToggleAlertDescription</source>
        <translation>Loud sounds around you will no longer be reduced while you wear %1.</translation>
    </message>
    <message>
        <source>LoudNoiseToggleAlertForSupportedRegionDescription</source>
        <translation>Loud sounds around you will no longer be reduced while you wear %1, and hearing protection will be off.</translation>
    </message>
    <message>
        <source>hpOk</source>
        <translation>Turn Off</translation>
    </message>
    <message>
        <source>hpCancel</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>HearingProtection-Z507</name>
    <message>
        <source>PPEAlertTitle</source>
        <translation>Hearing protection is on</translation>
    </message>
    <message>
        <source>PPEAlertDescription</source>
        <translation>%1 is set up for hearing protection, so loud sound reduction stays on.</translation>
    </message>
</context>
</TS>
