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

// Management forces exactly these values of domain.
inline void forceValues(Platform::Services& services, const QString& domain, const QVariantMap& values) {
    QDir().mkpath(services.paths().managedRoot);
    QFile f(services.paths().managedRoot + u'/' + domain + QStringLiteral(".plist"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(*Platform::PropertyList::write(values));
}

// Management forces exactly these values of the accessibility domain.
inline void forceAccessibilityValues(Platform::Services& services, const QVariantMap& values) {
    forceValues(services, QString::fromLatin1(kAccessibilityTestDomain), values);
}
