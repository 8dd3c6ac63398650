/*
 * Drives sheets, popovers, alerts, confirmation dialogs and keyboard shortcuts of a hosted view
 * tree through real Qt windows and events. A test hosts a closure that builds the views, changes a
 * flag of the model, and calls settle() so the pending rebuild opens or closes the window. The
 * flags work both ways: a button, Escape or a hidden popup writes false back through the binding.
 * That write happens during the input, so flags and counters are checked at once, while the number
 * of open sheets is checked after another settle().
 */
#include "VistraFixture.h"

#include "Support/KeyInput.h"

#include <QAbstractEventDispatcher>
#include <QAccessible>
#include <QDialog>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPushButton>
#include <QApplication>
#include <QCoreApplication>

using namespace Vistra;

// Declared ahead because sheetContent calls it before its definition. The argument is ignored, so
// both values give the same title.
LocalizedString withCancelTitle(bool);

namespace {
// Builds the sheet that several tests share: one toggle, an OK button that counts its runs, and
// Cancel on request. The button closures keep okRuns and a reference to m after this returns, so
// both must be alive whenever a button is pressed.
View sheetContent(SampleModel& m, int* okRuns, bool withCancel) {
    View content = Form{Section{Toggle("inner", bind(m.contrast)).navigationKey("INNER")}}
                       .toolbarItem(ToolbarPlacement::Confirmation, [okRuns, &m] {
                           // The comma runs both steps: the count goes up, then the flag is
                           // cleared. Clearing the flag is all that closes the sheet; the button
                           // has no handle to the window.
                           return Button(withCancelTitle(true), [okRuns, &m] { ++*okRuns, m.showSheet = false; })
                               .navigationKey("AX_OK")
                               .defaultAction();
                       });
    // toolbarItem gives back the extended view, so the result has to be assigned or the Cancel
    // button would be lost. The confirmation item added above stays.
    if (withCancel)
        content = content.toolbarItem(ToolbarPlacement::Cancellation, [&m] {
            // Cancel leaves okRuns alone, which lets a test tell from the count which of the two
            // buttons closed the sheet.
            return Button("global.button.cancel", [&m] { m.showSheet = false; }).navigationKey("AX_CANCEL").cancelAction();
        });
    return content;
}
} // namespace

// Kept out of the helper above to read the title choice plainly.
LocalizedString withCancelTitle(bool) { return "global.button.ok"; }

// Closes the sheet through its flag rather than its OK button, which is why the counter must still
// be 0 at the end.
TEST_F(VistraTest, SheetOpensFromItsFlagAndClosesWithIt) {
    int ok = 0;
    host([&] {
        return Form{Section{Button("open", [&] { model.showSheet = true; })
                                .navigationKey("OPEN")
                                .sheet(bind(model.showSheet), [&] { return sheetContent(model, &ok, false); })}};
    });
    // Taken before the sheet exists and used to the end: it reads the state at the time of each
    // call, so the same object reports 0, then 1, then 0 open sheets.
    auto ins = inspect();
    EXPECT_EQ(ins.openSheetCount(), 0);
    EXPECT_FALSE(ins.row("INNER").exists());
    ASSERT_TRUE(ins.row("OPEN").press());
    // The press has merely set the flag; the sheet appears when the rebuild runs here.
    settle();
    ASSERT_EQ(ins.openSheetCount(), 1);
    auto sheet = ins.sheet();
    EXPECT_TRUE(sheet.isOpen());
    // Window modality blocks the window the sheet belongs to and its ancestors, not the other
    // windows of the application.
    EXPECT_EQ(sheet.window()->windowModality(), Qt::WindowModal);
    EXPECT_TRUE(sheet.row("INNER").set(true));   // rows of the sheet work like the page's
    EXPECT_TRUE(model.contrast.get());
    settle();
    EXPECT_TRUE(sheet.isOpen());                 // a rebuild keeps it open (same window)
    model.showSheet = false;
    settle();
    // The handle outlives the window it was taken for and answers false once that window is
    // closed.
    EXPECT_FALSE(sheet.isOpen());
    EXPECT_EQ(ins.openSheetCount(), 0);
    EXPECT_EQ(ok, 0);
}

