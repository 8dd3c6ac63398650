<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>Localizable</name>
    <message numerus="yes">
        <source>audio.backgroundSoundTimerDuration.hours</source>
        <translation>
            <numerusform>%n hour</numerusform>
            <numerusform>%n hours</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>audio.backgroundSoundTimerDuration.minutes</source>
        <translation>
            <numerusform>%n minute</numerusform>
            <numerusform>%n minutes</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>audio.backgroundSoundTimerDuration.seconds</source>
        <translation>
            <numerusform>%n second</numerusform>
            <numerusform>%n seconds</numerusform>
        </translation>
    </message>
    <message>
        <source>audio.backgroundSoundTitleFormatter</source>
        <translation>%1 (%2)</translation>
    </message>
    <message>
        <source>audio.header.backgroundSounds</source>
        <translation>Background Sounds</translation>
    </message>
    <message>
        <source>audio.backgroundSounds</source>
        <translation>Background sounds</translation>
    </message>
    <message>
        <source>audio.backgroundSoundNameTitle</source>
        <translation>Sound</translation>
    </message>
    <message>
        <source>audio.backgroundSoundVolume</source>
        <translation>Volume</translation>
    </message>
    <message>
        <source>audio.backgroundSoundsStopWithLockScreen</source>
        <translation>Stop background sounds when the screen locks</translation>
    </message>
    <message>
        <source>audio.backgroundSoundsStopWithLockScreen.desc</source>
        <translation>Background sounds stop when the screen locks and start again when you unlock it.</translation>
    </message>
    <message>
        <source>audio.backgroundSoundDownload.name</source>
        <translation>Download %1</translation>
    </message>
    <message>
        <source>audio.backgroundSoundDelete.name</source>
        <translation>Delete %1</translation>
    </message>
    <message>
        <source>audio.backgroundSoundChoose.name</source>
        <translation>Choose Sound…</translation>
    </message>
    <message>
        <source>audio.backgroundSoundFilterChoose.name</source>
        <translation>Choose Tinnitus Filter…</translation>
    </message>
    <message>
        <source>audio.backgroundSoundTimerChoose.name</source>
        <translation>Choose Timer…</translation>
    </message>
    <message>
        <source>audio.backgroundSoundSelect</source>
        <translation>Choose a background sound</translation>
    </message>
    <message>
        <source>audio.backgroundSoundTimerOptionTitle</source>
        <translation>Stop</translation>
    </message>
    <message>
        <source>audio.backgroundSoundTimerStopAfter</source>
        <translation>Stop after</translation>
    </message>
    <message>
        <source>audio.backgroundSoundTimerStopAt</source>
        <translation>Stop at</translation>
    </message>
