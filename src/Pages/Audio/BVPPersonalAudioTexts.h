#pragma once

#include "Platform/HearingLocalization.h"
#include "Platform/PersonalAudioLocalization.h"
#include "Vistra/LocalizedString.h"

// Texts of the headphone-accommodation views: the personal-audio library's
// strings and the hearing library's, looked up when shown.
inline Vistra::LocalizedString personalAudioText(const char* key) {
    return Vistra::LocalizedString::inTable(QString::fromLatin1(key),
                                            QString::fromLatin1(Platform::kPersonalAudioStringsTable));
}

inline Vistra::LocalizedString hearingLibraryText(const char* key) {
    return Vistra::LocalizedString::inTable(QString::fromLatin1(key),
                                            QString::fromLatin1(Platform::kHearingStringsTable));
}