// Closes the same sheet twice, first by its default button and then by Escape. The OK count
// separates the two: it goes from 0 to 1 with the first and must stay 1 through the second.
TEST_F(VistraTest, ReturnPressesTheDefaultButtonAndEscapeCancels) {
    int ok = 0;
    host([&] {
        return Form{Section{Text("x").sheet(bind(model.showSheet), [&] { return sheetContent(model, &ok, true); })}};
    });
    model.showSheet = true;
    settle();
    auto sheet = inspect().sheet();
    ASSERT_TRUE(sheet.isOpen());
    EXPECT_TRUE(sheet.row("AX_CANCEL").exists());
    EXPECT_TRUE(sheet.pressDefault());
    // Checked before settle(), because the action runs inside pressDefault() and not in the later
    // rebuild.
    EXPECT_EQ(ok, 1);
    settle();
    EXPECT_FALSE(sheet.isOpen());

    // OK has put the flag back to false, so setting it again is a real change and opens the sheet
    // a second time.
    model.showSheet = true;
    settle();
    ASSERT_TRUE(inspect().sheet().isOpen());
    auto* dialog = qobject_cast<QDialog*>(inspect().sheet().window());
    // The event can live on the stack: sendEvent delivers it before returning and takes no
    // ownership, unlike postEvent.
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QCoreApplication::sendEvent(dialog, &escape);   // the dialog's own Escape handling
    // Escape has gone through the Cancel button's action by now, so the flag is already false
    // although the rebuild that removes the sheet has not run.
    EXPECT_FALSE(model.showSheet.get());
    settle();
    EXPECT_EQ(inspect().openSheetCount(), 0);
    EXPECT_EQ(ok, 1);
}

// Closing a sheet with Cancel as a window closes (the application quitting
// closes its windows so) presses Cancel once and is not refused: the sheet
// hides at once, before the pass that removes it.
TEST_F(VistraTest, ClosingASheetWithCancelPressesItOnceAndIsNotRefused) {
    // Counts Cancel, which sheetContent does not do; that is why this test builds its own sheet.
    int cancels = 0;
    host([&] {
        return Form{Section{Text("x").sheet(bind(model.showSheet), [&] {
            return Text("inside").toolbarItem(ToolbarPlacement::Cancellation, [&] {
                return Button("global.button.cancel", [&] { ++cancels, model.showSheet = false; }).cancelAction();
            });
        })}};
    });
    model.showSheet = true;
    settle();
    QWidget* dialog = inspect().sheet().window();
    ASSERT_NE(dialog, nullptr);
    // QWidget::close() returns false when the close event is ignored, so true shows that the sheet
    // accepted it.
    EXPECT_TRUE(dialog->close());
    EXPECT_FALSE(dialog->isVisible());
    // The button was pressed from within close(), as no settle() lies between the two.
    EXPECT_EQ(cancels, 1);
    settle();
    EXPECT_EQ(inspect().openSheetCount(), 0);
    // Counted again after the rebuild, since removing a sheet that is already hidden must not
    // press Cancel a second time.
    EXPECT_EQ(cancels, 1);
}

// The content offers no cancelAction, so there is no button whose action could clear the flag. The
// sheet has to write false through its binding itself; otherwise the flag would stay true and the
// sheet would still be wanted at the next rebuild.
TEST_F(VistraTest, EscapeWithoutCancelButtonClosesThroughTheFlag) {
    host([&] { return Form{Section{Text("x").sheet(bind(model.showSheet), [] { return Text("inside"); })}}; });
    model.showSheet = true;
    settle();
    inspect().sheet().cancel();
    EXPECT_FALSE(model.showSheet.get());
    settle();
    EXPECT_EQ(inspect().openSheetCount(), 0);
}