</context>
<context>
    <name>HearingLibrary</name>
    <message>
        <source>AssetInfoLabel</source>
        <translation>%1 downloaded</translation>
    </message>
    <message>
        <source>AssetRemoveTitle</source>
        <translation>Delete “%1”?</translation>
    </message>
    <message>
        <source>AssetRemoveDescription</source>
        <translation>The sound is removed from this computer. You can download it again later.</translation>
    </message>
    <message>
        <source>AssetRemoveLabel</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>ComfortSoundName_BalancedNoise</source>
        <translation>Balanced Noise</translation>
    </message>
    <message>
        <source>ComfortSoundName_BrightNoise</source>
        <translation>Bright Noise</translation>
    </message>
    <message>
        <source>ComfortSoundName_DarkNoise</source>
        <translation>Dark Noise</translation>
    </message>
    <message>
        <source>ComfortSoundName_Ocean</source>
        <translation>Ocean</translation>
    </message>
    <message>
        <source>ComfortSoundName_Rain</source>
        <translation>Rain</translation>
    </message>
    <message>
        <source>ComfortSoundName_Stream</source>
        <translation>Stream</translation>
    </message>
    <message>
        <source>ComfortSoundName_Night</source>
        <translation>Night</translation>
    </message>
    <message>
        <source>ComfortSoundName_Fire</source>
        <translation>Fire</translation>
    </message>
    <message>
        <source>ComfortSoundName_Babble</source>
        <translation>Babble</translation>
    </message>
    <message>
        <source>ComfortSoundName_Steam</source>
        <translation>Steam</translation>
    </message>
    <message>
        <source>ComfortSoundName_Airplane</source>
        <translation>Airplane</translation>
    </message>
    <message>
        <source>ComfortSoundName_Boat</source>
        <translation>Boat</translation>
    </message>
    <message>
        <source>ComfortSoundName_Bus</source>
        <translation>Bus</translation>
    </message>
    <message>
        <source>ComfortSoundName_Train</source>
        <translation>Train</translation>
    </message>
    <message>
        <source>ComfortSoundName_RainOnRoof</source>
        <translation>Rain on Roof</translation>
    </message>
    <message>
        <source>ComfortSoundName_QuietNight</source>
        <translation>Quiet Night</translation>
    </message>
    <message>
        <source>ComfortSoundsFooter</source>
        <translation>Play sounds in the background to mask unwanted environmental noise or tinnitus. Nothing plays them on this computer yet.</translation>
    </message>
    <message>
        <source>ComfortSoundsTinnitusFilterTitle</source>
        <translation>Tinnitus filter</translation>
    </message>
    <message>
        <source>ComfortSoundsTinnitusFilterFooter</source>
        <translation>Shape the background sound to match the tone of your tinnitus.</translation>
    </message>
    <message>
        <source>ComfortSoundsTinnitusFilterModeFine</source>
        <translation>Fine</translation>
    </message>
    <message>
        <source>ComfortSoundsTinnitusFilterModeCoarse</source>
        <translation>Coarse</translation>
    </message>
    <message>
        <source>ComfortSoundsTinnitusFilterMode</source>
        <translation>Adjustment</translation>
    </message>
    <message>
        <source>ComfortSoundsTinnitusFilterModeCoarseDescription</source>
        <translation>Large steps across the whole range of tones.</translation>
    </message>
    <message>
        <source>ComfortSoundsTinnitusFilterModeFineDescription</source>
        <translation>Small steps around the tone you chose.</translation>
    </message>
    <message>
        <source>ComfortSoundsTinnitusFilterBalance</source>
        <translation>Balance</translation>
    </message>
    <message>
        <source>ComfortSoundsTinnitusChartNarraLineLabel</source>
        <translation>Move the point to change the pitch and width of the filter.</translation>
    </message>
    <message>
        <source>ComfortSoundsTinnitusChartPoint</source>
        <translation>Pitch %1%, width %2%</translation>
    </message>
    <message>
        <source>ComfortSoundsTinnitusChartCustomActionMoveLeft</source>
        <translation>Move left</translation>
    </message>
    <message>
        <source>ComfortSoundsTinnitusChartCustomActionMoveRight</source>
        <translation>Move right</translation>
    </message>
    <message>
        <source>ComfortSoundsTinnitusChartCustomActionMoveUp</source>
        <translation>Move up</translation>
    </message>
    <message>
        <source>ComfortSoundsTinnitusChartCustomActionMoveDown</source>
        <translation>Move down</translation>
    </message>
    <message>
        <source>ComfortSoundTimerOptionOff</source>
        <translation>Off</translation>
    </message>
    <message>
        <source>ComfortSoundTimerViewTitle</source>
        <translation>Timer</translation>
    </message>
    <message>
        <source>ComfortSoundTimerAtSpecificTimeLabel</source>
        <translation>At a specific time</translation>
    </message>
    <message>
        <source>ComfortSoundTimerAfterAmountOfTimeLabel</source>
        <translation>After an amount of time</translation>
    </message>
    <message>
        <source>ComfortSoundTimerDoThisAlwaysLabel</source>
        <translation>Use the timer every time</translation>
    </message>
    <message>
        <source>ComfortSoundTimerDoThisAlwaysDescription</source>
        <translation>When this is off, the timer applies only to the next time background sounds play.</translation>
    </message>
</context>
</TS>
