#pragma once

#include "Platform/NotificationCenter.h"
#include "Platform/PreferenceStore.h"
#include "Platform/PropertyList.h"
#include "Platform/Services.h"

#include <QDir>
#include <QFile>
#include <QString>
#include <QVariantMap>
#include <gtest/gtest.h>

#include <map>

// The accessibility domain, where most pages keep their settings.
inline constexpr char kAccessibilityTestDomain[] = "com.orvelle.brivel";

// Writes values of domain as another process would: through a store of its
// own, whose posts never reach this process. Nothing is announced: the
// caller posts what that process would post, or lets the file watcher look.
inline void writeValuesAsAnotherProcess(Platform::Services& services, const QString& domain, const QVariantMap& values,
                                        Platform::PreferenceScope scope = Platform::PreferenceScope::User) {
    Platform::NotificationCenter elsewhere;
    const Platform::ServicePaths& paths = services.paths();
    Platform::PreferenceStore other({paths.preferenceHome, paths.managedRoot, paths.home, "testhost", paths.systemRoot},
                                    &elsewhere, &elsewhere);
    for (auto it = values.begin(); it != values.end(); ++it)
        ASSERT_TRUE(other.setValue(domain, it.key(), it.value(), scope)) << it.key().toStdString();
}

// The same, then the domain's change notification (its default name) on
// this process's distributed centre.
inline void writeAsAnotherProcess(Platform::Services& services, const QString& domain, const QVariantMap& values) {
    writeValuesAsAnotherProcess(services, domain, values);
    services.distributedCenter().post(Platform::PreferenceStore::defaultNotificationName(domain));
}

// Values of the accessibility domain, announced with notification on this
// process's distributed centre.
inline void writeAsAnotherProcess(Platform::Services& services, const QVariantMap& values, const char* notification) {
    writeValuesAsAnotherProcess(services, QString::fromLatin1(kAccessibilityTestDomain), values);
    services.distributedCenter().post(QString::fromLatin1(notification));
}

// Values management forces: domain → key → value.
using ForcedValues = std::map<QString, QVariantMap>;

// The one way tests force values: management forces, in the managed folder
// of services, exactly the values given for each domain named (an empty map:
// nothing of that domain); domains not named keep what was forced before.
// A domain name the store would refuse fails the test. The store's cached
// copy of each file written is dropped, so the next read sees the new
// values even when the file changed within one tick of the file clock
// (the plain file write this replaced left that to the file's identity).
inline void forceValues(Platform::Services& services, const ForcedValues& forced) {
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

// Management forces exactly these values of domain.
inline void forceValues(Platform::Services& services, const QString& domain, const QVariantMap& values) {
    forceValues(services, ForcedValues{{domain, values}});
}

// Management forces exactly these values of the accessibility domain.
inline void forceAccessibilityValues(Platform::Services& services, const QVariantMap& values) {
    forceValues(services, QString::fromLatin1(kAccessibilityTestDomain), values);
}

// Management forces nothing more: every domain forced before is not.
inline void clearForcedValues(Platform::Services& services) {
    QDir managed(services.paths().managedRoot);
    for (const QString& name : managed.entryList({QStringLiteral("*.plist")}, QDir::Files)) managed.remove(name);
    services.preferences().synchronize();
}

// Management forces exactly these values, nothing else: the forced sweep's
// rounds, one set after the other.
inline void forceOnly(Platform::Services& services, const ForcedValues& forced) {
    clearForcedValues(services);
    forceValues(services, forced);
}