// Uses showAlert as a second flag for an ordinary sheet; no alert is involved here.
TEST_F(VistraTest, NestedSheetOpensOverItsSheet) {
    host([&] {
        return Form{Section{Text("x").sheet(bind(model.showSheet), [&] {
            return VStack{Text("outer"), Text("button").sheet(bind(model.showAlert), [] { return Text("inner").navigationKey("IN"); })};
        })}};
    });
    model.showSheet = true;
    settle();
    // Fetched while one sheet is open, because sheet() returns the topmost and will give the inner
    // one later.
    QWidget* outer = inspect().sheet().window();
    model.showAlert = true;
    settle();
    EXPECT_EQ(inspect().openSheetCount(), 2);
    auto top = inspect().sheet();
    EXPECT_TRUE(top.row("IN").exists());
    // The inner dialog is a child window of the outer one and not of the page, which keeps it
    // stacked above the sheet that asked for it.
    EXPECT_EQ(top.window()->parentWidget(), outer);
    model.showSheet = false;   // closing the outer sheet closes what it holds
    settle();
    // showAlert is still true, yet nothing stays open: the view that carries the inner sheet went
    // away with the outer sheet's content.
    EXPECT_EQ(inspect().openSheetCount(), 0);
}

// A view beneath an open sheet (the page, a second sheet of which its first
// sheet asks for) opens its sheet or alert over that sheet, with the
// keyboard; the sheet beneath closing first takes nothing with it unclosed,
// and what is still wanted opens again over what is left.
TEST_F(VistraTest, ASheetOrAlertOfAViewBeneathAnOpenSheetOpensOverIt) {
    // Gives the test a third flag. It is published on the model, so changing it makes the host
    // rebuild just as the model's own flags do.
    Platform::Published<bool> second{&model, false};
    // Counts onDisappear of the second sheet's content, which shows whether that sheet was closed
    // properly or merely destroyed with its parent.
    int secondGone = 0;
    host([&] {
        return Form{Section{Text("x")
                                .sheet(bind(model.showSheet), [] { return Text("first").navigationKey("FIRST"); })
                                .sheet(bind(second), [&secondGone] {
                                    return Text("second").navigationKey("SECOND").onDisappear([&secondGone] { ++secondGone; });
                                })
                                .alert(bind(model.showAlert), Alert{verbatim("T"), verbatim("M"), {}})}};
    });
    // Makes the host the active window first, so that the activeWindow() checks below follow the
    // keyboard from a known start.
    QApplication::setActiveWindow(_host.get());
    model.showSheet = true;
    settle();
    QWidget* first = inspect().sheet().window();
    ASSERT_EQ(QApplication::activeWindow(), first);
    second = true;
    settle();
    QWidget* over = inspect().sheet().window();
    // Without this check the next ones could look at the first sheet again, if the second had not
    // opened.
    ASSERT_NE(over, first);
    // Both sheets hang on the same text of the page, yet the second takes the first as its parent
    // because that one was open on top.
    EXPECT_EQ(over->parentWidget(), first);
    EXPECT_EQ(QApplication::activeWindow(), over);
    model.showAlert = true;   // over the topmost
    settle();
    ASSERT_TRUE(inspect().alert().isOpen());
    // The active window is the alert itself, and its parent shows that it was placed over the
    // second sheet, not the first.
    EXPECT_EQ(QApplication::activeWindow()->parentWidget(), over);
    model.showAlert = false;
    settle();
    EXPECT_EQ(QApplication::activeWindow(), over);

    model.showSheet = false;   // the first goes while the second is wanted
    settle();
    EXPECT_EQ(secondGone, 1);   // closed as a sheet closes, not taken down with the first
    ASSERT_EQ(inspect().openSheetCount(), 1);
    EXPECT_TRUE(inspect().sheet().row("SECOND").exists());
    // With the first sheet gone, the second has been opened again with the page's window as its
    // parent, as no other sheet is left beneath it.
    EXPECT_EQ(inspect().sheet().window()->parentWidget(), _host->window());
    // Closing it along with the first must not clear its flag: that flag is what makes it open
    // again.
    EXPECT_TRUE(second.get());
    second = false;
    settle();
    EXPECT_EQ(inspect().openSheetCount(), 0);
    EXPECT_EQ(QApplication::activeWindow(), _host.get());
}

