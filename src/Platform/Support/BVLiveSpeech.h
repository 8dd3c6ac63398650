#pragma once

#include "Platform/Support/BVSetting.h"
#include "Platform/Support/BVSettingsDomain.h"

#include <QMap>
#include <QString>
#include <QVariantMap>
#include <optional>

// Live speech: the switch, the text size of its window, its language (empty:
// the system language) and the voice chosen per language (language
// identifier to voice identifier). Ill-typed stored values read as their
// defaults, logged once; nothing is rewritten by a read.

inline constexpr char BVDomainLiveSpeechSettingsDidChangeNotification[] =
    "com.orvelle.brivel.liveSpeechSettingsDidChange";
inline constexpr BVSettingsDomain BVLiveSpeechSettingsDomain{BVDomainLiveSpeechSettingsDidChangeNotification};

BV_SETTING(bool, BVLiveSpeechEnabled, BVLiveSpeechSetEnabled, "liveSpeechEnabled", BVLiveSpeechSettingsDomain, false)
BV_SETTING(double, BVLiveSpeechFontSize, BVLiveSpeechSetFontSize, "liveSpeechFontSize", BVLiveSpeechSettingsDomain, 0.0)
BV_SETTING(QString, BVLiveSpeechPreferredLanguage, BVLiveSpeechSetPreferredLanguage, "liveSpeechPreferredLanguage",
           BVLiveSpeechSettingsDomain, QString())
BV_SETTING(QVariantMap, BVLiveSpeechLanguageVoiceSelectionsValue, BVLiveSpeechSetLanguageVoiceSelectionsValue,
           "liveSpeechLanguageVoiceSelections", BVLiveSpeechSettingsDomain, QVariantMap())

// The voice chosen per language; none when nothing is stored or what is
// stored is not a dictionary of texts.
std::optional<QMap<QString, QString>> BVLiveSpeechLanguageVoiceSelections();
void BVLiveSpeechSetLanguageVoiceSelections(const QMap<QString, QString>& selections);
