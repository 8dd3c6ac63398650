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

TEST_F(ZoomAccessibilityAuditTest, TabFollowsThePageAsTheZoomStyleSwapsItsButton) {
    useTwoDisplays();
    auto page = openPage();
    settings().zoomMode = BVZoomModePictureInPicture;   // "Size and Location…" is made after "Advanced…"
    settle();
    QList<QWidget*> order;
    for (QWidget* w = this->page().nextInFocusChain(); w != &this->page(); w = w->nextInFocusChain())
        if (this->page().isAncestorOf(w) && w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus))
            order << w;
    const qsizetype size = order.indexOf(page.row("AX_ZOOM_ADJUST_SIZE").control());
    const qsizetype advanced = order.indexOf(page.row("AX_ZOOM_ADVANCED").control());
    ASSERT_GE(size, 0);
    EXPECT_LT(size, advanced);
    EXPECT_EQ(order.last(), page.row("AX_HELP_BUTTON").control());
    EXPECT_TRUE(passesAccessibilityAudit(&this->page(), page));
}

class HoverAccessibilityAuditTest : public HoverPageTest {};

TEST_F(HoverAccessibilityAuditTest, ThePageAndEachOfItsThreeSheetsPassTheAudit) {
    showPage();
    EXPECT_TRUE(passesAccessibilityAudit(page().root().widget(), page()));
    for (const char* row : {"Hover Text", "Hover Color", "Hover Typing"}) {
        SCOPED_TRACE(row);
        ASSERT_TRUE(pressOptions(QString::fromLatin1(row)));
        ASSERT_TRUE(sheet().isOpen());
        // A dialog named by the button that opened it.
        EXPECT_EQ(QAccessible::queryAccessibleInterface(sheet().window())->text(QAccessible::Name),
                  QString::fromLatin1(row) + QStringLiteral(" Options"));
        EXPECT_TRUE(passesAccessibilityAudit(sheet().window(), sheet()));
        sheet().cancel();
        settle();
        ASSERT_FALSE(sheet().isOpen());
    }
}
