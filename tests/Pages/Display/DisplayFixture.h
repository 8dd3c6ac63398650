#pragma once

#include "Framework/AccessibilityRuntimeFeatureFlag.h"
#include "Pages/Display/BVPDisplayViewController.h"
#include "Pages/Display/BVPDisplayViewModel.h"
#include "Platform/FeatureFlagService.h"
#include "Platform/PropertyList.h"
#include "Platform/Support/BVColorFilters.h"
#include "Support/PageFixture.h"
#include "Support/PreferenceWriters.h"

#include <QDir>
#include <QFile>
#include <QVariantMap>
#include <memory>

// The display page's family fixture: plain services; the controller is the
// registry's own, made (and reading) the first time the test asks for it.
class DisplayTest : public PageTest<> {
protected:
    BVPDisplayViewController& controller() { return registeredOwner<BVPDisplayViewController>(); }
    BVPDisplayViewModel& model() { return controller().model(); }

    // Management forces exactly these values of another domain.
    void forceDomainValues(const QString& domain, const QVariantMap& values) {
        forceValues(services(), domain, values);
    }
    // Stored values of the colour-filter domain, as the store reads them.
    QVariant storedFilter(const QString& key) {
        return services().preferences().value(QString::fromLatin1(BVColorFiltersDomain), key);
    }
    void storeFilters(const QVariantMap& values) {
        for (auto it = values.begin(); it != values.end(); ++it)
            services().preferences().setValue(QString::fromLatin1(BVColorFiltersDomain), it.key(), it.value());
    }
    void enableFlag(AccessibilityRuntimeFeatureFlag flag, bool on = true) {
        services().featureFlags().simulateEnabled(flagDomain(flag), featureName(flag), on);
    }
};
