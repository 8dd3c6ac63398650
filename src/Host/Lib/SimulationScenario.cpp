#include "Host/Lib/SimulationScenario.h"

#include "Platform/FeatureFlagService.h"
#include "Platform/Log.h"
#include "Platform/PropertyList.h"
#include "Platform/Services.h"

#include <QFile>

namespace Host {

namespace {

const QString kFeatureFlags = QStringLiteral("FeatureFlags");
const QString kDeviceCapabilities = QStringLiteral("DeviceCapabilities");

bool isDictionary(const QVariant& value) { return value.typeId() == QMetaType::QVariantMap; }
bool isBool(const QVariant& value) { return value.typeId() == QMetaType::Bool; }

// name/bool; false with error naming where it went wrong.
bool readSwitches(const QVariant& value, const QString& where, QMap<QString, bool>& out, QString* error) {
    if (!isDictionary(value)) {
        *error = QStringLiteral("%1 must be a dictionary").arg(where);
        return false;
    }
    const QVariantMap map = value.toMap();
    for (auto it = map.begin(); it != map.end(); ++it) {
        if (!isBool(it.value())) {
            *error = QStringLiteral("%1/%2 must be true or false").arg(where, it.key());
            return false;
        }
        out.insert(it.key(), it.value().toBool());
    }
    return true;
}

} // namespace

std::optional<SimulationScenario> SimulationScenario::read(const QString& path, QString* error) {
    QString reason;
    auto fail = [&](const QString& why) {
        if (error) *error = QStringLiteral("cannot load scenario %1: %2").arg(path, why);
        return std::nullopt;
    };
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return fail(file.errorString());
    const Platform::PlistResult result = Platform::PropertyList::read(file.readAll());
    if (!result.ok())
        return fail(QStringLiteral("%1 (line %2, column %3)")
                        .arg(result.error->message)
                        .arg(result.error->line)
                        .arg(result.error->column));
    if (!isDictionary(result.value)) return fail(QStringLiteral("the top level must be a dictionary"));

    SimulationScenario scenario;
    const QVariantMap top = result.value.toMap();
    for (auto it = top.begin(); it != top.end(); ++it) {
        if (it.key() == kFeatureFlags) {
            if (!isDictionary(it.value())) return fail(kFeatureFlags + QStringLiteral(" must be a dictionary"));
            const QVariantMap domains = it.value().toMap();
            for (auto d = domains.begin(); d != domains.end(); ++d) {
                QMap<QString, bool> features;
                if (!readSwitches(d.value(), kFeatureFlags + QStringLiteral("/") + d.key(), features, &reason))
                    return fail(reason);
                scenario._featureFlags.insert(d.key(), features);
            }
        } else if (it.key() == kDeviceCapabilities) {
            if (!readSwitches(it.value(), kDeviceCapabilities, scenario._deviceCapabilities, &reason)) return fail(reason);
        } else {
            BVLOG_ERROR() << "brivel-settings: scenario " << path << ": ignoring unknown key " << it.key();
            scenario._ignoredKeys << it.key();
        }
    }
    return scenario;
}

bool SimulationScenario::apply(Platform::Services& services, QString* error) const {
    Platform::FeatureFlagService& flags = services.featureFlags();
    for (auto d = _featureFlags.begin(); d != _featureFlags.end(); ++d)
        for (auto f = d.value().begin(); f != d.value().end(); ++f) flags.simulateEnabled(d.key(), f.key(), f.value());
    for (auto c = _deviceCapabilities.begin(); c != _deviceCapabilities.end(); ++c)
        flags.simulateCapability(c.key(), c.value());
    BVLOG_INFO() << "brivel-settings: loaded scenario with " << _featureFlags.size() << " flag domains and "
                 << _deviceCapabilities.size() << " device capabilities";
    return true;
}

} // namespace Host
