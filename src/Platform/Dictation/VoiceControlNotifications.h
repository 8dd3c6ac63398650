#pragma once

#include <QString>

namespace Platform::Dictation {

// Posted on the distributed centre when the recognition language changes.
// Dictation's preferences post it; voice control's store names it to its
// observers (VoiceControlSettingsStore::localeIdentifierChangedNotification).
inline const QString kVoiceControlLocaleIdentifierChangedNotification =
    QStringLiteral("com.orvelle.voicecontrol.LocaleIdentifierChanged");

} // namespace Platform::Dictation
