#include "MotionFixture.h"

#include "Extension/BrivelPrefClass.h"
#include "Framework/BVPPageEntry.h"
#include "Support/AccessibilityAudit.h"
#include "Support/ForcedSweepSubjects.h"
#include "Vistra/Inspector.h"

#include <QPointer>
#include <gtest/gtest.h>
#include <memory>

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
    auto shown = std::make_shared<QPointer<QWidget>>();
    const SweptPageMaker page = [shown] {
        *shown = BrivelPrefClass::makePage(BVPPanel::motion);
        return SweptPageParts{nullptr, shown->data()};
    };
    if (!openSheet) return sweptPage(page, setup);
    return sweptSheet(
        page,
        [shown] {
            perServicesOwned<BVPMotionViewModel>().showMotionCuesSheet = true;
            return qobject_cast<Vistra::HostingWidget*>(shown->data());
        },
        setup);
}

using MotionForcedSweepTest = MotionTest;

} // namespace

TEST_F(MotionForcedSweepTest, ThePageAndTheMotionCuesSheetLockWhatIsForced) {
    for (const bool sheet : {false, true}) {
        SCOPED_TRACE(sheet ? "motion-cues sheet" : "motion page");
        EXPECT_TRUE(auditForcedSweep(motionSweepSubject(sheet)));
    }
}
