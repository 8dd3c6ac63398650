#pragma once

#include <QString>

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

// Loads the bundled strings tables for the given language (English by
// default). Called by the services; safe to call again.
void installTranslations(const QString& language = QStringLiteral("en"));

} // namespace Platform
