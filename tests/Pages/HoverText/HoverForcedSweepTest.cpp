#include "Pages/HoverText/HoverPageFixture.h"

#include "Extension/BrivelPrefClass.h"
#include "Support/AccessibilityAudit.h"
#include "Support/ForcedSweepSubjects.h"

#include <QPointer>
#include <memory>

// The forced sweep over the hover-text page and each of its three sheets:
// every key the page or sheet reads is forced in turn, and no row bound to
// it stays operable.

namespace {

// The registry's page made afresh on services of its own; with sheetRow,
// the subject is the sheet that row's options button opens.
AuditSubjectMaker hoverSubject(const QString& sheetRow) {
    const SweptSetup setup{.size = {500, 700}};
    auto shown = std::make_shared<QPointer<QWidget>>();
    const SweptPageMaker page = [shown] {
        *shown = BrivelPrefClass::makePage(BVPPanel::hoverText);
        return SweptPageParts{nullptr, shown->data()};
    };
    if (sheetRow.isEmpty()) return sweptPage(page, setup);
    return sweptSheet(
        page,
        [shown, sheetRow] {
            auto* host = qobject_cast<Vistra::HostingWidget*>(shown->data());
            if (host) Vistra::Inspector(*host).rowWithText(sheetRow + QStringLiteral(" Options")).press();
            return host;
        },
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
