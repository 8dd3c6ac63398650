/*
 * Answers dictation's language questions from the command catalogue, with a map of status
 * overrides laid over its installed languages. installedLanguages merges the two on each call, and
 * finishInstallation stores an override before it announces the change, so observers read the new
 * table. Engine lookup and language comparison turn hyphens into underscores first; overrides keep
 * the locale as given.
 */
#include "Platform/Dictation/AudioInputDevices.h"
#include "Platform/Dictation/DictationServices.h"
#include "Platform/NotificationCenter.h"
#include "Platform/Scheduler.h"
#include "Platform/Services.h"

#include <QLocale>

namespace Platform::Dictation {

namespace {
QString dictationNormalisedLocale(QString locale) { return locale.replace(u'-', u'_'); }
} // namespace

AudioInputDevices& DictationServices::audioInputDevices() { return AudioInputDevices::current(); }

int DictationServices::engineType(const QString& locale) const {
    const auto language = _catalogue.language(dictationNormalisedLocale(locale));
    return language ? language->engineType : 0;
}

bool DictationServices::isSameLanguage(const QString& a, const QString& b) {
    const QLocale left(dictationNormalisedLocale(a)), right(dictationNormalisedLocale(b));
    // An identifier QLocale cannot parse becomes the C locale, so without the first test two
    // unknown ones would match. "en-US" and "en_GB" both give English and do match.
    return left.language() != QLocale::C && left.language() == right.language();
}

QMap<QString, QString> DictationServices::installedLanguages() const {
    QMap<QString, QString> table;
    for (const auto& language : _catalogue.languages())
        if (language.installed) table.insert(language.locale, QStringLiteral("Version: 1"));
    for (auto it = _installedStatusOverrides.begin(); it != _installedStatusOverrides.end(); ++it) {
        // An empty status hides a locale the catalogue lists as installed, so the overrides are
        // applied after the catalogue's rows.
        if (it.value().isEmpty()) table.remove(it.key());
        else table.insert(it.key(), it.value());
    }
    return table;
}

void DictationServices::setInstalledLanguageStatus(const QString& locale, const QString& status) {
    _installedStatusOverrides.insert(locale, status);
}

void DictationServices::finishInstallation(const QString& locale) {
    setInstalledLanguageStatus(locale, QStringLiteral("Version: 1"));
    Services* services = &_services;
    // The task holds the services, not this object, so they must live until it runs.
    _services.scheduler().post([services] { services->distributedCenter().post(installationFinishedNotification); });
}

} // namespace Platform::Dictation
