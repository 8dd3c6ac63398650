#include "MotionFixture.h"

#include "Framework/BVPPageEntry.h"
#include "Support/AccessibilityAudit.h"
#include "Support/ForcedSweepSubjects.h"
#include "Vistra/Inspector.h"

#include <gtest/gtest.h>

// The forced sweep over the motion page and its motion-cues sheet: each
// subject is the registry's page made afresh (services, model and page)
// under the forced values,
// with motion cues and their customisation offered, so every row shows.

namespace {

AuditSubjectMaker motionSweepSubject(bool openSheet) {
    const SweptSetup setup{.prepare =
                               [] {
                                   Platform::FeatureFlagService& flags = Platform::Services::current().featureFlags();
                                   flags.simulateCapability(QStringLiteral("MotionCues"), true);
                                   const auto customization = AccessibilityRuntimeFeatureFlag::MotionCuesCustomization;
                                   flags.simulateEnabled(flagDomain(customization), featureName(customization), true);
                               },
                           .size = {600, 900}};
    // The registry's page; the sheet opened through the model it shares.
    if (!openSheet) return sweptRegisteredPage(BVPPanel::motion, setup);
    return sweptRegisteredSheet(
        BVPPanel::motion,
        [](const Vistra::Inspector&) { perServicesOwned<BVPMotionViewModel>().showMotionCuesSheet = true; }, setup);
}

using MotionForcedSweepTest = MotionTest;

} // namespace

TEST_F(MotionForcedSweepTest, ThePageAndTheMotionCuesSheetLockWhatIsForced) {
    for (const bool sheet : {false, true}) {
        SCOPED_TRACE(sheet ? "motion-cues sheet" : "motion page");
        EXPECT_TRUE(auditForcedSweep(motionSweepSubject(sheet)));
    }
}
