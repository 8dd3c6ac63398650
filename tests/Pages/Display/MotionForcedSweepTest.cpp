#include "MotionFixture.h"
#include "SweptPage.h"

#include "Pages/Display/BVPMotionViewVistra.h"
#include "Support/AccessibilityAudit.h"
#include "Vistra/Inspector.h"

#include <gtest/gtest.h>
#include <memory>

// The forced sweep over the motion page and its motion-cues sheet: each
// subject is made afresh (model and page) under the forced values, with
// motion cues and their customisation offered, so every row shows.

namespace {

AuditSubjectMaker motionSweepSubject(bool openSheet) {
    return [openSheet](const ForcedValues&) {
        auto subject = std::make_shared<SweptPage<BVPMotionViewModel>>();
        subject->owner = std::make_unique<BVPMotionViewModel>();
        subject->show(BVPMotionViewVistra::make(*subject->owner), QSize(600, 900));
        QWidget* root = subject->page.get();
        if (openSheet) {
            subject->owner->showMotionCuesSheet = true;
            settle();
            root = Vistra::Inspector(*subject->page).sheet().window();
        }
        return AuditSubject{subject, root};
    };
}

class MotionForcedSweepTest : public MotionTest {
protected:
    void SetUp() override {
        MotionTest::SetUp();
        supportMotionCues();
        allowCustomization();
    }
    void TearDown() override {
        resetNavigation();
        MotionTest::TearDown();
    }
};

} // namespace

TEST_F(MotionForcedSweepTest, ThePageAndTheMotionCuesSheetLockWhatIsForced) {
    for (const bool sheet : {false, true}) {
        SCOPED_TRACE(sheet ? "motion-cues sheet" : "motion page");
        EXPECT_TRUE(auditForcedSweep(motionSweepSubject(sheet)));
    }
}
