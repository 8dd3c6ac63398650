#include "Support/EveryPageAndSheet.h"
#include "Support/KeyInput.h"
#include "Support/PostedEvents.h"
#include "Support/SheetClosing.h"
#include "Support/AccessibilityAudit.h"
#include "Support/TabWalk.h"
#include "Platform/LiveSpeechPhrases.h"
#include "Platform/PreferenceStore.h"
#include "Platform/Services.h"
#include "Platform/Simulated/SimulatedHearingAids.h"
#include "Platform/VocalShortcuts.h"
#include "Vistra/Inspector.h"
#include "Vistra/ReadingOrder.h"
#include "Vistra/WindowFocus.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QPointer>
#include <QScrollArea>
#include <QSet>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

// Every sheet the renderer opens over every page, closed every way a user
// closes it (Escape, its Cancel, its Done, the window's close; Escape and the
// close, the application's quit's way, leave it hidden as they return): the
// window beneath is active again with a focused control in it, which is the
// control that opened the sheet where that is still there to take it; and a
// sheet opened over a sheet has the keyboard while it is open. And from the
// keyboard: every sheet or alert a button of a page opens, and every one a
// button of that sheet opens over it (the button focused by Tab, then
// Space), has the keyboard, and closing it gives the window beneath the
// keyboard back with the focus on that button.

namespace {

// The ways, Escape first.
constexpr Closing kClosingOrder[] = {Closing::escape, Closing::cancel, Closing::okOrDone, Closing::windowClosing};

// The sheet is gone when the way returns, not a turn later: the application
// quitting closes its windows as Escape does, and stops at one that stays.
bool closesAtOnce(Closing closing) { return closing == Closing::escape || closing == Closing::windowClosing; }

QString focusDescription() {
    QWidget* focus = QApplication::focusWidget();
    return focus ? AccessibilityAuditDetail::describe(focus, QAccessible::queryAccessibleInterface(focus)) +
                       QStringLiteral(" in \"") + focus->window()->windowTitle() +
                       u'"'
                 : QStringLiteral("nothing");
}

void settleAll() {
    deliverPostedEvents();
    AccessibilityAuditDetail::settleQueue();
}

// The buttons of window that Tab stops at and Space presses, in Tab order.
QList<QPointer<QAbstractButton>> keyboardButtons(QWidget* window) {
    QList<QPointer<QAbstractButton>> out;
    for (QWidget* stop : tabFocusChain(window))
        if (auto* button = qobject_cast<QAbstractButton*>(stop); button && !button->isCheckable()) out << button;
    return out;
}

QSet<QWidget*> shownWindows() {
    QSet<QWidget*> shown;
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->isVisible()) shown.insert(top);
    return shown;
}

// Presses button as the keyboard does, in its window given the keyboard:
// the focus moved to it by Tab, then Space. Answers the sheet or alert that
// opened, if any.
QDialog* openFromKeyboard(QAbstractButton* button) {
    QWidget* window = button->window();
    const QSet<QWidget*> before = shownWindows();
    Vistra::activateNow(window);
    button->setFocus(Qt::TabFocusReason);
    tapKey(button, Qt::Key_Space);
    settleAll();
    for (QWidget* top : QApplication::topLevelWidgets())
        if (auto* dialog = qobject_cast<QDialog*>(top); dialog && dialog->isVisible() && !before.contains(dialog))
            return dialog;
    return nullptr;
}

// Whether dialog stands over window: window is the one beneath it, or one
// beneath that.
bool standsOver(const QWidget* dialog, const QWidget* window) {
    for (const QWidget* w = dialog; w && w->parentWidget(); w = w->parentWidget()->window())
        if (w->parentWidget()->window() == window) return true;
    return false;
}

