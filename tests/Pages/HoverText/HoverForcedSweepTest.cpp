#include "Pages/HoverText/HoverPageFixture.h"

#include "Support/AccessibilityAudit.h"
#include "Support/ForcedSweepSubjects.h"


// The forced sweep over the hover-text page and each of its three sheets:
// every key the page or sheet reads is forced in turn, and no row bound to
// it stays operable.

namespace {

// The registry's page made afresh on services of its own; with sheetRow,
// the subject is the sheet that row's options button opens.
AuditSubjectMaker hoverSubject(const QString& sheetRow) {
    const SweptSetup setup{.size = {500, 700}};
    if (sheetRow.isEmpty()) return sweptRegisteredPage(BVPPanel::hoverText, setup);
    return sweptRegisteredSheet(
        BVPPanel::hoverText,
        [sheetRow](const Vistra::Inspector& page) { page.rowWithText(sheetRow + QStringLiteral(" Options")).press(); },
        setup);
}

class HoverForcedSweepTest : public HoverPageTest {};

} // namespace

TEST_F(HoverForcedSweepTest, ThePageAndEachSheetLockEveryForcedRow) {
    for (const char* subject : {"", "Hover Text", "Hover Typing", "Hover Color"}) {
        SCOPED_TRACE(*subject ? subject : "page");
        EXPECT_TRUE(auditForcedSweep(hoverSubject(QString::fromLatin1(subject))));
    }
}
