/*
 * Finds the personal-audio texts in their strings table, and hearing support texts in a table the
 * caller names.
 */
#include "Platform/PersonalAudioLocalization.h"

#include "Platform/Localization.h"

namespace Platform {

QString personalAudioLocalizedString(const QString& key) {
    return localized(key, QString::fromLatin1(kPersonalAudioStringsTable));
}

QString personalAudioShapeDescription(int shape) {
    switch (shape) {
    case 1: return personalAudioLocalizedString(QStringLiteral("PersonalAudioShapeBalancedTone"));
    case 2: return personalAudioLocalizedString(QStringLiteral("PersonalAudioShapeVocalRange"));
    case 3: return personalAudioLocalizedString(QStringLiteral("PersonalAudioShapeBrightness"));
    default: return QString();
    }
}

QString hearingSupportLocalizedString(const QString& key, const QString& defaultValue, const QString& table) {
    // Asks for the entry first, because a lookup alone could not tell a missing text from a real
    // one and defaultValue would go unused.
    return hasLocalization(key, table) ? localized(key, table) : defaultValue;
}

} // namespace Platform
