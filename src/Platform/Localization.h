#pragma once

#include <QString>
#include <QStringList>

namespace Platform {

inline constexpr const char* kDefaultStringsTable = "Localizable";

// The localised text for key in a strings table (one translation context per
// table). A key the table has no entry for answers the key itself.
QString localized(const char* key, const char* table = kDefaultStringsTable);
QString localized(const QString& key, const QString& table = QString::fromLatin1(kDefaultStringsTable));

// The form of key's entry that suits count (singular or plural).
QString localizedCount(const char* key, int count, const char* table = kDefaultStringsTable);

// Whether the table has an entry for key.
bool hasLocalization(const QString& key, const QString& table = QString::fromLatin1(kDefaultStringsTable));

// Chooses the language of the bundled strings tables (English unless asked);
// a language without tables is logged and the current one kept. Each table
// is loaded when a key it holds is first looked up; choosing a language
// again drops those loaded.
void installTranslations(const QString& language = QStringLiteral("en"));

// The bundled tables loaded so far (as "audio_headphones"), in name order.
QStringList loadedStringsTables();

} // namespace Platform