// Closes what is open that was not before: menus, then windows, the one no
// other stands over first.
void closeOpenedSince(const QSet<QWidget*>& before) {
    while (QWidget* popup = QApplication::activePopupWidget()) {
        popup->close();
        settleAll();
    }
    for (int round = 0; round < 4; ++round) {
        QList<QWidget*> opened;
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top->isVisible() && !before.contains(top)) opened << top;
        const auto over = [&opened](QWidget* top) {
            return std::any_of(opened.begin(), opened.end(),
                               [top](QWidget* o) { return o->parentWidget() && o->parentWidget()->window() == top; });
        };
        const auto last = std::find_if_not(opened.begin(), opened.end(), over);
        if (last == opened.end()) break;
        if (auto* dialog = qobject_cast<QDialog*>(*last)) dialog->reject();
        else (*last)->close();
        settleAll();
    }
}

// The ways a user closes a sheet or alert: Escape, its cancel button, its
// default button (OK, Done); false where it has none. sheet is the topmost
// sheet of the page.
struct KeyboardClosingWay {
    const char* name;
    std::function<bool(QDialog* dialog, Vistra::Inspector sheet)> close;
};

const std::vector<KeyboardClosingWay>& keyboardClosingWays() {
    static const std::vector<KeyboardClosingWay> all{
        {"Escape",
         [](QDialog* dialog, Vistra::Inspector) {
             tapKey(dialog->focusWidget() ? dialog->focusWidget() : dialog, Qt::Key_Escape);
             return true;
         }},
        {"Cancel",
         [](QDialog* dialog, Vistra::Inspector sheet) {
             if (auto* box = qobject_cast<QMessageBox*>(dialog)) {
                 if (!box->escapeButton()) return false;
                 box->escapeButton()->click();
                 return true;
             }
             if (sheet.window() != dialog) return false;
             sheet.cancel();
             return true;
         }},
        {"OK or Done",
         [](QDialog* dialog, Vistra::Inspector sheet) {
             if (auto* box = qobject_cast<QMessageBox*>(dialog)) {
                 QAbstractButton* ok = box->defaultButton();
                 if (!ok || ok == box->escapeButton()) return false;
                 ok->click();
                 return true;
             }
             return sheet.window() == dialog && sheet.pressDefault();
         }},
    };
    return all;
}

// Opens, from the keyboard, what each button of a page opens and what each
// button of that opens over it; notes each fault.
class KeyboardOpenersSweep {
public:
    explicit KeyboardOpenersSweep(Vistra::Inspector page) : _page(std::move(page)) {}

    // The buttons of the window open() shows (again, once a press closed
    // it; null: it cannot) pressed in turn. What opens over the page is
    // closed by Escape, what opens over a sheet every way.
    void sweep(const std::function<QWidget*()>& open, const QString& where, bool overSheet) {
        QPointer<QWidget> window = open();
        if (!window) return;
        const qsizetype count = keyboardButtons(window).size();
        for (qsizetype index = 0; index < count; ++index) {
            if (!window || !window->isVisible()) window = open();
            if (!window) return;
            const QList<QPointer<QAbstractButton>> buttons = keyboardButtons(window);
            if (index >= buttons.size()) return;
            const QPointer<QAbstractButton> opener = buttons[index];
            const QSet<QWidget*> before = shownWindows();
            QPointer<QDialog> opened = openFromKeyboard(opener);
            if (opened) {
                const QString what = where + QStringLiteral(" › %1 (\"%2\")")
                                                 .arg(AccessibilityAuditDetail::describe(opener), opened->windowTitle());
                if (!standsOver(opened, window))
                    faults << what + QStringLiteral(": opened beside the window of its button, not over it");
                noteKeyboardIn(opened, what);
                if (overSheet) ++openedOverSheets;
                // An alert's buttons only answer it.
                if (!overSheet && !qobject_cast<QMessageBox*>(opened.data()))
                    sweep(
                        [&opened, &window, &opener]() -> QWidget* {
                            if (opened && opened->isVisible()) return opened;
                            if (!window || !window->isVisible() || !opener || !opener->isVisible()) return nullptr;
                            opened = openFromKeyboard(opener);
                            return opened;
                        },
                        what, true);
                closeEachWay(opened, window, opener, what, overSheet ? keyboardClosingWays().size() : 1);
            }
            closeOpenedSince(before);
        }
    }

