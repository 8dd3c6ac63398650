#pragma once

#include "Platform/Support/BVSetting.h"
#include "Platform/Support/BVSettingsDomain.h"

// The pointer-control settings domain: its change notification, posted on the
// distributed centre whenever one of its settings changes.
inline constexpr char BVDomainPointerControlSettingsDidChangeNotification[] =
    "com.orvelle.brivel.pointerControlSettingsDidChange";
inline constexpr BVSettingsDomain BVPointerControlSettingsDomain{BVDomainPointerControlSettingsDidChangeNotification};

// Alternate pointer actions: on/off, and what happens when an action is
// performed. Visual feedback is stored as shown (true shows it). The
// switch lists, the action lists and the head pointer's settings are in
// BVPointerControlSwitches.h.
BV_SETTING(bool, BVAlternateMouseButtonsEnabled, BVAlternateMouseButtonsSetEnabled, "alternateMouseButtonsEnabled",
           BVPointerControlSettingsDomain, false)
BV_SETTING(bool, BVAlternateMouseButtonsGetPlaySound, BVAlternateMouseButtonsSetPlaySound,
           "alternateMouseButtonsPlaySound", BVPointerControlSettingsDomain, true)
BV_SETTING(bool, BVAlternateMouseButtonsGetShowVisualFeedback, BVAlternateMouseButtonsSetShowVisualFeedback,
           "alternateMouseButtonsShowVisualFeedback", BVPointerControlSettingsDomain, true)

// Head pointer: on/off and the on/off of its two switch actions
// (0 pause/resume, 1 recalibrate).
BV_SETTING(bool, BVHeadMouseIsEnabled, BVHeadMouseSetEnabled, "headMouseEnabled", BVPointerControlSettingsDomain, false)
BV_SETTING(bool, BVHeadMousePauseResumeSwitchEnabled, BVHeadMousePauseResumeSwitchSetEnabled,
           "headMousePauseResumeSwitchEnabled", BVPointerControlSettingsDomain, false)
BV_SETTING(bool, BVHeadMouseRecalibrateSwitchEnabled, BVHeadMouseRecalibrateSwitchSetEnabled,
           "headMouseRecalibrateSwitchEnabled", BVPointerControlSettingsDomain, false)
