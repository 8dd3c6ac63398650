#include "MotionFixture.h"

#include "Pages/Display/BVPMotionViewVistra.h"
#include "Support/AccessibilityAudit.h"
#include "Vistra/HostingWidget.h"
#include "Vistra/Inspector.h"

#include <gtest/gtest.h>
#include <memory>

// The forced sweep over the motion page and its motion-cues sheet: each
// subject is made afresh (model and page) under the forced values, with
// motion cues and their customisation offered, so every row shows.

namespace {

AuditSubjectMaker motionSweepSubject(bool openSheet) {
    return [openSheet](const ForcedValues&) {
        struct Subject {
            std::unique_ptr<BVPMotionViewModel> model;
            std::unique_ptr<Vistra::HostingWidget> page;
            ~Subject() {
                page.reset();
                model.reset();
                resetNavigation();
                settle();
            }
        };
        auto subject = std::make_shared<Subject>();
        subject->model = std::make_unique<BVPMotionViewModel>();
        subject->page.reset(BVPMotionViewVistra::make(*subject->model));
        subject->page->resize(600, 900);
        subject->page->show();
        settle();
        QWidget* root = subject->page.get();
        if (openSheet) {
            subject->model->showMotionCuesSheet = true;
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
