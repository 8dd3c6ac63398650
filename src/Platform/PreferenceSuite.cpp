/*
 * Resolves one suite's preferences by asking the installed store on each call and holding no
 * values itself, except while observing. Reads go through value(), which the typed getters,
 * snapshot() and therefore change detection share, so all of them see the same fallback.
 * Observation rests on _lastSeen: observe() fills it before subscribing, a notification leads to
 * checkForChanges(), and that compares a new snapshot with it before calling back.
 */
#include "Platform/PreferenceSuite.h"

#include "Platform/Log.h"
#include "Platform/NotificationCenter.h"
#include "Platform/Services.h"

#include <QMetaType>
#include <cmath>
#include <limits>

namespace Platform {

namespace {

// Looked up again for each call, so a suite follows the installed services instead of keeping a
// reference to an earlier store.
PreferenceStore& suiteStore() { return Services::current().preferences(); }

QString globalDomainName() { return QString::fromLatin1(PreferenceStore::globalDomain); }

} // namespace

std::unique_ptr<PreferenceSuite> PreferenceSuite::open(const QString& name, PreferenceScope scope) {
    // An empty path is how the store refuses a name in this scope. A suite that exists has passed
    // this test.
    if (suiteStore().filePath(name, scope).isEmpty()) {
        BVLOG_ERROR() << "PreferenceSuite: no preferences for \"" << name << "\" in this scope";
        return nullptr;
    }
    // The constructor is private, which rules out std::make_unique here.
    return std::unique_ptr<PreferenceSuite>(new PreferenceSuite(name, scope));
}

PreferenceSuite::PreferenceSuite(QString name, PreferenceScope scope) : _name(std::move(name)), _scope(scope) {}

PreferenceSuite::~PreferenceSuite() = default;

QVariant PreferenceSuite::ownValue(const QString& key) const { return suiteStore().value(_name, key, _scope); }

QVariant PreferenceSuite::value(const QString& key) const {
    const QVariant own = ownValue(key);
    // For the global domain itself the first read was already the fallback, so a second one could
    // add nothing.
    if (own.isValid() || isGlobalDomain()) return own;
    return suiteStore().value(globalDomainName(), key);
}

QVariantMap PreferenceSuite::dictionaryRepresentation() const {
    QVariantMap all = isGlobalDomain() ? QVariantMap() : suiteStore().values(globalDomainName());
    const QVariantMap own = suiteStore().values(_name, _scope);
    // insert() replaces an existing key, so the own domain must come second to win over the global
    // one.
    for (auto it = own.begin(); it != own.end(); ++it) all.insert(it.key(), it.value());
    return all;
}

std::optional<qint64> PreferenceSuite::integer(const QString& key) const {
    const QVariant v = value(key);
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
        return v.toLongLong();
    case QMetaType::ULongLong:
        // Values above 2^63 - 1 read as absent, since the cast would turn them negative.
        if (v.toULongLong() > quint64(std::numeric_limits<qint64>::max())) return std::nullopt;
        return qint64(v.toULongLong());
    case QMetaType::Double: {
        // A whole real number reads as that integer, as the platform's integer read does.
        const double d = v.toDouble();
        // The bound lies just below 2^63 (about 9.223e18), so the cast stays in range. 3.0 reads
        // as 3, while 3.5, NaN and the infinities read as absent.
        if (!std::isfinite(d) || d != std::trunc(d) || std::fabs(d) >= 9.2e18) return std::nullopt;
        return qint64(d);
    }
    default:
        return std::nullopt;
    }
}

std::optional<bool> PreferenceSuite::boolean(const QString& key) const {
    const QVariant v = value(key);
    if (v.typeId() == QMetaType::Bool) return v.toBool();
    return std::nullopt;
}

std::optional<QString> PreferenceSuite::text(const QString& key) const {
    const QVariant v = value(key);
    if (v.typeId() == QMetaType::QString) return v.toString();
    return std::nullopt;
}

bool PreferenceSuite::setValue(const QString& key, const QVariant& value) {
    return suiteStore().setValue(_name, key, value, _scope);
}

bool PreferenceSuite::remove(const QString& key) { return suiteStore().remove(_name, key, _scope); }


QVariantMap PreferenceSuite::snapshot() const {
    QVariantMap values;
    for (const QString& key : _observedKeys)
        if (const QVariant v = value(key); v.isValid()) values.insert(key, v);
    return values;
}

void PreferenceSuite::observe(const QStringList& keys, KeyChanged changed) {
    stopObserving();
    _observedKeys = keys;
    _changed = std::move(changed);
    // snapshot() walks _observedKeys, so the keys must be set first.
    _lastSeen = snapshot();
    // This process's writes post the store's change notification of the
    // domain during the write; the global domain's writes change resolved values too.
    NotificationCenter& center = Services::current().distributedCenter();
    QStringList domains{_name};
    if (!isGlobalDomain()) domains << globalDomainName();
    for (const QString& domain : domains)
        _subscriptions.push_back(center.observe(PreferenceStore::defaultNotificationName(domain),
                                                [this](const Notification&) { checkForChanges(); }));
}

void PreferenceSuite::stopObserving() {
    _subscriptions.clear();
    _changed = nullptr;
    _observedKeys.clear();
    _lastSeen.clear();
}

void PreferenceSuite::checkForChanges() {
    // Nothing is compared once observation has stopped.
    if (!_changed) return;
    const QVariantMap now = snapshot();
    QStringList changedKeys;
    for (const QString& key : _observedKeys)
        if (now.value(key) != _lastSeen.value(key) || now.contains(key) != _lastSeen.contains(key))
            changedKeys << key;
    // Recorded before the callbacks: a callback that writes checks again
    // against what it found, so no change is reported twice.
    _lastSeen = now;
    // A callback may stop or replace the observation, which resets _changed. The copy keeps the
    // function alive until the loop ends.
    const KeyChanged changed = _changed;
    for (const QString& key : changedKeys) changed(key);
}

} // namespace Platform
