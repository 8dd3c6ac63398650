#pragma once

#include "Platform/Support/BVSetting.h"
#include "Platform/Support/BVSettingsDomain.h"

// The vocal-shortcut switch: spoken phrases of the user's own start
// accessibility features while it is on.

inline constexpr char BVDomainAdaptiveVoiceShortcutsSettingsDidChangeNotification[] =
    "com.orvelle.brivel.adaptiveVoiceShortcutsSettingsDidChange";
inline constexpr BVSettingsDomain BVAdaptiveVoiceShortcutsSettingsDomain{
    BVDomainAdaptiveVoiceShortcutsSettingsDidChangeNotification};

BV_SETTING(bool, BVAdaptiveVoiceShortcutsEnabled, BVAdaptiveVoiceShortcutsSetEnabled, "adaptiveVoiceShortcutsEnabled",
           BVAdaptiveVoiceShortcutsSettingsDomain, false)
