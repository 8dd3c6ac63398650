#pragma once

#include "Platform/Support/BVSetting.h"
#include "Platform/Support/BVSettingsDomain.h"

// The settings library's voice-control switch: whether recordings of voice
// control may be shared to improve the assistive voice features.
inline constexpr char BVDomainVoiceControlSettingsDidChangeNotification[] =
    "com.orvelle.brivel.voiceControlSettingsDidChange";
inline constexpr BVSettingsDomain BVVoiceControlSettingsDomain{BVDomainVoiceControlSettingsDidChangeNotification,
                                                               BVSettingsCenter::systemWide};

BV_SETTING(bool, BVVoiceControlAudioDonationIsEnabled, BVVoiceControlAudioDonationSetEnabled,
           "voiceControlAudioDonationEnabled", BVVoiceControlSettingsDomain, false)