    QStringList faults;
    int openedOverSheets = 0;

private:
    void noteKeyboardIn(QWidget* opened, const QString& what) {
        if (QApplication::activeWindow() != opened)
            faults << what + QStringLiteral(": opened without the keyboard (%1 is active)")
                                 .arg(QApplication::activeWindow() ? QApplication::activeWindow()->windowTitle()
                                                                   : QStringLiteral("nothing"));
        else if (!QApplication::focusWidget() || QApplication::focusWidget()->window() != opened)
            faults << what + QStringLiteral(": opened with the focus on %1").arg(focusDescription());
        else if (const QString fault = firstFocusFault(opened, _page.sheet()); !fault.isEmpty())
            faults << what + QStringLiteral(": opened with the focus on %1, %2").arg(focusDescription(), fault);
    }

    // Where the focus is as an alert or sheet opens: an alert's on its
    // default button; a sheet's on the first control of its content, else
    // (a sheet of text) on its default button, as an alert's; and what has
    // it says what it is (empty: fine).
    static QString firstFocusFault(QWidget* opened, const Vistra::Inspector& sheet) {
        QWidget* focus = QApplication::focusWidget();
        QWidget* expected = nullptr;
        if (auto* box = qobject_cast<QMessageBox*>(opened)) {
            expected = box->defaultButton();
        } else if (sheet.window() == opened) {
            auto* content = opened->findChild<QScrollArea*>(QString(), Qt::FindDirectChildrenOnly);
            expected = content ? Vistra::firstTabStop(content->widget()) : nullptr;
            if (!expected) expected = sheet.defaultButton();
        }
        if (expected && focus != expected && !expected->isAncestorOf(focus))
            return QStringLiteral("not on %1").arg(AccessibilityAuditDetail::describe(expected));
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(focus);
        if (!iface || iface->text(QAccessible::Name).trimmed().isEmpty()) return QStringLiteral("which says nothing");
        return {};
    }

    // Closes opened each of the first ways in turn, opening it again from
    // the keyboard between them.
    void closeEachWay(QPointer<QDialog>& opened, const QPointer<QWidget>& beneath,
                      const QPointer<QAbstractButton>& opener, const QString& what, std::size_t ways) {
        for (std::size_t w = 0; w < ways && opened && opened->isVisible(); ++w) {
            const KeyboardClosingWay& way = keyboardClosingWays()[w];
            const QString where = what + QStringLiteral(", closed by ") + QLatin1String(way.name);
            if (w > 0) noteKeyboardIn(opened, where);
            if (!way.close(opened, _page.sheet())) continue;
            settleAll();
            if (opened && opened->isVisible()) return;   // it asks first, or keeps what is wrong
            if (!beneath || !beneath->isVisible()) return;
            QWidget* focus = QApplication::focusWidget();
            if (QApplication::activeWindow() != beneath)
                faults << where + QStringLiteral(": the window beneath is not active");
            else if (!focus || focus->window() != beneath)
                faults << where + QStringLiteral(": no control of the window beneath has the focus (%1)")
                                      .arg(focusDescription());
            else if (opener && opener->isVisible() && opener->isEnabled() && focus != opener)
                faults << where + QStringLiteral(": the focus is on %1, not on the button that opened it")
                                      .arg(focusDescription());
            if (w + 1 == ways || !opener || !opener->isVisible() || !opener->isEnabled()) return;
            opened = openFromKeyboard(opener);
        }
    }

    Vistra::Inspector _page;
};

} // namespace

