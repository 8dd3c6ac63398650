#include "Pages/HoverText/HoverPageFixture.h"

#include "Support/AccessibilityAudit.h"

#include <memory>

// The forced sweep over the hover-text page and each of its three sheets:
// every key the page or sheet reads is forced in turn, and no row bound to
// it stays operable.

namespace {

struct HoverSubject {
    std::unique_ptr<ScopedTestServices> services;
    std::unique_ptr<BVPHoverTextViewModel> model;
    std::unique_ptr<Vistra::HostingWidget> page;
    ~HoverSubject() {
        page.reset();
        BrivelPrefClassExtend::shared().setInternalWindow(nullptr);
        resetNavigation();
        model.reset();
        settle();
    }
};

// The page made afresh on services of its own around a new model; with
// sheetRow, the root is the sheet that row's options button opens.
AuditSubjectMaker hoverSubject(const QString& sheetRow) {
    return [sheetRow](const ForcedValues& forced) {
        auto subject = std::make_shared<HoverSubject>();
        subject->services = std::make_unique<ScopedTestServices>();
        writeForcedValues(forced);
        subject->model = std::make_unique<BVPHoverTextViewModel>();
        subject->page.reset(BVPHoverTextViewVistra::make(*subject->model));
        subject->page->resize(500, 700);
        subject->page->show();
        BrivelPrefClassExtend::shared().setInternalWindow(subject->page.get());
        settle();
        Vistra::Inspector page(*subject->page);
        if (sheetRow.isEmpty()) return AuditSubject{subject, subject->page.get()};
        if (!page.rowWithText(sheetRow + QStringLiteral(" Options")).press()) return AuditSubject{subject, nullptr};
        settle();
        return AuditSubject{subject, page.sheet().isOpen() ? page.sheet().window() : nullptr};
    };
}

class HoverForcedSweepTest : public HoverPageTest {};

} // namespace

TEST_F(HoverForcedSweepTest, ThePageAndEachSheetLockEveryForcedRow) {
    for (const char* subject : {"", "Hover Text", "Hover Typing", "Hover Color"}) {
        SCOPED_TRACE(*subject ? subject : "page");
        EXPECT_TRUE(auditForcedSweep(hoverSubject(QString::fromLatin1(subject))));
    }
}
