#pragma once

#include <QString>

namespace Platform {

// The hearing library's own strings table.
inline constexpr const char* kHearingStringsTable = "HearingLibrary";

// The hearing library's localised text for key; a key the table has no
// entry for answers the key itself.
QString hearingLocalizedString(const QString& key);

} // namespace Platform
