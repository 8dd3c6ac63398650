/*
 * Reads and writes the dictation locale and the command table in the preference store. Both
 * writers compare the old value with the new one and queue a notification only when the write
 * succeeded and changed something. Reading the locale also consults the catalogue's installed
 * languages, so a stored locale that is not active is passed over without being overwritten.
 */
#include "Platform/Dictation/DictationPreferences.h"

#include "Platform/Dictation/DictationCommandCatalogue.h"
#include "Platform/Dictation/DictationCommandKeys.h"
#include "Platform/Dictation/VoiceControlNotifications.h"
#include "Platform/Log.h"
#include "Platform/NotificationCenter.h"
#include "Platform/PreferenceStore.h"
#include "Platform/StoredListMerge.h"
#include "Platform/Scheduler.h"
#include "Platform/Services.h"

#include <QLocale>
#include <memory>

namespace Platform::Dictation {

QStringList DictationPreferences::activeLocales() const { return _catalogue.servedInstalledLocales(); }

// Tries ever looser matches among the active locales. With en_US and de_DE active, nothing stored
// and a system locale of de_AT, the first two tests fail and the language part "de" picks de_DE.
// The stored text must match exactly, so a stored "en-US" does not count as en_US.
QString DictationPreferences::bestLocaleIdentifier() const {
    const QStringList active = activeLocales();
    if (active.isEmpty()) return {};
    const QString stored = _services.preferences().value(domain, localeIdentifierKey).toString();
    if (active.contains(stored)) return stored;
    const QString system = QLocale::system().name();
    if (active.contains(system)) return system;
    const QString language = system.section(u'_', 0, 0);
    for (const QString& locale : active)
        if (locale.section(u'_', 0, 0) == language) return locale;
    return active.first();
}

bool DictationPreferences::setLocaleIdentifier(const QString& locale) {
    PreferenceStore& store = _services.preferences();
    // Read before the write, as the old value can no longer be compared afterwards.
    const QVariant before = store.value(domain, localeIdentifierKey);
    if (!store.setValue(domain, localeIdentifierKey, locale)) return false;
    if (before != QVariant(locale)) {
        postLater(languageChangedNotification);
        postLater(kVoiceControlLocaleIdentifierChangedNotification);
    }
    return true;
}

QVariantMap DictationPreferences::commandTable() const {
    const QVariant stored = _services.preferences().value(domain, commandTableKey);
    if (!stored.isValid()) return {};
    if (stored.typeId() != QMetaType::QVariantMap) {
        BVLOG_ERROR() << "Dictation: the stored command table is not a dictionary; reading none";
        return {};
    }
    return stored.toMap();
}

bool DictationPreferences::updateCommandTable(const std::function<QVariantMap(QVariantMap)>& change) {
    auto changed = std::make_shared<bool>(false);
    const bool written = updateStoredList(_services.preferences(), domain, commandTableKey, QMetaType::QVariantMap,
                                          QStringLiteral("Voice Control commands"), [&](const QVariant& current) {
                                              const QVariantMap before = current.toMap();
                                              const QVariantMap after = change(before);
                                              *changed = after != before;
                                              // An emptied table is handed back as an invalid
                                              // value, which commandTable reads as no commands
                                              // without logging an error.
                                              return after.isEmpty() ? QVariant() : QVariant(after);
                                          });
    if (written && *changed) postLater(commandSettingsChangedNotification);
    return written;
}

bool DictationPreferences::deleteAllCustomCommands() {
    return updateCommandTable([](QVariantMap table) {
        for (auto it = table.begin(); it != table.end();) {
            // erase returns the entry after the removed one, so the iterator is stepped only in
            // the other branch. An entry without the custom flag reads as false and stays.
            if (it.value().toMap().value(QString::fromLatin1(kCommandIsCustomKey)).toBool()) it = table.erase(it);
            else ++it;
        }
        return table;
    });
}

// The task captures the services and its own copy of the text, not this object, because it runs
// after the caller has returned.
void DictationPreferences::postLater(const QString& notification) {
    Services* services = &_services;
    // The scheduler belongs to the same services, so the task never outlives them.
    _services.scheduler().post([services, notification] { services->distributedCenter().post(notification); });
}

} // namespace Platform::Dictation
