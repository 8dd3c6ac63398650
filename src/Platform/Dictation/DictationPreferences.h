#pragma once

#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <functional>

namespace Platform {
class Services;
}

namespace Platform::Dictation {

class DictationCommandCatalogue;

// Dictation's own settings, on the preference store in the domain
// "com.orvelle.dictation". Writes act at once; a write that changes
// something posts the dictation input method's notification for it on the
// distributed centre on a later main-queue turn, as the input method would,
// so no page re-reads inside its own setter.
class DictationPreferences {
public:
    static inline const QString domain = QStringLiteral("com.orvelle.dictation");
    static inline const QString localeIdentifierKey = QStringLiteral("LocaleIdentifier");
    static inline const QString commandTableKey = QStringLiteral("CommandTable");
    static inline const QString languageChangedNotification = QStringLiteral("DictationIMNotificationLanguageChanged");
    static inline const QString commandSettingsChangedNotification =
        QStringLiteral("DictationIMNotificationClientCommandSettingsChanged");

    DictationPreferences(Services& services, const DictationCommandCatalogue& catalogue)
        : _services(services), _catalogue(catalogue) {}

    // The stored locale when it is an active language, else the system
    // language's first active locale, else the first active locale; empty
    // when no language is active.
    QString bestLocaleIdentifier() const;
    bool setLocaleIdentifier(const QString& locale);
    // The installed languages recognition serves here.
    QStringList activeLocales() const;
    QStringList offlineLocales() const { return activeLocales(); }

    // Stored commands by identifier (custom commands and the switches of
    // built-in ones); what is stored under the key when it is no dictionary
    // reads as empty (logged).
    QVariantMap commandTable() const;
    // One read-modify-write of the table under the store's lock.
    bool updateCommandTable(const std::function<QVariantMap(QVariantMap)>& change);
    // Removes every custom command, keeping the switches of built-in ones.
    bool deleteAllCustomCommands();

private:
    void postLater(const QString& notification);

    Services& _services;
    const DictationCommandCatalogue& _catalogue;
};

} // namespace Platform::Dictation
