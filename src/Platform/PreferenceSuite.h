#pragma once

#include "Platform/PreferenceStore.h"
#include "Platform/Subscription.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace Platform {

// One application's preferences as that application sees them: its own
// domain (user scope, or its sandbox container) with the global domain
// behind it. Reads "as the suite resolves it" fall back to the global
// domain; writes go to the suite's own domain only. Every call goes to the
// installed services' preference store.
//
// Observation calls back once per observed key whose resolved value changed:
// this process's writes are seen during the write, other writers' when the
// store announces them (PreferenceStore::checkForOutsideChanges, which the
// folder watcher runs on the main queue): both as the domain's change
// notification on the distributed centre.
class PreferenceSuite {
public:
    // None (logged) when the store refuses the name: the global domain has no container.
    static std::unique_ptr<PreferenceSuite> open(const QString& name, PreferenceScope scope = PreferenceScope::User);
    ~PreferenceSuite();
    PreferenceSuite(const PreferenceSuite&) = delete;
    PreferenceSuite& operator=(const PreferenceSuite&) = delete;

    const QString& name() const { return _name; }
    PreferenceScope scope() const { return _scope; }
    bool isGlobalDomain() const { return PreferenceStore::isGlobalDomain(_name); }

    // The suite's own domain only; invalid when absent.
    QVariant ownValue(const QString& key) const;
    // The own domain, then the global domain; invalid when neither holds the key.
    QVariant value(const QString& key) const;
    // Every key the suite resolves: the global domain with the own domain over it.
    QVariantMap dictionaryRepresentation() const;

    // Typed reads of value(): a value of another type reads as absent.
    std::optional<qint64> integer(const QString& key) const;
    std::optional<bool> boolean(const QString& key) const;
    std::optional<QString> text(const QString& key) const;

    // Write to the own domain. Answer whether the store now holds the value
    // (false when management forces the key or the file cannot be written).
    bool setValue(const QString& key, const QVariant& value);
    bool remove(const QString& key);

    // changed(key) is called once per observed key whose resolved value
    // changed since the last check. Observing again replaces the keys and
    // the callback; it starts from the values held now.
    using KeyChanged = std::function<void(const QString& key)>;
    void observe(const QStringList& keys, KeyChanged changed);
    void stopObserving();
    bool isObserving() const { return bool(_changed); }
    // Compares the observed keys with the store now.
    void checkForChanges();

private:
    PreferenceSuite(QString name, PreferenceScope scope);
    QVariantMap snapshot() const;

    QString _name;
    PreferenceScope _scope;
    QStringList _observedKeys;
    KeyChanged _changed;
    QVariantMap _lastSeen;  // observed key -> resolved value (absent keys missing)
    std::vector<Subscription> _subscriptions;
};

} // namespace Platform