// Typing changes the model and so rebuilds the view while the sheet is open. The field must be
// updated in place, since a new widget would lose the focus and the cursor.
TEST_F(VistraTest, SheetContentSurvivesRebuildWithTypedText) {
    host([&] { return Form{Section{Text("x").sheet(bind(model.showSheet), [&] { return TextField("n", bind(model.name)).navigationKey("N"); })}}; });
    model.showSheet = true;
    settle();
    auto sheet = inspect().sheet();
    // Kept to compare by address after the rebuild: the same pointer means the same widget.
    QWidget* field = sheet.row("N").control();
    EXPECT_TRUE(sheet.row("N").set(QStringLiteral("abc")));
    settle();
    EXPECT_EQ(sheet.row("N").control(), field);
    EXPECT_EQ(sheet.row("N").value().toString(), "abc");
}

// Presses each button once. The destructive one runs its action and clears the flag, while Cancel
// has an empty action and so just clears the flag.
TEST_F(VistraTest, AlertButtonsRunTheirActionAndCloseTheAlert) {
    int deleted = 0;
    host([&] {
        return Form{Section{Text("x").alert(bind(model.showAlert),
                                            Alert{"sample.alert.title", "sample.alert.message",
                                                  {{"global.button.cancel", ButtonRole::Cancel, {}},
                                                   {verbatim("Delete"), ButtonRole::Destructive, [&] { ++deleted; }}}})}};
    });
    // Taken while no alert is open; the same handle then follows the alert as it opens, closes and
    // opens again.
    auto alert = inspect().alert();
    EXPECT_FALSE(alert.isOpen());
    model.showAlert = true;
    settle();
    ASSERT_TRUE(alert.isOpen());
    // Title and message are reported as the keys given to the alert, whereas the buttons are
    // reported by their displayed text, so global.button.cancel reads as Cancel.
    EXPECT_EQ(alert.title(), "sample.alert.title");
    EXPECT_EQ(alert.message(), "sample.alert.message");
    EXPECT_EQ(alert.buttons(), QStringList({"Cancel", "Delete"}));
    // Return must not confirm the destructive choice.
    auto* box = _host->window()->findChild<QMessageBox*>();
    // The box is found below the host's window because it is parented to it.
    ASSERT_NE(box, nullptr);
    ASSERT_NE(box->defaultButton(), nullptr);
    EXPECT_EQ(box->defaultButton()->text(), "Cancel");
    EXPECT_TRUE(alert.press("Delete"));
    // The action has run and the flag is cleared before press() returns; the box itself goes with
    // the following rebuild.
    EXPECT_EQ(deleted, 1);
    EXPECT_FALSE(model.showAlert.get());
    settle();
    EXPECT_FALSE(alert.isOpen());

    model.showAlert = true;
    settle();
    EXPECT_TRUE(alert.press("Cancel"));
    // Still 1 from the earlier Delete, so Cancel has not run the other button's action.
    EXPECT_EQ(deleted, 1);
    EXPECT_FALSE(model.showAlert.get());
}

// An empty button list would leave the user no way to answer, so the alert supplies an OK button
// that clears the flag.
TEST_F(VistraTest, AlertWithoutButtonsOffersOk) {
    host([&] { return Text("x").alert(bind(model.showAlert), Alert{verbatim("T"), verbatim("M"), {}}); });
    model.showAlert = true;
    settle();
    EXPECT_EQ(inspect().alert().buttons(), QStringList({"OK"}));
    EXPECT_TRUE(inspect().alert().press("OK"));
    EXPECT_FALSE(model.showAlert.get());
}

// A popover is driven by its flag like a sheet and is reported by the same sheet() and
// openSheetCount().
TEST_F(VistraTest, PopoverOpensAndClosesWithItsFlag) {
    host([&] {
        return Form{Section{Button("more", [&] { model.showSheet = true; })
                                .navigationKey("MORE")
                                .popover(bind(model.showSheet), [&] { return Toggle("pop", bind(model.invert)).navigationKey("POP"); })}};
    });
    inspect().row("MORE").press();
    settle();
    auto popover = inspect().sheet();
    ASSERT_TRUE(popover.isOpen());
    EXPECT_TRUE(popover.row("POP").set(true));
    EXPECT_TRUE(model.invert.get());
    // Hiding presses no button, so the popover must notice it and clear the flag itself. With the
    // flag left at true it would count as still wanted.
    popover.window()->hide();   // a click outside closes a popup
    EXPECT_FALSE(model.showSheet.get());
    settle();
    EXPECT_EQ(inspect().openSheetCount(), 0);
}

