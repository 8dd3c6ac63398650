/*
 * Looks up hearing strings through localized() in their own table.
 */
#include "Platform/HearingLocalization.h"

#include "Platform/Localization.h"

namespace Platform {

QString hearingLocalizedString(const QString& key) {
    return localized(key, QString::fromLatin1(kHearingStringsTable));
}

} // namespace Platform
