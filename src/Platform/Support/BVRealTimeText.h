#pragma once

#include "Platform/Support/BVSetting.h"
#include "Platform/Support/BVSettingsDomain.h"

#include <QString>

// Real-time text (RTT) for phone calls: software RTT on or off, whether typed
// characters are sent at once, and the relay number for relay calls. What
// the telephony side reads system-wide, so each change posts there: the
// software switch and the relay number their domain's name, sending at once
// its own.
inline constexpr char BVDomainRTTSoftwareEnabledDidChangeNotification[] =
    "_AXNotification_TTYSoftwareEnabledPreference";
inline constexpr char BVDomainRTTShouldBeRealtimeDidChangeNotification[] =
    "_AXNotification_TTYShouldBeRealtimePreference";
inline constexpr BVSettingsDomain BVRTTSoftwareSettingsDomain{BVDomainRTTSoftwareEnabledDidChangeNotification,
                                                              BVSettingsCenter::systemWide};
inline constexpr BVSettingsDomain BVRTTRealtimeSettingsDomain{BVDomainRTTShouldBeRealtimeDidChangeNotification,
                                                              BVSettingsCenter::systemWide};

BV_SETTING(bool, BVRTTSoftwareEnabled, BVRTTSetSoftwareEnabled, "TTYSoftwareEnabled", BVRTTSoftwareSettingsDomain,
           false)
BV_SETTING(bool, BVRTTShouldBeRealtime, BVRTTSetShouldBeRealtime, "TTYShouldBeRealtime", BVRTTRealtimeSettingsDomain,
           false)
BV_SETTING(QString, BVRTTPreferredRelayNumber, BVRTTSetPreferredRelayNumber, "TTYPreferredRelayNumber",
           BVRTTSoftwareSettingsDomain, QString())

// Software RTT runs on this device: the device capability "SoftwareRTT".
bool BVRTTSoftwareRTTIsSupported();

// A phone number as the relay-number field shows it: a leading "+" and the
// digits (everything else dropped), the digits in groups of three with at
// most four in the last ("+44 207 946 0958", "555 0100"). Formatting a
// formatted number gives it back unchanged.
QString BVRTTFormattedPhoneNumber(const QString& text);
