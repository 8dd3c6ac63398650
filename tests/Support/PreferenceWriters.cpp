#include "Support/PreferenceWriters.h"

void writeValuesAsAnotherProcess(Platform::Services& services, const QString& domain, const QVariantMap& values,
                                 Platform::PreferenceScope scope) {
    Platform::NotificationCenter elsewhere;
    const Platform::ServicePaths& paths = services.paths();
    Platform::PreferenceStore other({paths.preferenceHome, paths.managedRoot, paths.home, "testhost", paths.systemRoot},
                                    &elsewhere, &elsewhere);
    for (auto it = values.begin(); it != values.end(); ++it)
        ASSERT_TRUE(other.setValue(domain, it.key(), it.value(), scope)) << it.key().toStdString();
}

void writeAsAnotherProcess(Platform::Services& services, const QString& domain, const QVariantMap& values) {
    writeValuesAsAnotherProcess(services, domain, values);
    services.distributedCenter().post(Platform::PreferenceStore::defaultNotificationName(domain));
}

void writeAsAnotherProcess(Platform::Services& services, const QVariantMap& values, const char* notification) {
    writeValuesAsAnotherProcess(services, QString::fromLatin1(kAccessibilityTestDomain), values);
    services.distributedCenter().post(QString::fromLatin1(notification));
}

void forceValues(Platform::Services& services, const ForcedValues& forced) {
    Platform::PreferenceStore& store = services.preferences();
    QDir().mkpath(services.paths().managedRoot);
    for (const auto& [domain, values] : forced) {
        const QString path = store.managedFilePath(domain);
        ASSERT_FALSE(path.isEmpty()) << "not a domain name: " << domain.toStdString();
        if (values.isEmpty()) {
            QFile::remove(path);
        } else {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
            file.write(*Platform::PropertyList::write(values));
        }
        store.synchronize(domain);
    }
}

void forceValues(Platform::Services& services, const QString& domain, const QVariantMap& values) {
    forceValues(services, ForcedValues{{domain, values}});
}

void forceAccessibilityValues(Platform::Services& services, const QVariantMap& values) {
    forceValues(services, QString::fromLatin1(kAccessibilityTestDomain), values);
}

void clearForcedValues(Platform::Services& services) {
    QDir managed(services.paths().managedRoot);
    for (const QString& name : managed.entryList({QStringLiteral("*.plist")}, QDir::Files)) managed.remove(name);
    services.preferences().synchronize();
}

void forceOnly(Platform::Services& services, const ForcedValues& forced) {
    clearForcedValues(services);
    forceValues(services, forced);
}