TEST(FocusAfterClosingOfEveryPageTest, WhatAButtonOpensFromTheKeyboardHasItAndClosingGivesItBack) {
    QStringList faults;
    int openedOverSheets = 0;
    // A category of the user's own, whose sheet offers more than the built-in
    // ones; a vocal shortcut, with its details; a paired hearing device, with
    // its Forget button.
    const auto usersOwn = [] {
        Platform::LiveSpeechPhraseStore::addCategory(QStringLiteral("Errands"), QStringLiteral("car.fill"));
        Platform::Services::current().preferences().setValue(
            Platform::VocalShortcutStore::domain, Platform::VocalShortcutStore::key,
            QVariantList{QVariantMap{{"Identifier", "alpha"}, {"Name", "Alpha"}, {"AssociatedShortcutName", "Zoom"}}});
        Platform::SimulatedHearingAidSettings::shared().setPairedHearingAids(QVariantMap{{"Name", "Sol"}});
        Platform::SimulatedHearingAidServer::shared().setHearingAidReachable(true);
        Platform::SimulatedHearingAidServer::shared().setNearbyDevices(
            {Platform::HearingAidDevice::examplePair(QStringLiteral("HA-1"), QStringLiteral("Sol"))});
    };
    for (const SweptCase& swept : everyPageAndSheet(usersOwn)) {
        if (swept.isSheet()) continue;   // pages only: the sweep opens their sheets itself, from the keyboard
        const AuditSubject subject = swept.make({});
        if (!subject.root) continue;
        KeyboardOpenersSweep sweep(sweptInspector(subject));
        const QPointer<QWidget> page(subject.root);
        sweep.sweep([&page]() -> QWidget* { return page ? page->window() : nullptr; }, swept.name, false);
        faults << sweep.faults;
        openedOverSheets += sweep.openedOverSheets;
    }
    EXPECT_GT(openedOverSheets, 0) << "no button of a sheet opened anything over it";
    EXPECT_TRUE(everySweptCaseOpened());
    EXPECT_TRUE(faults.isEmpty()) << faults.join(u'\n').toStdString();
}

TEST(FocusAfterClosingOfEveryPageTest, ClosingASheetAnyWayGivesTheFocusBackToItsOpener) {
    QStringList faults;
    for (const SweptCase& swept : everyPageAndSheet()) {
        if (!swept.isSheet()) continue;   // sheets only: a page is closed by no way of these
        const AuditSubject subject = swept.make({});
        if (!subject.root) continue;
        // Shown as the user meets it: the sheet has the keyboard (a subject
        // is made with no window active).
        if (QWidget* first = sweptInspector(subject).window()) Vistra::activateNow(first);
        // Each way in turn, the sheet opened again by the button that opened
        // it, as a user would.
        for (const Closing way : kClosingOrder) {
            Vistra::Inspector sheet = sweptInspector(subject);
            if (!sheet.isOpen()) break;
            const QString where = swept.name + QStringLiteral(", closed by ") + QLatin1String(closingName(way));
            const QPointer<QWidget> sheetWindow(sheet.window());
            const QPointer<QWidget> beneath(sheetWindow->parentWidget() ? sheetWindow->parentWidget()->window() : nullptr);
            if (QApplication::activeWindow() != sheetWindow)
                faults << where + QStringLiteral(": the open sheet does not have the keyboard (%1 is active)")
                                      .arg(QApplication::activeWindow()
                                               ? AccessibilityAuditDetail::describe(QApplication::activeWindow())
                                               : QStringLiteral("nothing"));
            const QPointer<QWidget> opener(Vistra::focusOpenerOf(sheetWindow));
            if (!closeSheetOnly(sheet, way)) continue;
            if (closesAtOnce(way) && sheetWindow && sheetWindow->isVisible())
                faults << where + QStringLiteral(": the sheet still shows as the way returns");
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
    EXPECT_TRUE(everySweptCaseOpened());
    EXPECT_TRUE(faults.isEmpty()) << faults.join(u'\n').toStdString();
}
