/*
 * Keeps three locale settings behind one mutex and normalises locale identifiers through ICU.
 * Getters return copies, and script() replaces all three values in one locked step, but a caller
 * using two getters takes the lock twice and may see values from before and after a script() call.
 */
#include "Platform/LiveCaptionsLocaleProvider.h"

#include "Platform/ServicesBound.h"

#include <unicode/locid.h>

namespace Platform {

LiveCaptionsLocaleProvider& LiveCaptionsLocaleProvider::shared() { return perServices<LiveCaptionsLocaleProvider>(); }

QStringList LiveCaptionsLocaleProvider::supportedLocales() const {
    std::lock_guard lock(_mutex);
    return _supported;
}

QStringList LiveCaptionsLocaleProvider::installedLocales() const {
    std::lock_guard lock(_mutex);
    return _installed;
}

QString LiveCaptionsLocaleProvider::defaultLocale() const {
    std::lock_guard lock(_mutex);
    return _default;
}

void LiveCaptionsLocaleProvider::script(const QStringList& supported, const QStringList& installed,
                                        const QString& defaultLocale) {
    std::lock_guard lock(_mutex);
    _supported = supported;
    _installed = installed;
    _default = defaultLocale;
}

QString LiveCaptionsLocaleProvider::disambiguatedLocale(const QString& identifier) {
    QString tag = identifier.trimmed();
    // Language tags separate their parts with hyphens, so "cmn_CN" is parsed as "cmn-CN".
    tag.replace(u'_', u'-');
    UErrorCode status = U_ZERO_ERROR;
    icu::Locale locale = icu::Locale::forLanguageTag(tag.toStdString(), status);
    if (U_FAILURE(status) || locale.isBogus()) return identifier;
    // The language aliases of the locale data: macrolanguages and legacy codes.
    locale.canonicalize(status);
    // The root locale has an empty name, so the caller's own text goes back, untrimmed.
    if (U_FAILURE(status) || locale.isBogus() || !*locale.getName()) return identifier;
    return QString::fromLatin1(locale.getName());
}

} // namespace Platform