// Takes the dialog through its three ways out: Escape, the Delete button and its own flag. The
// count of deletions ends at 1 because just one of them chooses Delete.
TEST_F(VistraTest, ConfirmationDialogAsksWindowModallyAndRunsOnlyTheChosenAction) {
    int deleted = 0;
    host([&] {
        return Form{Section{Button(verbatim("Remove"), [&] { model.showAlert = true; })
                                .navigationKey("REMOVE")
                                .confirmationDialog(bind(model.showAlert),
                                                    Alert{"vistraTest.deleteWarningGeneric", {},
                                                          {{"global.button.cancel", ButtonRole::Cancel, {}},
                                                           {verbatim("Delete"), ButtonRole::Destructive, [&] { ++deleted; }}}})}};
    });
    auto dialog = inspect().alert();
    ASSERT_TRUE(inspect().row("REMOVE").press());
    settle();
    ASSERT_TRUE(dialog.isOpen());
    QMessageBox* box = nullptr;
    // A dialog with a parent is still a top-level widget, so it is listed here. The visibility
    // test skips message boxes that exist but are not on screen.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* b = qobject_cast<QMessageBox*>(w); b && b->isVisible()) box = b;
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->icon(), QMessageBox::Question);
    EXPECT_EQ(box->windowModality(), Qt::WindowModal);
    EXPECT_EQ(dialog.title(), "vistraTest.deleteWarningGeneric");
    EXPECT_EQ(dialog.buttons(), QStringList({"Cancel", "Delete"}));

    // The hosted closure does not read invert, but a change of the model rebuilds it all the same.
    model.invert = true;   // a rebuild while it is open keeps the same dialog
    settle();
    // Tests the pointer found earlier, so a dialog that was closed and replaced by an equal one
    // would not pass.
    EXPECT_TRUE(box->isVisible());

    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QCoreApplication::sendEvent(box, &escape);   // Escape is the cancel button
    EXPECT_EQ(deleted, 0);
    EXPECT_FALSE(model.showAlert.get());
    settle();
    EXPECT_FALSE(dialog.isOpen());

    model.showAlert = true;
    settle();
    EXPECT_TRUE(dialog.press("Delete"));
    EXPECT_EQ(deleted, 1);
    EXPECT_FALSE(model.showAlert.get());

    model.showAlert = true;   // closed by its flag: no button runs
    settle();
    model.showAlert = false;
    settle();
    EXPECT_FALSE(dialog.isOpen());
    EXPECT_EQ(deleted, 1);
}

// Opens one sheet that allows quitting and one with the default options. The answer covers all
// open sheets together, so a single one that forbids it is enough.
TEST_F(VistraTest, TheApplicationMayQuitUnlessAnOpenSheetForbidsIt) {
    host([&] {
        return Form{Section{
            Text("quiet").sheet(bind(model.showSheet), [] { return Text("allows quit"); }, SheetOptions{.allowsQuit = true}),
            Text("busy").sheet(bind(model.showAlert), [] { return Text("blocks quit"); }),
        }};
    });
    EXPECT_TRUE(HostingWidget::openSheetsAllowQuit());   // no sheet
    model.showSheet = true;
    settle();
    EXPECT_TRUE(HostingWidget::openSheetsAllowQuit());
    model.showAlert = true;
    settle();
    // Both must really be open, or the false below would not show that the forbidding sheet
    // outweighs the allowing one.
    ASSERT_EQ(inspect().openSheetCount(), 2);
    EXPECT_FALSE(HostingWidget::openSheetsAllowQuit());
    model.showAlert = false;
    settle();
    EXPECT_TRUE(HostingWidget::openSheetsAllowQuit());
}

