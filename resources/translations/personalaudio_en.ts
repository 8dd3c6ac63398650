<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>PersonalAudio</name>
    <message>
        <source>PersonalAudioName</source>
        <translation>Headphone Accommodations</translation>
    </message>
    <message>
        <source>PersonalAudioSetup</source>
        <translation>Custom Audio Setup</translation>
    </message>
    <message>
        <source>PersonalAudioSetupFooter</source>
        <translation>Headphone accommodations are tuned from your answers in Custom Audio Setup. Run it again to change them.</translation>
    </message>
    <message>
        <source>PersonalAudioFirstSetupFooter</source>
        <translation>Headphone accommodations make soft sounds louder and adjust some frequencies for your hearing. Run Custom Audio Setup to tune them.</translation>
    </message>
    <message>
        <source>PersonalAudioHeadsetAlertPrompt</source>
        <translation>Connect headphones that support headphone accommodations to run Custom Audio Setup.</translation>
    </message>
    <message>
        <source>PersonalAudioHeadsetAlertOk</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>PersonalAudioApplyPhone</source>
        <translation>Phone Calls</translation>
    </message>
    <message>
        <source>PersonalAudioApplyMedia</source>
        <translation>Media</translation>
    </message>
    <message>
        <source>PersonalAudioApplyTransparency</source>
        <translation>Transparency Mode</translation>
    </message>
    <message>
        <source>PersonalAudioFeatureAudiogram</source>
        <translation>Audiogram</translation>
    </message>
    <message>
        <source>PersonalAudioShapeBalancedTone</source>
        <translation>Balanced Tone</translation>
    </message>
    <message>
        <source>PersonalAudioShapeVocalRange</source>
        <translation>Vocal Range</translation>
    </message>
    <message>
        <source>PersonalAudioShapeBrightness</source>
        <translation>Brightness</translation>
    </message>
    <message>
        <source>PersonalAudioShapeFooterBalanced</source>
        <translation>Balanced tone evens out the sound across frequencies.</translation>
    </message>
    <message>
        <source>PersonalAudioShapeFooterVocalRange</source>
        <translation>Vocal range makes voices clearer.</translation>
    </message>
    <message>
        <source>PersonalAudioShapeFooterBrightness</source>
        <translation>Brightness brings out higher frequencies.</translation>
    </message>
    <message>
        <source>PersonalAudioShapeFooterAudiogram</source>
        <translation>Tuned from your audiogram.</translation>
    </message>
    <message>
        <source>PersonalAudioStrengthFooter</source>
        <translation>How strongly soft sounds are made louder.</translation>
    </message>
    <message>
        <source>PersonalAudioLevelSlight</source>
        <translation>Slight</translation>
    </message>
    <message>
        <source>PersonalAudioLevelModerate</source>
        <translation>Moderate</translation>
    </message>
    <message>
        <source>PersonalAudioLevelStrong</source>
        <translation>Strong</translation>
    </message>
    <message>
        <source>PersonalAudioPlaySample</source>
        <translation>Play Sample</translation>
    </message>
    <message>
        <source>PersonalAudioStopSample</source>
        <translation>Stop Sample</translation>
    </message>
    <message>
        <source>PersonalAudioTransparencyAmplification</source>
        <translation>Amplification</translation>
    </message>
    <message>
        <source>PersonalAudioTransparencyNoiseSuppressor</source>
        <translation>Ambient Noise Reduction</translation>
    </message>
    <message>
        <source>PersonalAudioTransparencyVoiceAmplification</source>
        <translation>Own Voice Amplification</translation>
    </message>
    <message>
        <source>PersonalAudioTransparencyBeamforming</source>
        <translation>Conversation Boost</translation>
    </message>
    <message>
        <source>PersonalAudioTransparencyBeamformingFooter</source>
        <translation>Conversation Boost focuses your headphones on the person talking in front of you.</translation>
    </message>
    <message>
        <source>PersonalAudioTransparencyBalanceValueLeft</source>
        <translation>Left %1</translation>
    </message>
    <message>
        <source>PersonalAudioTransparencyBalanceValueRight</source>
        <translation>Right %1</translation>
    </message>
    <message>
        <source>PersonalAudioTransparencyToneDarkValue</source>
        <translation>Darker %1</translation>
    </message>
    <message>
        <source>PersonalAudioTransparencyToneBrightValue</source>
        <translation>Brighter %1</translation>
    </message>
    <message>
        <source>PersonalAudioTitle</source>
        <translation>Custom Audio Setup</translation>
    </message>
    <message>
        <source>PersonalAudioFeaturePhone</source>
        <translation>Phone Calls</translation>
    </message>
    <message>
        <source>PersonalAudioFeaturePhoneDescription</source>
        <translation>Voices on calls are tuned for your hearing.</translation>
    </message>
    <message>
        <source>PersonalAudioFeatureMedia</source>
        <translation>Media</translation>
    </message>
    <message>
        <source>PersonalAudioFeatureMediaDescription</source>
        <translation>Music, films and other media are tuned for your hearing.</translation>
    </message>
    <message>
        <source>PersonalAudioFeatureCustomTransparency</source>
        <translation>Transparency Mode</translation>
    </message>
    <message>
        <source>PersonalAudioFeatureCustomTransparencyDescription</source>
        <translation>Voices and sounds around you are tuned while transparency mode is on.</translation>
    </message>
    <message>
        <source>PersonalAudioSpeechIntroTitle</source>
        <translation>Things to Know</translation>
    </message>
    <message>
        <source>PersonalAudioSpeechIntroQuitePlaceTitle</source>
        <translation>Find a Quiet Place</translation>
    </message>
    <message>
        <source>PersonalAudioSpeechSetupQuitePlaceDescription</source>
        <translation>Background noise makes the test sounds harder to compare.</translation>
    </message>
    <message>
        <source>PersonalAudioSpeechIntroTimeTitle</source>
        <translation>Takes a Few Minutes</translation>
    </message>
    <message>
        <source>PersonalAudioSpeechIntroTimeDescription</source>
        <translation>You will listen to several short samples and choose the one that sounds better.</translation>
    </message>
    <message>
        <source>PersonalAudioSpeechIntroPauseAudioTitle</source>
        <translation>Pause Other Audio</translation>
    </message>
    <message>
        <source>PersonalAudioSpeechIntroPauseAudioDescription</source>
        <translation>Stop music, videos and calls before you start.</translation>
    </message>
    <message>
        <source>PersonalAudioSpeechIntroAMCTitle</source>
        <translation>Noise Cancellation Turns Off</translation>
    </message>
    <message>
        <source>PersonalAudioSpeechIntoANC</source>
        <translation>Noise cancellation is turned off while the samples play.</translation>
    </message>
    <message>
        <source>PersonalAudioCancelMessage</source>
        <translation>Stop Custom Audio Setup? Your earlier settings are kept.</translation>
    </message>
    <message>
        <source>PersonalAudioCancelCancelOption</source>
        <translation>Stop Setup</translation>
    </message>
    <message>
        <source>PersonalAudioCancelContinueOption</source>
        <translation>Continue Setup</translation>
    </message>
    <message>
        <source>PersonalAudioButtonDone</source>
        <translation>Done</translation>
    </message>
    <message>
        <source>PersonalAudioButtonContinue</source>
        <translation>Continue</translation>
    </message>
    <message>
        <source>PersonalAudioEnrollSpeechVolumeHelp</source>
        <translation>The volume stays at a fixed level while you compare voices.</translation>
    </message>
    <message>
        <source>PersonalAudioMediaInstructions</source>
        <translation>Choose the sample that sounds better to you.</translation>
    </message>
    <message>
        <source>PersonalAudioSpeechIntoHeadphones</source>
        <translation>Connect headphones that support headphone accommodations to continue.</translation>
    </message>
    <message>
        <source>PersonalAudioResult1</source>
        <translation>Your headphones will use balanced tone, slightly boosting soft sounds.</translation>
    </message>
    <message>
        <source>PersonalAudioResult2</source>
        <translation>Your headphones will use balanced tone, moderately boosting soft sounds.</translation>
    </message>
    <message>
        <source>PersonalAudioResult3</source>
        <translation>Your headphones will use balanced tone, strongly boosting soft sounds.</translation>
    </message>
    <message>
        <source>PersonalAudioResult4</source>
        <translation>Your headphones will use vocal range, slightly boosting soft sounds.</translation>
    </message>
    <message>
        <source>PersonalAudioResult5</source>
        <translation>Your headphones will use vocal range, moderately boosting soft sounds.</translation>
    </message>
    <message>
        <source>PersonalAudioResult6</source>
        <translation>Your headphones will use vocal range, strongly boosting soft sounds.</translation>
    </message>
    <message>
        <source>PersonalAudioResult7</source>
        <translation>Your headphones will use brightness, slightly boosting soft sounds.</translation>
    </message>
    <message>
        <source>PersonalAudioResult8</source>
        <translation>Your headphones will use brightness, moderately boosting soft sounds.</translation>
    </message>
    <message>
        <source>PersonalAudioResult9</source>
        <translation>Your headphones will use brightness, strongly boosting soft sounds.</translation>
    </message>
