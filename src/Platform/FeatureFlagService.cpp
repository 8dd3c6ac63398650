#include "Platform/FeatureFlagService.h"

#include "Platform/PreferenceStore.h"

#include <QVariantMap>

namespace Platform {

namespace {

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

QVariant withEntry(const QVariant& top, const QStringList& path, bool on) {
    QVariantMap map = top.toMap();
    if (path.size() == 1) {
        map.insert(path.first(), on);
        return map;
    }
    map.insert(path.first(), withEntry(map.value(path.first()), path.mid(1), on));
    return map;
}

bool read(PreferenceStore& store, const QString& topKey, const QStringList& path) {
    return isOn(entry(store.value(FeatureFlagService::domain, topKey), path));
}

bool write(PreferenceStore& store, const QString& topKey, const QStringList& path, bool on) {
    return store.update(FeatureFlagService::domain, topKey,
                        [&](const QVariant& current) { return withEntry(current, path, on); });
}

} // namespace

bool FeatureFlagService::isEnabled(const QString& flagDomain, const QString& feature) const {
    return read(_store, flagDomain, {feature});
}

bool FeatureFlagService::setEnabled(const QString& flagDomain, const QString& feature, bool enabled) {
    return write(_store, flagDomain, {feature}, enabled);
}

bool FeatureFlagService::isSystemFeatureEnabled(const QString& featureDomain, const QString& feature) const {
    return read(_store, systemFeaturesKey, {featureDomain, feature});
}

bool FeatureFlagService::setSystemFeatureEnabled(const QString& featureDomain, const QString& feature, bool enabled) {
    return write(_store, systemFeaturesKey, {featureDomain, feature}, enabled);
}

bool FeatureFlagService::hasCapability(const QString& capability) const {
    return read(_store, capabilitiesKey, {capability});
}

bool FeatureFlagService::setCapability(const QString& capability, bool present) {
    return write(_store, capabilitiesKey, {capability}, present);
}

} // namespace Platform
