/*
 * Defines the stored on/off switch for name recognition, off until set, with its own change
 * notification.
 */
#pragma once

#include "Platform/Support/BVSetting.h"
#include "Platform/Support/BVSettingsDomain.h"

// Name recognition's switch, in a settings domain of its own.
inline constexpr char BVDomainNameRecognitionSettingsDidChangeNotification[] =
    "com.orvelle.brivel.nameRecognitionSettingsDidChange";
inline constexpr BVSettingsDomain BVNameRecognitionSettingsDomain{BVDomainNameRecognitionSettingsDidChangeNotification};

// Generates both accessors from one key, so reader and writer cannot drift apart.
BV_SETTING(bool, BVNameRecognitionEnabled, BVNameRecognitionSetEnabled, "nameRecognitionEnabled",
           BVNameRecognitionSettingsDomain, false)
