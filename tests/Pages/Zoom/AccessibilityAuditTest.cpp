#include "HoverPageFixture.h"
#include "ZoomPageFixture.h"

#include "Platform/Support/BVHoverText.h"
#include "Support/AccessibilityAudit.h"
#include "Support/PreferenceWriters.h"

#include <QApplication>
#include <QKeyEvent>

// The accessibility audit over every built zoom and hover-text page and sheet.

namespace {

// The widgets the focus visits when Tab is pressed from the first control of
// window, once round (as many presses as the window has widgets).
QList<QWidget*> focusStopsOfTabWalk(QWidget* window, QWidget* first) {
    window->activateWindow();
    QApplication::setActiveWindow(window);
    first->setFocus(Qt::TabFocusReason);
    QList<QWidget*> stops{QApplication::focusWidget()};
    const qsizetype widgets = window->findChildren<QWidget*>().size();
    for (qsizetype i = 0; i < widgets && QApplication::focusWidget(); ++i) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
        QApplication::sendEvent(QApplication::focusWidget(), &press);
        if (stops.contains(QApplication::focusWidget())) break;
        stops << QApplication::focusWidget();
    }
    return stops;
}

bool tabStopsOn(const QList<QWidget*>& stops, const QWidget* control) {
    for (const QWidget* stop : stops)
        if (stop == control || stop == control->focusProxy() || control->isAncestorOf(stop)) return true;
    return false;
}

} // namespace

class ZoomAccessibilityAuditTest : public ZoomPageTest {};

TEST_F(ZoomAccessibilityAuditTest, ThePageAndEachOfItsSheetsPassTheAudit) {
    useTwoDisplays();
    auto page = openPage();
    EXPECT_TRUE(passesAccessibilityAudit(&this->page(), page));
    // The scroll gesture's modifier pop-up is labelled by its row's label.
    QAccessibleInterface* modifiers = QAccessible::queryAccessibleInterface(page.row("AX_ZOOM_GESTURE_FIELD").control());
    ASSERT_TRUE(modifiers);
    QStringList labels;
    for (const auto& [label, relation] : modifiers->relations(QAccessible::Label))
        if (label) labels << label->text(QAccessible::Name);
    EXPECT_TRUE(labels.contains("Modifier keys for scroll gesture")) << labels.join(u',').toStdString();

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

TEST_F(ZoomAccessibilityAuditTest, WithForcedKeysThePageAndItsSheetsPassAndTabStopsOnTheForcedRows) {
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
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(locked, &escape);
    settle();
    EXPECT_FALSE(sheet.isOpen());
}

class HoverAccessibilityAuditTest : public HoverPageTest {};

TEST_F(HoverAccessibilityAuditTest, WithForcedKeysThePageAndItsSheetsPassAndTabStopsOnTheForcedRows) {
    forceAccessibilityValues(services(), {{BVHoverTextEnabledKey, true},
                                          {"hoverTypingEnabled", false},
                                          {"hoverTextFontSize", 40.0},
                                          {"hoverTextModifier", kBVHoverTextModifierCommand},
                                          {"hoverTextFontColor", QVariantMap{}},
                                          {"hoverTypingFontSize", 30.0},
                                          {"hoverColorModifier", kBVHoverTextModifierCommand}});
    showPage();
    const QStringList forcedOnPage{"AX_HOVER_TEXT_ENABLE", "AX_HOVER_TYPING_ENABLE"};
    EXPECT_TRUE(passesAccessibilityAudit(page().root().widget(), page(), forcedOnPage));
    const auto pageStops =
        focusStopsOfTabWalk(page().root().widget()->window(), page().row("AX_HOVER_TEXT_ENABLE").control());
    for (const QString& key : forcedOnPage)
        EXPECT_TRUE(tabStopsOn(pageStops, page().row(key).control())) << key.toStdString();

    const struct {
        const char* row;
        QStringList forced;
    } sheets[] = {{"Hover Text", {"AX_HOVER_TEXT_FONT_SIZE", "AX_HOVER_TEXT_MODIFIER", "AX_HOVER_TEXT_FG_COLOR"}},
                  {"Hover Typing", {"AX_HOVER_TYPING_FONT_SIZE"}},
                  {"Hover Color", {"AX_HOVER_COLOR_MODIFIER"}}};
    for (const auto& c : sheets) {
        SCOPED_TRACE(c.row);
        ASSERT_TRUE(pressOptions(QString::fromLatin1(c.row)));
        ASSERT_TRUE(sheet().isOpen());
        EXPECT_TRUE(passesAccessibilityAudit(sheet().window(), sheet(), c.forced));
        const auto stops = focusStopsOfTabWalk(sheet().window(), sheet().window()->focusWidget());
        for (const QString& key : c.forced)
            EXPECT_TRUE(tabStopsOn(stops, sheet().row(key).control())) << key.toStdString();
        sheet().cancel();
        settle();
        ASSERT_FALSE(sheet().isOpen());
    }
}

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
