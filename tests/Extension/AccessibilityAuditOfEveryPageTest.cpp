#include "Support/AccessibilityAudit.h"
#include "Support/EveryPageAndSheet.h"

#include <gtest/gtest.h>

// Every page the registry builds and every sheet the renderer opens over it
// (revealed by a search key, or opened by a button of the page) passes the whole accessibility audit as the registry makes it: named
// controls, headings before their rows, values as shown, Tab reach, menus
// exposed, locked rows saying why. The families audit their pages in
// their own states too; this sweep keeps a page or sheet none of them opens
// from going unaudited.

TEST(AccessibilityAuditOfEveryPageTest, EveryPageAndSheetPassesTheAudit) {
    QStringList faults;
    for (const SweptCase& swept : everyPageAndSheet()) {
        const AuditSubject subject = swept.make({});
        if (!subject.root) continue;
        if (const ::testing::AssertionResult result = passesAccessibilityAudit(subject.root, sweptInspector(subject));
            !result)
            faults << swept.name + QStringLiteral(": ") + QString::fromStdString(result.message());
    }
    EXPECT_TRUE(everySweptCaseOpened());
    EXPECT_TRUE(faults.isEmpty()) << faults.join(u'\n').toStdString();
}
