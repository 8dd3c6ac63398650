#include "Platform/LanguageNames.h"

#include <unicode/locid.h>
#include <unicode/unistr.h>

namespace Platform {

namespace {

QString fromIcu(const icu::UnicodeString& text) { return QString::fromUtf16(text.getBuffer(), text.length()); }

// A BCP 47 tag or a POSIX-style name ("en_US.UTF-8@euro" reads as "en-US").
icu::Locale icuLocaleNamed(const QString& identifier) {
    QString tag = identifier.section(u'.', 0, 0).section(u'@', 0, 0).trimmed();
    tag.replace(u'_', u'-');
    UErrorCode status = U_ZERO_ERROR;
    icu::Locale locale = icu::Locale::forLanguageTag(tag.toStdString(), status);
    if (U_FAILURE(status)) locale.setToBogus();
    return locale;
}

icu::Locale icuDisplayLocale(const QLocale& locale) {
    // The C locale shows English, as ICU's POSIX locale does.
    if (locale.language() == QLocale::C) return icu::Locale::getEnglish();
    const icu::Locale icu = icuLocaleNamed(locale.bcp47Name());
    return icu.isBogus() ? icu::Locale::getEnglish() : icu;
}

} // namespace

QString localizedLanguageName(const QString& identifier, const QLocale& displayLocale) {
    const icu::Locale locale = icuLocaleNamed(identifier);
    if (locale.isBogus() || !*locale.getLanguage()) return {};
    const QString code = QString::fromLatin1(locale.getLanguage());
    for (const icu::Locale& display : {icuDisplayLocale(displayLocale), icu::Locale::getEnglish()}) {
        // ICU answers the code itself for a language its data does not name.
        icu::UnicodeString language;
        locale.getDisplayLanguage(display, language);
        if (language.isEmpty() || fromIcu(language).compare(code, Qt::CaseInsensitive) == 0) continue;
        icu::UnicodeString name;
        locale.getDisplayName(display, name);
        return fromIcu(name);
    }
    return {};
}

} // namespace Platform
