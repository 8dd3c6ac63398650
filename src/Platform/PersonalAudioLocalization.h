#pragma once

#include <QString>

namespace Platform {

// The personal-audio library's own strings table.
inline constexpr const char* kPersonalAudioStringsTable = "PersonalAudio";

// The personal-audio library's text for key; a key without an entry answers
// the key itself.
QString personalAudioLocalizedString(const QString& key);

// The name of a tuning shape (1 balanced tone, 2 vocal range, 3 brightness);
// empty for any other shape.
QString personalAudioShapeDescription(int shape);

// A text of the hearing-aid support library's table, or defaultValue where
// the table has no entry for key.
QString hearingSupportLocalizedString(const QString& key, const QString& defaultValue, const QString& table);

} // namespace Platform
