#pragma once

#include "Platform/Support/BVSetting.h"
#include "Platform/Support/BVSettingsDomain.h"

#include <cstdint>

// Sound settings of the support library (the sound settings domain): screen
// flash on alerts, stereo played as mono, spatial audio's head tracking and
// the personal-audio route-check switch. A write that changes one posts
// BVDomainSoundSettingsDidChangeNotification on the distributed centre.

inline constexpr char BVFlashScreenEnabledKey[] = "flashScreen";
inline constexpr char BVPlayStereoAsMonoKey[] = "stereoAsMono";

BV_SETTING(bool, BVFlashScreenIsEnabled, BVFlashScreenSetEnabled, BVFlashScreenEnabledKey, BVSoundSettingsDomain,
           false)
BV_SETTING(bool, BVPlayStereoAsMonoIsEnabled, BVPlayStereoAsMonoSetEnabled, BVPlayStereoAsMonoKey,
           BVSoundSettingsDomain, false)
// True: personal audio plays and tunes without asking whether the current
// route supports headphone accommodations.
BV_SETTING(bool, BVSkipRouteChecksForPersonalAudio, BVSetSkipRouteChecksForPersonalAudio,
           "skipRouteChecksForPersonalAudio", BVSoundSettingsDomain, false)

// Spatial audio's head-tracking mode as stored: 3 follows the head, 0 is off.
using BVSpatialAudioHeadTrackingMode = std::int32_t;
inline constexpr BVSpatialAudioHeadTrackingMode kBVSpatialAudioHeadTrackingOff = 0;
inline constexpr BVSpatialAudioHeadTrackingMode kBVSpatialAudioHeadTrackingFollowsHead = 3;

BV_SETTING(BVSpatialAudioHeadTrackingMode, BVSettingsSpatialAudioHeadTrackingMode,
           BVSettingsSetSpatialAudioHeadTrackingMode, "spatialAudioHeadTrackingMode", BVSoundSettingsDomain,
           kBVSpatialAudioHeadTrackingOff)

// The output can play stereo as mono (device capability "PlayStereoAsMono";
// off unless the machine or a scenario says so).
bool BVPlayStereoAsMonoIsSupported();
// This is an internal build (device capability "InternalBuild", off by
// default): personal audio's test switches are honoured only then.
bool BVIsInternalBuild();