namespace {
// A shortcut press animates the button and clicks it when the animation's
// timer fires: fire it now instead of waiting.
void finishClickAnimation(QAbstractButton* button) {
    // The timers come back as a list of their own, so the button may stop one while the loop runs.
    // A button that was not pressed has no animation timer, and then no click follows; the checks
    // that a shortcut does nothing rely on this.
    for (const auto& timer : QAbstractEventDispatcher::instance()->registeredTimers(button)) {
        QTimerEvent event(timer.timerId);
        QCoreApplication::sendEvent(button, &event);
    }
}

// Sends the key to the window and not to the button, so the button can react through its shortcut
// alone.
void pressKeys(QWidget* window, Qt::Key key, Qt::KeyboardModifiers modifiers) {
    QKeyEvent event(QEvent::KeyPress, key, modifiers);
    QCoreApplication::sendEvent(window, &event);   // offered to the window's shortcuts first
}
} // namespace

// The shortcut depends on invert: Ctrl+N while it is false, Ctrl+M once it is true. The count
// therefore goes 1 for N, stays 1 for the outdated N, becomes 2 for M and stays 2 when the button
// is disabled.
TEST_F(VistraTest, KeyboardShortcutPressesItsButtonWhileItsWindowIsActive) {
    int added = 0;
    host([&] {
        return Form{Section{Button(verbatim("Add"), [&] { ++added; })
                                .navigationKey("ADD")
                                .keyboardShortcut(model.invert ? QKeySequence(Qt::CTRL | Qt::Key_M) : QKeySequence(Qt::CTRL | Qt::Key_N))
                                .disabled(model.locked)}};
    });
    // Qt matches a button's shortcut just while its window is active, so without this the key
    // presses would be ignored.
    QApplication::setActiveWindow(_host.get());
    auto* button = qobject_cast<QAbstractButton*>(inspect().row("ADD").control());
    EXPECT_EQ(button->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_N));
    pressKeys(_host.get(), Qt::Key_N, Qt::ControlModifier);
    // The shortcut alone does not count yet; the click that runs the action comes at the end of
    // the animation.
    finishClickAnimation(button);
    EXPECT_EQ(added, 1);

    model.invert = true;   // the rebuilt shortcut replaces the old one
    settle();
    pressKeys(_host.get(), Qt::Key_N, Qt::ControlModifier);
    finishClickAnimation(button);
    EXPECT_EQ(added, 1);
    pressKeys(_host.get(), Qt::Key_M, Qt::ControlModifier);
    finishClickAnimation(button);
    EXPECT_EQ(added, 2);

    model.locked = true;   // a disabled button's shortcut does nothing
    settle();
    pressKeys(_host.get(), Qt::Key_M, Qt::ControlModifier);
    finishClickAnimation(button);
    EXPECT_EQ(added, 2);
}

