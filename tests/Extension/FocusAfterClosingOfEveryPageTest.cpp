#include "Support/EveryPageAndSheet.h"
#include "Support/KeyInput.h"
#include "Support/PostedEvents.h"
#include "Support/AccessibilityAudit.h"
#include "Vistra/Inspector.h"
#include "Vistra/WindowFocus.h"

#include <QAbstractButton>
#include <QApplication>
#include <QPointer>
#include <gtest/gtest.h>

#include <functional>
#include <vector>

// Every sheet the renderer opens over every page, closed every way a user
// closes it (Escape, its Cancel, its Done, the window's close): the window
// beneath is active again with a focused control in it, which is the control
// that opened the sheet where that is still there to take it; and a sheet
// opened over a sheet has the keyboard while it is open.

namespace {

struct ClosingWay {
    const char* name;
    // Closes the sheet; false where the sheet offers no such way.
    std::function<bool(Vistra::Inspector& sheet, QWidget* window)> close;
};

const std::vector<ClosingWay>& closingWays() {
    static const std::vector<ClosingWay> all{
        {"Escape",
         [](Vistra::Inspector&, QWidget* window) {
             QWidget* target = window->focusWidget() ? window->focusWidget() : window;
             tapKey(target, Qt::Key_Escape);
             return true;
         }},
        {"Cancel",
         [](Vistra::Inspector& sheet, QWidget*) {
             sheet.cancel();
             return true;
         }},
        {"Done", [](Vistra::Inspector& sheet, QWidget*) { return sheet.pressDefault(); }},
        {"closing its window",
         [](Vistra::Inspector&, QWidget* window) {
             window->close();
             return true;
         }},
    };
    return all;
}

QString focusDescription() {
    QWidget* focus = QApplication::focusWidget();
    return focus ? AccessibilityAuditDetail::describe(focus) + QStringLiteral(" in \"") + focus->window()->windowTitle() +
                       u'"'
                 : QStringLiteral("nothing");
}

} // namespace

TEST(FocusAfterClosingOfEveryPageTest, ClosingASheetAnyWayGivesTheFocusBackToItsOpener) {
    QStringList faults;
    for (const SweptCase& swept : everyPageAndSheet()) {
        if (!swept.name.contains(QStringLiteral(": sheet "))) continue;
        const AuditSubject subject = swept.make({});
        if (!subject.root) continue;
        // Each way in turn, the sheet opened again by the button that opened
        // it, as a user would.
        for (const ClosingWay& way : closingWays()) {
            Vistra::Inspector sheet = sweptInspector(subject).sheet();
            if (!sheet.isOpen()) break;
            const QString where = swept.name + QStringLiteral(", closed by ") + QLatin1String(way.name);
            const QPointer<QWidget> sheetWindow(sheet.window());
            const QPointer<QWidget> beneath(sheetWindow->parentWidget() ? sheetWindow->parentWidget()->window() : nullptr);
            if (QApplication::activeWindow() != sheetWindow)
                faults << where + QStringLiteral(": the open sheet does not have the keyboard (%1 is active)")
                                      .arg(QApplication::activeWindow()
                                               ? AccessibilityAuditDetail::describe(QApplication::activeWindow())
                                               : QStringLiteral("nothing"));
            const QPointer<QWidget> opener(Vistra::focusOpenerOf(sheetWindow));
            if (!way.close(sheet, sheetWindow)) continue;
            deliverPostedEvents();
            AccessibilityAuditDetail::settleQueue();
            if (sheetWindow && sheetWindow->isVisible()) break;   // it asks first, or keeps what is wrong
            if (!beneath || !beneath->isVisible()) break;
            QWidget* focus = QApplication::focusWidget();
            if (QApplication::activeWindow() != beneath)
                faults << where + QStringLiteral(": the window beneath is not active");
            if (!focus || focus->window() != beneath)
                faults << where + QStringLiteral(": no control of the window beneath has the focus (%1)").arg(focusDescription());
            else if (opener && opener->window() == beneath && opener->isVisible() && opener->isEnabled() &&
                     opener->focusPolicy() != Qt::NoFocus && focus != opener)
                faults << where + QStringLiteral(": the focus is on %1, not on %2, which opened it")
                                      .arg(focusDescription(), AccessibilityAuditDetail::describe(opener));
            auto* button = qobject_cast<QAbstractButton*>(opener.data());
            if (!button || !button->isVisible() || !button->isEnabled()) break;
            button->click();
            deliverPostedEvents();
            AccessibilityAuditDetail::settleQueue();
        }
    }
    EXPECT_TRUE(faults.isEmpty()) << faults.join(u'\n').toStdString();
}
