#pragma once

#include <QLocale>
#include <QString>

namespace Platform {

// The name of a language or locale ("fr", "pt-BR", "zh_Hant_TW") in the
// language of displayLocale, by default the user's current locale
// (QLocale()): "Französisch" for "fr" and "Englisch (Vereinigte Staaten)"
// for "en-US" under German. Names come from ICU's locale data.
//
// Where the data of the display language has no name for the language, the
// English name stands in, so a language is never shown as a bare code; where
// nothing names it (an unknown or private-use code, "und", an empty or
// malformed identifier) the answer is empty, and callers leave it out.
QString localizedLanguageName(const QString& identifier, const QLocale& displayLocale = QLocale());

} // namespace Platform
