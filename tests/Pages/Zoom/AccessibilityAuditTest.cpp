#include "HoverPageFixture.h"
#include "ZoomPageFixture.h"

#include "Support/AccessibilityAudit.h"

// The accessibility audit over every built zoom and hover-text page and sheet.

class ZoomAccessibilityAuditTest : public ZoomPageTest {};

TEST_F(ZoomAccessibilityAuditTest, ThePageAndEachOfItsSheetsPassTheAudit) {
    useTwoDisplays();
    auto page = openPage();
    EXPECT_TRUE(passesAccessibilityAudit(&this->page(), page));

    ASSERT_TRUE(page.row("AX_ZOOM_ADVANCED").press());
    settle();
    ASSERT_TRUE(page.sheet().isOpen());
    EXPECT_TRUE(passesAccessibilityAudit(page.sheet().window(), page.sheet()));
    page.sheet().cancel();
    settle();

    ASSERT_TRUE(page.row("AX_ZOOM_CHOOSE_DISPLAY").press());
    settle();
    ASSERT_TRUE(page.sheet().isOpen());
    EXPECT_TRUE(passesAccessibilityAudit(page.sheet().window(), page.sheet()));
}

class HoverAccessibilityAuditTest : public HoverPageTest {};

TEST_F(HoverAccessibilityAuditTest, ThePageAndEachOfItsThreeSheetsPassTheAudit) {
    showPage();
    EXPECT_TRUE(passesAccessibilityAudit(page().root().widget(), page()));
    for (const char* row : {"Hover Text", "Hover Color", "Hover Typing"}) {
        SCOPED_TRACE(row);
        ASSERT_TRUE(pressOptions(QString::fromLatin1(row)));
        ASSERT_TRUE(sheet().isOpen());
        EXPECT_TRUE(passesAccessibilityAudit(sheet().window(), sheet()));
        sheet().cancel();
        settle();
        ASSERT_FALSE(sheet().isOpen());
    }
}
