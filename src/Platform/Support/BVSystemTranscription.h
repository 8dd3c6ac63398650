#pragma once

#include "Platform/Support/BVSetting.h"
#include "Platform/Support/BVSettingsDomain.h"

#include <QString>
#include <QVariantMap>
#include <vector>

// Live captions: the switch, the transcript's look, the video-call captions
// and the chosen language, all in the accessibility preference domain.
inline constexpr char BVDomainSystemTranscriptionSettingsDidChangeNotification[] =
    "com.orvelle.brivel.systemTranscriptionSettingsDidChange";
inline constexpr BVSettingsDomain BVSystemTranscriptionSettingsDomain{
    BVDomainSystemTranscriptionSettingsDidChangeNotification};

// The video-call application's captions: the settings library's own
// system-wide domain.
inline constexpr char BVSettingsCallCaptionsDidChangeNotification[] = "com.orvelle.brivel.callCaptionsDidChange";
inline constexpr BVSettingsDomain BVCallCaptionsSettingsDomain{BVSettingsCallCaptionsDidChangeNotification,
                                                               BVSettingsCenter::systemWide};

BV_SETTING(bool, BVSystemTranscriptionEnabled, BVSystemTranscriptionSetEnabled, "systemTranscriptionEnabled",
           BVSystemTranscriptionSettingsDomain, false)
// Points.
BV_SETTING(double, BVSystemTranscriptionTranscriptionViewFontSize, BVSystemTranscriptionTranscriptionViewSetFontSize,
           "systemTranscriptionTranscriptionViewFontSize", BVSystemTranscriptionSettingsDomain, 32.0)
// {"fontName": family, "fontSize": points}; none: the default font.
BV_SETTING(QVariantMap, BVSystemTranscriptionTranscriptionViewCopyFont, BVSystemTranscriptionTranscriptionViewSetFont,
           "systemTranscriptionTranscriptionViewFont", BVSystemTranscriptionSettingsDomain, QVariantMap())
// {"red", "green", "blue", "alpha"}; the empty dictionary: the default colour.
BV_SETTING(QVariantMap, BVSystemTranscriptionTranscriptionViewCopyCustomFontColor,
           BVSystemTranscriptionTranscriptionViewSetCustomFontColor,
           "systemTranscriptionTranscriptionViewCustomFontColor", BVSystemTranscriptionSettingsDomain, QVariantMap())
BV_SETTING(QVariantMap, BVSystemTranscriptionTranscriptionViewCopyCustomBackgroundColor,
           BVSystemTranscriptionTranscriptionViewSetCustomBackgroundColor,
           "systemTranscriptionTranscriptionViewCustomBackgroundColor", BVSystemTranscriptionSettingsDomain,
           QVariantMap())
// The live-captions language ("en-US"); empty: none chosen.
BV_SETTING(QString, BVSettingsSelectedLiveCaptionsLocaleIdentifier, BVSettingsSetSelectedLiveCaptionsLocaleIdentifier,
           "liveCaptionsSelectedLocaleIdentifier", BVSystemTranscriptionSettingsDomain, QString())
BV_SETTING(bool, BVSettingsCallCaptionsEnabled, BVSettingsSetCallCaptionsEnabled, "callCaptionsEnabled",
           BVCallCaptionsSettingsDomain, false)

// The device can run live captions (device capability "SystemTranscription").
bool BVSystemTranscriptionsAreSupported();

// Asks the live-captions service to take up its settings again. Nothing
// runs live captions on this machine: the calls are only recorded (per
// installed services, for tests) and logged.
void BVSystemTranscriptionRefreshState();
int BVSystemTranscriptionRefreshCount();
