#pragma once

#include "Platform/Support/BVSetting.h"
#include "Platform/Support/BVSettingsDomain.h"

// The caption switches of the accessibility preference domain, read
// system-wide by whatever shows captions.
inline constexpr char BVDomainCaptionSettingsDidChangeNotification[] = "com.orvelle.brivel.captionSettingsDidChange";
inline constexpr BVSettingsDomain BVCaptionSettingsDomain{BVDomainCaptionSettingsDidChangeNotification,
                                                          BVSettingsCenter::systemWide};

// Prefer captions made for accessibility (closed captions and SDH) when a
// video offers them.
BV_SETTING(bool, BVPreferAccessibilityCaptionsIsEnabled, BVPreferAccessibilityCaptionsSetEnabled,
           "preferAccessibilityCaptions", BVCaptionSettingsDomain, false)
// Show automatic subtitles when a video's language differs from the user's.
BV_SETTING(bool, BVAutomaticSubtitlesShowWhenLanguageMismatch, BVSetAutomaticSubtitlesShowWhenLanguageMismatch,
           "automaticSubtitlesShowWhenLanguageMismatch", BVCaptionSettingsDomain, false)
