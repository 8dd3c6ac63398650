/*
 * Answers whether a flag, system feature or capability is on, and writes such switches back
 * through the preference store. The public getters and setters only choose a top-level key and a
 * path of one or two keys below it; read() and write() do the rest. A simulated value under the
 * same keys is answered first and hides the stored one, even after a setter has written a new
 * value.
 */
#include "Platform/FeatureFlagService.h"

#include "Platform/PreferenceStore.h"

#include <QVariantMap>

namespace Platform {

namespace {

// Booleans count as they are and 64-bit integers as on when not zero, so a stored 1 is on. A value
// of another type, such as the string "true", is off.
bool isOn(const QVariant& v) {
    switch (v.typeId()) {
    case QMetaType::Bool: return v.toBool();
    case QMetaType::LongLong:
    case QMetaType::ULongLong: return v.toLongLong() != 0;
    default: return false;
    }
}

// The entry at path (one or two keys) below a top-level dictionary.
QVariant entry(const QVariant& top, const QStringList& path) {
    QVariant v = top;
    for (const QString& key : path) {
        if (v.typeId() != QMetaType::QVariantMap) return {};
        v = v.toMap().value(key);
    }
    return v;
}

// Works on a copy and returns the changed dictionary, so sibling entries survive. For
// {"Accessibility", "WXJPlus"} it recurses into the "Accessibility" map with the path {"WXJPlus"},
// then puts the result back. A missing level starts as an empty map. The path must not be empty.
QVariant withEntry(const QVariant& top, const QStringList& path, bool on) {
    QVariantMap map = top.toMap();
    if (path.size() == 1) {
        map.insert(path.first(), on);
        return map;
    }
    map.insert(path.first(), withEntry(map.value(path.first()), path.mid(1), on));
    return map;
}

bool write(PreferenceStore& store, const QString& topKey, const QStringList& path, bool on) {
    return store.update(FeatureFlagService::domain, topKey,
                        [&](const QVariant& current) { return withEntry(current, path, on); });
}

} // namespace

bool FeatureFlagService::read(const QString& topKey, const QStringList& path) const {
    // The lookup key must be built as the simulate methods build theirs: top-level key first, then
    // the path.
    const auto simulated = _simulated.constFind(QStringList{topKey} + path);
    if (simulated != _simulated.constEnd()) return *simulated;
    return isOn(entry(_store.value(domain, topKey), path));
}

bool FeatureFlagService::isEnabled(const QString& flagDomain, const QString& feature) const {
    return read(flagDomain, {feature});
}

bool FeatureFlagService::setEnabled(const QString& flagDomain, const QString& feature, bool enabled) {
    return write(_store, flagDomain, {feature}, enabled);
}

bool FeatureFlagService::isSystemFeatureEnabled(const QString& featureDomain, const QString& feature) const {
    return read(systemFeaturesKey, {featureDomain, feature});
}

bool FeatureFlagService::setSystemFeatureEnabled(const QString& featureDomain, const QString& feature, bool enabled) {
    return write(_store, systemFeaturesKey, {featureDomain, feature}, enabled);
}

bool FeatureFlagService::hasCapability(const QString& capability) const {
    return read(capabilitiesKey, {capability});
}

bool FeatureFlagService::setCapability(const QString& capability, bool present) {
    return write(_store, capabilitiesKey, {capability}, present);
}

void FeatureFlagService::simulateEnabled(const QString& flagDomain, const QString& feature, bool enabled) {
    _simulated.insert({flagDomain, feature}, enabled);
}

void FeatureFlagService::simulateCapability(const QString& capability, bool present) {
    _simulated.insert({capabilitiesKey, capability}, present);
}

} // namespace Platform
