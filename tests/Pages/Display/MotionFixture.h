#pragma once

#include "Framework/AccessibilityRuntimeFeatureFlag.h"
#include "Pages/Display/BVPMotionViewModel.h"
#include "Platform/FeatureFlagService.h"
#include "Support/PageFixture.h"
#include "Support/PreferenceWriters.h"

#include <QVariantMap>
#include <memory>

// The motion page's family fixture: plain services, the machine's motion-cue
// support and customisation flag set by the test before model() is first
// asked for.
class MotionTest : public PageTest<> {
protected:
    BVPMotionViewModel& model() { return registeredOwner<BVPMotionViewModel>(); }
    void supportMotionCues(bool supported = true) {
        services().featureFlags().simulateCapability(QStringLiteral("MotionCues"), supported);
    }
    void allowCustomization(bool allowed = true) {
        services().featureFlags().simulateEnabled(flagDomain(AccessibilityRuntimeFeatureFlag::MotionCuesCustomization),
                                                  featureName(AccessibilityRuntimeFeatureFlag::MotionCuesCustomization),
                                                  allowed);
    }
    // Another process writes values, then posts name on the centre its
    // settings domain names.
    void writeElsewhere(const QVariantMap& values, const BVSettingsDomain& domain) {
        if (domain.center == BVSettingsCenter::distributed) {
            writeAsAnotherProcess(services(), values, domain.changedNotification);
            return;
        }
        writeAsAnotherProcess(services(), values, "com.orvelle.brivel.test.unobserved");
        services().systemCenter().post(QString::fromLatin1(domain.changedNotification));
    }
};
