/*
 * Opens the zoom page with two displays and runs the accessibility audit over the page itself and
 * then over the sheets its rows open. Each test gets a page handle from openPage, finds rows by
 * key, and calls settle after a press or a settings change before looking at the result. Beyond
 * the audit, the tests compare label relations and accessible names, the order of the focus chain,
 * and where Tab stops when values are forced. A forced row has to stay reachable by Tab while
 * refusing to change its value.
 */
#include "ZoomPageFixture.h"

#include "Support/AccessibilityAudit.h"
#include "Support/PreferenceWriters.h"
#include "Support/TabWalk.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>

// The accessibility audit over the zoom page and its sheets.

class ZoomAccessibilityAuditTest : public ZoomPageTest {};

TEST_F(ZoomAccessibilityAuditTest, ThePageAndEachOfItsSheetsPassTheAudit) {
    useTwoDisplays();
    auto page = openPage();
    EXPECT_TRUE(passesAccessibilityAudit(&this->page(), page));
    // The scroll gesture's modifier pop-up is labelled by its row's label.
    QAccessibleInterface* modifiers = QAccessible::queryAccessibleInterface(page.row("AX_ZOOM_GESTURE_FIELD").control());
    ASSERT_TRUE(modifiers);
    QStringList labels;
    // relations() gives pairs of interface and relation, and the interface can be null, so it is
    // checked before its name is read.
    for (const auto& [label, relation] : modifiers->relations(QAccessible::Label))
        if (label) labels << label->text(QAccessible::Name);
    EXPECT_TRUE(labels.contains("Modifier keys for scroll gesture")) << labels.join(u',').toStdString();
    // Its field, which records held keys, and its list of keys read by the same name.
    auto* combo = qobject_cast<QComboBox*>(page.row("AX_ZOOM_GESTURE_FIELD").control());
    ASSERT_TRUE(combo && combo->lineEdit());
    EXPECT_EQ(QAccessible::queryAccessibleInterface(combo->lineEdit())->text(QAccessible::Name),
              "Modifier keys for scroll gesture");
    EXPECT_EQ(combo->view()->accessibleName(), "Modifier keys for scroll gesture");

    ASSERT_TRUE(page.row("AX_ZOOM_ADVANCED").press());
    settle();
    ASSERT_TRUE(page.sheet().isOpen());
    EXPECT_TRUE(passesAccessibilityAudit(page.sheet().window(), page.sheet()));
    // The first sheet has to be closed and settled here, because page.sheet() is used again below
    // for the sheet of the next row.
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
    // The focus chain is a ring through the whole window, so the walk ends on coming back to the
    // page and keeps only the page's own descendants. Hidden, disabled and click-only widgets are
    // left out, as Tab would pass them by.
    for (QWidget* w = this->page().nextInFocusChain(); w != &this->page(); w = w->nextInFocusChain())
        if (this->page().isAncestorOf(w) && w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus))
            order << w;
    const qsizetype size = order.indexOf(page.row("AX_ZOOM_ADJUST_SIZE").control());
    const qsizetype advanced = order.indexOf(page.row("AX_ZOOM_ADVANCED").control());
    // indexOf gives -1 for a control that is not in the chain, and -1 would pass the comparison
    // below. This check also proves the list is not empty before last() is called.
    ASSERT_GE(size, 0);
    EXPECT_LT(size, advanced);
    EXPECT_EQ(order.last(), page.row("AX_HELP_BUTTON").control());
    EXPECT_TRUE(passesAccessibilityAudit(&this->page(), page));
}

TEST_F(ZoomAccessibilityAuditTest, WithForcedKeysThePageAndItsSheetsPassAndTabStopsOnTheForcedRows) {
    // The values are forced before the page opens, so its rows are built with them in place. Only
    // zoomMode belongs to a row on the page itself; the other four show up in the advanced sheet,
    // which is why the two audits get different key lists.
    forceAccessibilityValues(services(), {{"zoomMode", 0},
                                          {"zoomRestoreZoomFactorOnStartup", true},
                                          {"zoomPanningMode", 1},
                                          {"zoomFocusFollowMode", 0},
                                          {"zoomFocusMovementDelay", 0.3}});
    useTwoDisplays();
    auto page = openPage();
    EXPECT_TRUE(passesAccessibilityAudit(&this->page(), page, {"AX_ZOOM_STYLE_POPUP"}));
    const auto pageStops = focusStopsOfTabWalk(this->page().window(), page.row("AX_ZOOM_ENABLE_HOTKEYS").control());
    EXPECT_TRUE(tabStopsOn(pageStops, page.row("AX_ZOOM_STYLE_POPUP").control()));
    // The forced style is 0, full screen. Setting option 1 has to be refused, and the setting must
    // still read full screen afterwards.
    EXPECT_FALSE(page.row("AX_ZOOM_STYLE_POPUP").set(1));
    EXPECT_EQ(settings().zoomMode.get(), BVZoomModeFullScreen);

    ASSERT_TRUE(page.row("AX_ZOOM_ADVANCED").press());
    settle();
    auto sheet = page.sheet();
    ASSERT_TRUE(sheet.isOpen());
    const QStringList forcedInSheet{"AX_ZOOM_RESTORE", "AX_ZOOM_MOVE", "AX_ZOOM_FOLLOW_FOCUS_MODE",
                                    "AX_ZOOM_FOCUS_MOVEMENT_DELAY"};
    EXPECT_TRUE(passesAccessibilityAudit(sheet.window(), sheet, forcedInSheet));
    const auto sheetStops = focusStopsOfTabWalk(sheet.window(), sheet.window()->focusWidget());
    for (const QString& key : forcedInSheet)
        EXPECT_TRUE(tabStopsOn(sheetStops, sheet.row(key).control())) << key.toStdString();
    EXPECT_FALSE(sheet.row("AX_ZOOM_RESTORE").set(false));
    EXPECT_TRUE(settings().restoreZoomFactorOnStartup.get());
    // Escape on a locked row still closes the sheet.
    QWidget* locked = sheet.row("AX_ZOOM_RESTORE").control();
    locked->setFocus();
    // sendEvent delivers at once and does not take ownership, so the event can live on the stack.
    // A key press the row does not accept travels on to its parent widgets, which lets the sheet
    // see it.
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(locked, &escape);
    settle();
    EXPECT_FALSE(sheet.isOpen());
}