// A sheet or alert that closes gives the keyboard back to the window beneath,
// without a window manager: that window is active again, with the focus on
// the control that opened it, and Tab moves on from there.
TEST_F(VistraTest, WhenASheetOrAlertClosesItsWindowIsActiveWithTheFocusOnItsOpener) {
    // Needed by sheetContent but not checked here; this test looks at windows and focus.
    int ok = 0;
    host([&] {
        return Form{Section{Toggle("first", bind(model.invert)).navigationKey("FIRST"),
                            Button("open", [&] { model.showSheet = true; })
                                .navigationKey("OPEN")
                                .sheet(bind(model.showSheet), [&] { return sheetContent(model, &ok, true); }),
                            Button("ask", [&] { model.showAlert = true; })
                                .navigationKey("ASK")
                                .alert(bind(model.showAlert),
                                       Alert{verbatim("T"), verbatim("M"),
                                             {{"global.button.cancel", ButtonRole::Cancel, {}},
                                              {verbatim("Delete"), ButtonRole::Destructive, {}}}})}};
    });
    // Each case holds a name for the failure trace, the navigation key of the button that opens
    // the dialog, and the input that closes it.
    const struct {
        const char* name;
        const char* opener;
        std::function<void(QWidget* window)> close;
    } closings[] = {
        {"sheet, Cancel", "OPEN", [](QWidget* w) { w->findChild<QAbstractButton*>("AX_CANCEL")->click(); }},
        {"sheet, Return on OK", "OPEN",
         [](QWidget* w) {
             // Navigation keys are set as object names, which is why findChild can look the button
             // up by AX_OK.
             QWidget* focus = w->findChild<QAbstractButton*>("AX_OK");
             focus->setFocus();
             tapKey(focus, Qt::Key_Return);
         }},
        {"sheet, Escape", "OPEN", [](QWidget* w) { tapKey(w, Qt::Key_Escape); }},
        {"alert, Return", "ASK", [](QWidget* w) { tapKey(w->focusWidget(), Qt::Key_Return); }},
    };
    // The cases share one host, so each has to leave both flags false before the next begins.
    for (const auto& c : closings) {
        SCOPED_TRACE(c.name);
        QApplication::setActiveWindow(_host.get());
        QWidget* opener = inspect().row(c.opener).control();
        // Focus is given explicitly because the end of the round expects it back on this very
        // control.
        opener->setFocus(Qt::TabFocusReason);
        tapKey(opener, Qt::Key_Space);
        settle();
        QWidget* shown = nullptr;
        // Finds the dialog by type and visibility, whichever of the sheet or the alert the case
        // opened.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w != _host.get() && w->isVisible() && qobject_cast<QDialog*>(w)) shown = w;
        ASSERT_NE(shown, nullptr);
        // The dialog takes the keyboard as it shows.
        EXPECT_EQ(QApplication::activeWindow(), shown);
        c.close(shown);
        settle();
        EXPECT_FALSE(model.showSheet.get() || model.showAlert.get());
        EXPECT_EQ(QApplication::activeWindow(), _host.get());
        // Compares addresses, so this also requires that the rebuilds have kept the opener's
        // widget.
        EXPECT_EQ(QApplication::focusWidget(), opener);
        tapKey(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_NE(QApplication::focusWidget(), opener) << "Tab does nothing";
        // Tab has to move within the host's window, not into a dialog that was just closed.
        EXPECT_TRUE(_host->isAncestorOf(QApplication::focusWidget()));
    }
}

// Alerts: the default button has the focus, read by its name; Return presses
// the button with the focus, so the default until the focus moves.
TEST_F(VistraTest, InAnAlertReturnPressesTheFocusedButtonAndTheDefaultWhileTheFocusStays) {
    // Two rounds over one alert: first Return on the untouched default, giving kept 1 and deleted
    // 0, then Return after moving to Delete, giving deleted 1 with kept still 1.
    int deleted = 0, kept = 0;
    host([&] {
        return Text("x").alert(bind(model.showAlert),
                               Alert{verbatim("Delete this?"), verbatim("M"),
                                     {{verbatim("Delete"), ButtonRole::Destructive, [&] { ++deleted; }},
                                      {"global.button.cancel", ButtonRole::Cancel, [&] { ++kept; }}}});
    });
    for (const bool moveToDelete : {false, true}) {
        model.showAlert = true;
        settle();
        // Looked up afresh in each round, as the alert is closed and opened again in between.
        auto* box = _host->window()->findChild<QMessageBox*>();
        ASSERT_NE(box, nullptr);
        ASSERT_EQ(box->focusWidget(), box->defaultButton());
        // Delete stands first in the list, so Cancel is the default because of its role and not
        // its position.
        EXPECT_EQ(box->defaultButton()->text(), "Cancel");
        QAccessibleInterface* focused = QAccessible::queryAccessibleInterface(box->focusWidget());
        EXPECT_EQ(focused->text(QAccessible::Name), "Cancel");
        if (moveToDelete)
            for (QAbstractButton* b : box->buttons())
                if (b->text() == "Delete") b->setFocus(Qt::TabFocusReason);
        tapKey(box->focusWidget(), Qt::Key_Return);
        settle();
        EXPECT_FALSE(model.showAlert.get());
        EXPECT_EQ(deleted, moveToDelete ? 1 : 0);
        EXPECT_EQ(kept, 1);
    }
}
