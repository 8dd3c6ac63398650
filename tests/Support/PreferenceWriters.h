#pragma once

#include "Platform/NotificationCenter.h"
#include "Platform/PreferenceStore.h"
#include "Platform/PropertyList.h"
#include "Platform/Services.h"

#include <QFile>
#include <QVariantMap>
#include <gtest/gtest.h>

// Writes values of the accessibility domain as another process would: through
// a store of its own, whose posts never reach this process, then announces
// them with notification on this process's distributed centre.
inline void writeAsAnotherProcess(Platform::Services& services, const QVariantMap& values, const char* notification) {
    Platform::NotificationCenter elsewhere;
    const Platform::ServicePaths& paths = services.paths();
    Platform::PreferenceStore other({paths.preferenceHome, paths.managedRoot, paths.home, "testhost", paths.systemRoot}, &elsewhere);
    for (auto it = values.begin(); it != values.end(); ++it)
        ASSERT_TRUE(other.setValue("com.orvelle.brivel", it.key(), it.value())) << it.key().toStdString();
    services.distributedCenter().post(QString::fromLatin1(notification));
}

// Management forces exactly these values of the accessibility domain.
inline void forceAccessibilityValues(Platform::Services& services, const QVariantMap& values) {
    QFile f(services.paths().managedRoot + "/com.orvelle.brivel.plist");
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(*Platform::PropertyList::write(values));
}