</context>
<context>
    <name>HearingLibrary</name>
    <message>
        <source>PersonalAudioTransparencyBalance</source>
        <translation>Balance</translation>
    </message>
    <message>
        <source>PersonalAudioTransparencyTone</source>
        <translation>Tone</translation>
    </message>
</context>
<context>
    <name>HearingProtection-Quorl</name>
    <message>
        <source>PersonalAudioHearingAssistAlertPrompt</source>
        <translation>Turn off hearing assistance on these headphones to run Custom Audio Setup.</translation>
    </message>
    <message>
        <source>PersonalAudioSetupFooter</source>
        <translation>Headphone accommodations are tuned for your hearing. Run Custom Audio Setup again to change them.</translation>
    </message>
</context>
<context>
    <name>Localizable</name>
    <message>
        <source>audio.headphone.accomodation.apply.header</source>
        <translation>Apply with</translation>
    </message>
    <message>
        <source>audio.headphone.accomodation.apply.footer</source>
        <translation>Tunes the sound around you while transparency mode is on.</translation>
    </message>
    <message>
        <source>audio.headphone.accomodation.tuneAudioFor</source>
        <translation>Tune audio for</translation>
    </message>
    <message>
        <source>audio.headphone.accomodation.tuneTransparencyFor</source>
        <translation>Tune transparency for</translation>
    </message>
    <message>
        <source>audio.headphone.accomodation.optimization</source>
        <translation>Strength</translation>
    </message>
    <message>
        <source>audio.headphone.accomodation.skip.button</source>
        <translation>Skip</translation>
    </message>
    <message>
        <source>audio.headphone.accomodation.back.button</source>
        <translation>Back</translation>
    </message>
    <message>
        <source>audio.headphone.accomodation.pause.media</source>
        <translation>Pause other audio on your headphones to continue.</translation>
    </message>
</context>
</TS>
