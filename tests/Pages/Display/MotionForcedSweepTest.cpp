#include "MotionFixture.h"

#include "Pages/Display/BVPMotionViewVistra.h"
#include "Support/AccessibilityAudit.h"
#include "Support/ForcedSweepSubjects.h"
#include "Vistra/Inspector.h"

#include <gtest/gtest.h>
#include <memory>

// The forced sweep over the motion page and its motion-cues sheet: each
// subject is made afresh (services, model and page) under the forced values,
// with motion cues and their customisation offered, so every row shows.

namespace {

QWidget* motionSweptPage(BVPMotionViewModel& m) { return BVPMotionViewVistra::make(m); }

AuditSubjectMaker motionSweepSubject(bool openSheet) {
    const SweptSetup setup{.prepare =
                               [] {
                                   Platform::FeatureFlagService& flags = Platform::Services::current().featureFlags();
                                   flags.simulateCapability(QStringLiteral("MotionCues"), true);
                                   const auto customization = AccessibilityRuntimeFeatureFlag::MotionCuesCustomization;
                                   flags.simulateEnabled(flagDomain(customization), featureName(customization), true);
                               },
                           .size = {600, 900}};
    if (!openSheet) return sweptPage(sweptOwnedPage<BVPMotionViewModel>(motionSweptPage), setup);
    return sweptOwnedSheet<BVPMotionViewModel>(
        motionSweptPage, [](BVPMotionViewModel& m, const Vistra::Inspector&) { m.showMotionCuesSheet = true; }, setup);
}

using MotionForcedSweepTest = MotionTest;

} // namespace

TEST_F(MotionForcedSweepTest, ThePageAndTheMotionCuesSheetLockWhatIsForced) {
    for (const bool sheet : {false, true}) {
        SCOPED_TRACE(sheet ? "motion-cues sheet" : "motion page");
        EXPECT_TRUE(auditForcedSweep(motionSweepSubject(sheet)));
    }
}
