/*
 * Drives the switch-control page and its timing sheets through an inspector and checks both
 * directions: model values appearing in rows, and row edits arriving as calls on a recording
 * controller. The fixture takes the registered page's model and makes the recorder its delegate,
 * so the page on screen and the test share one model. Starting values go in through
 * updateProgrammatically, which adds nothing to the recorder's lists. After a change the tests
 * call settle before they read rows, sheets or calls.
 */
#include "Pages/SwitchControl/SwitchControlNavKeys.h"
#include "Framework/BVPPanel.h"
#include "Pages/SwitchControl/BVPSwitchControlViewController.h"
#include "Pages/SwitchControl/BVPSwitchControlViewModel.h"
#include "Pages/SwitchControl/BVPSwitchControlViewVistra.h"
#include "Pages/SwitchControl/RecordingSwitchController.h"
#include "Support/AccessibilityAudit.h"
#include "Support/PageFixture.h"

#include <QApplication>
#include <QWidget>
#include <gtest/gtest.h>
#include <memory>

using Vistra::Inspector;

// The switch-control page and its timing sheets as the registry builds them,
// their model telling a controller that records what it is told.

namespace {

// The delegate is swapped by model(), not in a set-up step, so a test has to go through model() or
// showPage() before it can expect recorded calls.
class SwitchControlPageViewTest : public PageTest<> {
protected:
    // The registered page's model, telling the recording controller instead
    // of the registered one.
    BVPSwitchControlViewModel& model() {
        BVPSwitchControlViewModel& m = *registeredOwner<BVPSwitchControlViewController>().model();
        // Done once per test. Without the flag, model() called after controller.reset() would
        // install a null delegate, and the tests of a vanished controller would no longer cover a
        // delegate destroyed while it was set.
        if (!_recording) {
            m.setDelegate(controller.get());
            _recording = true;
        }
        return m;
    }
    Inspector showPage() {
        // Called for its side effect: the recorder has to be the delegate before the page opens,
        // so that a call sent while the page is being built would show up in the lists.
        model();
        return openRegisteredPage(BVPPanel::switchControl, QSize(640, 900));
    }
    // Fetched anew for each use, because tests close a sheet and open it or another one again.
    Inspector sheet() { return pageInspector().sheet(); }
    // Puts the keyboard focus on a row's control of the open sheet.
    void focus(const QString& key) {
        QWidget* control = sheet().row(key).control();
        // A failed assertion leaves only this helper; the calling test goes on with the failure
        // recorded.
        ASSERT_NE(control, nullptr);
        // Qt gives a control the keyboard focus only in the active window, and the scan interval
        // tests depend on focus really arriving at and leaving a row.
        QApplication::setActiveWindow(control->window());
        control->setFocus(Qt::TabFocusReason);
        settle();
    }

    // Held by pointer so that a test can destroy it halfway with reset() and keep using the page.
    std::unique_ptr<RecordingSwitchController> controller = std::make_unique<RecordingSwitchController>();

private:
    bool _recording = false;
};

} // namespace

TEST_F(SwitchControlPageViewTest, RowsFollowTheirEnablingFlagsAndKeepShowingTheirValues) {
    // Starts all four flags of the table below at true, two set here and two by the model's
    // defaults, and gives two rows values to be read back at the end.
    model().updateProgrammatically([&] {
        model().switchControlToggle = true;
        model().hideAfterInactivity = true;
        model().hideAfterInactivityDuration = 12.5;
        model().automaticScanningAllowed = true;  // stored switches would allow it
    });
    Inspector page = showPage();
    struct Case {
        Platform::Published<bool>* flag;
        const char* row;
    };
    // Three flags say whether a setting may be changed at all; hideAfterInactivity is itself a
    // setting, and the row for its duration is enabled only while it is on.
    const Case cases[] = {{&model().switchControlToggleAllowed, "AX_SWITCH_CONTROL_ENABLE"},
                          {&model().hideAfterInactivity, "AX_SWITCH_HIDE_AFTER_DELAY_AMOUNT"},
                          {&model().automaticScanningAllowed, "AX_SWITCH_AUTOSCAN"},
                          {&model().allowPlatformSwitchingAllowed, "AX_SWITCH_CONTROL_PLATFORM_SWITCHING"}};
    // The hint is found by its full text, so rewording it on the page needs the same change here.
    const QString instructions = "Add a switch for moving to the next item before turning automatic scanning off.";
    for (const Case& c : cases) {
        model().updateProgrammatically([&] { *c.flag = true; });
        settle();
        EXPECT_FALSE(page.row(c.row).isDisabled()) << c.row;
        model().updateProgrammatically([&] { *c.flag = false; });
        settle();
        EXPECT_TRUE(page.row(c.row).isDisabled()) << c.row;
        // Every other row of the page stays enabled.
        for (const Case& other : cases)
            if (&other != &c) {
                EXPECT_FALSE(page.row(other.row).isDisabled()) << other.row << " with " << c.row;
            }
        // This row depends on none of the four flags and has to stay enabled in each pass.
        EXPECT_FALSE(page.row("AX_SWITCH_NAV_FEEDBACK").isDisabled());
        // The flag under test is false at this point, so the hint may show in the automatic
        // scanning pass and in no other.
        EXPECT_EQ(page.rowWithText(instructions).isShown(), c.flag == &model().automaticScanningAllowed) << c.row;
        // Puts the flag back, because the inner loop of the next pass expects this row to be
        // enabled.
        model().updateProgrammatically([&] { *c.flag = true; });
    }
    settle();
    // Being disabled and enabled again must not cost a row its value: the toggle is still on and
    // the duration still 12.5, which the description writes with two decimals as 12.50.
    EXPECT_TRUE(page.row("AX_SWITCH_CONTROL_ENABLE").isOn());
    EXPECT_DOUBLE_EQ(page.row("AX_SWITCH_HIDE_AFTER_DELAY_AMOUNT").value().toDouble(), 12.5);
    // Its description: title, value and unit, a space between them.
    EXPECT_EQ(QAccessible::queryAccessibleInterface(page.row("AX_SWITCH_HIDE_AFTER_DELAY_AMOUNT").control())
                  ->text(QAccessible::Description),
              "Inactivity duration (12.50 seconds)");
    EXPECT_FALSE(page.rowWithText(instructions).isShown());
    EXPECT_TRUE(controller->calls.isEmpty());
}

TEST_F(SwitchControlPageViewTest, PickersOfferTheFixedValuesAndStoreTheChosenOne) {
    // Emptied before the page opens, for the check that the appearance picker then has no options.
    model().updateProgrammatically([&] { model().appearanceOptions = {}; });
    Inspector page = showPage();
    EXPECT_EQ(page.row("AX_SWITCH_SCAN_CYCLE").options(),
              (QStringList{"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"}));
    EXPECT_EQ(page.row("AX_SWITCH_CURSOR_SIZE").options().size(), 3);
    EXPECT_EQ(page.row("AX_SWITCH_NAV_FEEDBACK").options().size(), 4);
    EXPECT_EQ(page.row("AX_SWITCH_SCAN_RESTART").options().size(), 3);
    EXPECT_EQ(page.row("AX_SWITCH_MOUSE_MOVE_STYLE").options().size(), 2);
    // No appearance is offered while the list is empty.
    EXPECT_TRUE(page.row("AX_SWITCH_CONTROL_APPEARANCE_TYPE").options().isEmpty());

    ASSERT_TRUE(page.row("AX_SWITCH_SCAN_CYCLE").set(qint64(10)));
    ASSERT_TRUE(page.row("AX_SWITCH_CURSOR_SIZE").set(qint64(3)));
    // set takes the option's stored value and not its position: this picker has two options, yet
    // 101 is what gets chosen and what the model holds.
    ASSERT_TRUE(page.row("AX_SWITCH_MOUSE_MOVE_STYLE").set(qint64(101)));
    settle();
    EXPECT_EQ(model().autoScanCycleCount.get(), 10);
    EXPECT_EQ(model().cursorSize.get(), 3);
    EXPECT_EQ(model().pointerMoveStyle.get(), 101);
    EXPECT_EQ(controller->calls, (QStringList{"selectAutoScanCycle", "selectCursorSize", "selectMouseMoveStyle"}));

    // A stored value no option carries shows no option and is left alone.
    model().updateProgrammatically([&] { model().cursorSize = 0; });
    // A picker that moved itself to one of its three options would have overwritten the 0 by the
    // time this returns.
    settle();
    EXPECT_EQ(model().cursorSize.get(), 0);
}

TEST_F(SwitchControlPageViewTest, ButtonsReachTheControllerAndDoNothingOnceItIsGone) {
    Inspector page = showPage();
    ASSERT_TRUE(page.row("AX_SWITCH_PANEL_EDITOR").press());
    ASSERT_TRUE(page.row("AX_KB_PREFS_SWITCH_CONTROL").press());
    EXPECT_EQ(controller->calls, (QStringList{"pressOpenPanelEditor", "showAssistiveTypingKeyboardPreferences"}));
    // The page and its model live on while the delegate is gone; the buttons must still accept a
    // press, with nobody left to receive the call.
    controller.reset();
    EXPECT_TRUE(page.row("AX_SWITCH_PANEL_EDITOR").press());
    EXPECT_TRUE(page.row("AX_KB_PREFS_SWITCH_CONTROL").press());
}

TEST_F(SwitchControlPageViewTest, RevealedKeysOpenTheirTimingSheetOrOnlyScroll) {
    struct Case {
        const char* key;
        Platform::Published<bool>* opens;
    };
    // The first two keys differ only in letter case and must lead to the same sheet. A null flag
    // marks a row that sits on the page itself, for which no sheet may open.
    const Case cases[] = {{"ax_switch_coalesce", &model().switchTimingSheetVisible},
                          {"AX_SWITCH_COALESCE", &model().switchTimingSheetVisible},
                          {"navigationTiming", &model().navigationTimingSheetVisible},
                          {"AX_SWITCH_FIRST_ITEM_DELAY", &model().navigationTimingSheetVisible},
                          {"AX_SWITCH_CURSOR_SIZE", nullptr}};
    showPage();
    // A second view over the same model, used only to ask for the target; the page on screen is
    // the registered one.
    const BVPSwitchControlViewVistra view{model()};
    for (const Case& c : cases) {
        const std::optional<AnyNavKey> target = view.deepLinkTarget(c.key);
        EXPECT_EQ(target.has_value(), c.opens != nullptr) << c.key;
        // The key is passed in lower case, so AX_SWITCH_COALESCE arrives as ax_switch_coalesce and
        // the target has to be found regardless of case.
        reveal(QString::fromLatin1(c.key).toLower());
        EXPECT_EQ(sheet().isOpen(), c.opens != nullptr) << c.key;
        if (c.opens) {
            EXPECT_TRUE(c.opens->get()) << c.key;
        }
        // Each pass has to end with no sheet open and no pending navigation, or the last key,
        // which expects no sheet, would find the one before it.
        if (sheet().isOpen()) sheet().cancel();
        settle();
        resetNavigation();
        EXPECT_FALSE(model().switchTimingSheetVisible.get()) << c.key;
        EXPECT_FALSE(model().navigationTimingSheetVisible.get()) << c.key;
    }
    // Conversion by raw value keeps letter case; matching an anchor does not.
    EXPECT_FALSE(navKeyFromRawValue<SwitchTimingNavKeys>(QStringLiteral("ax_switch_timing")).has_value());
    EXPECT_TRUE(navKeyForAnchor<SwitchTimingNavKeys>(QStringLiteral("ax_switch_timing")).has_value());
    EXPECT_TRUE(controller->calls.isEmpty());
}

TEST_F(SwitchControlPageViewTest, SwitchTimingChangesReachTheControllerAtOnceAndOkOnlyCloses) {
    model().updateProgrammatically([&] { model().holdBeforePerformDuration = 1.0; });
    Inspector page = showPage();
    ASSERT_TRUE(page.row("AX_SWITCH_TIMING").press());
    settle();
    ASSERT_TRUE(sheet().isOpen());
    EXPECT_TRUE(model().switchTimingSheetVisible.get());
    ASSERT_TRUE(sheet().row("AX_SWITCH_MIN_DURATION").set(1.1));
    settle();
    EXPECT_EQ(controller->calls, QStringList{"setMinimumPressDuration"});
    EXPECT_EQ(controller->values, QList<double>{1.1});
    // The 1.1 was sent when it was set, so OK must not send it a second time.
    sheet().pressDefault();
    settle();
    EXPECT_FALSE(sheet().isOpen());
    EXPECT_FALSE(model().switchTimingSheetVisible.get());
    EXPECT_EQ(controller->calls, QStringList{"setMinimumPressDuration"});
}

TEST_F(SwitchControlPageViewTest, AScanIntervalIsHeldWhileItsRowHasFocusAndPassedOnOnlyWhenChanged) {
    model().updateProgrammatically([&] {
        model().autoScanPanelInterval = 1.0;
        model().autoScanElementInterval = 2.0;
    });
    showPage();
    // Opens the sheet by its flag instead of a button; this store sends nothing, as the empty call
    // list below confirms.
    model().navigationTimingSheetVisible = true;
    settle();
    ASSERT_TRUE(sheet().isOpen());
    focus("AX_SWITCH_SCAN_SPEED");
    ASSERT_TRUE(sheet().row("AX_SWITCH_SCAN_SPEED").set(1.5));
    settle();
    // The row has focus and keeps the 1.5 to itself; moving the focus to another row is what sends
    // it.
    EXPECT_TRUE(controller->calls.isEmpty());
    focus("AX_SWITCH_FIRST_ITEM_DELAY");
    EXPECT_EQ(controller->calls, QStringList{"setAutoScanPanelStepInterval"});
    EXPECT_EQ(controller->values, QList<double>{1.5});

    // A row left unchanged passes nothing on; OK passes on only what is
    // still held: nothing here.
    controller->calls.clear();
    controller->values.clear();
    focus("AX_SWITCH_ELEMENT_SPEED");
    focus("AX_SWITCH_SCAN_SPEED");
    focus("AX_SWITCH_FIRST_ITEM_DELAY");
    sheet().pressDefault();
    settle();
    EXPECT_FALSE(sheet().isOpen());
    EXPECT_EQ(controller->calls, QStringList());

    // A change still held when OK is pressed is passed on, alone.
    model().navigationTimingSheetVisible = true;
    settle();
    focus("AX_SWITCH_ELEMENT_SPEED");
    // OK is pressed with the focus still on this row, so closing has to send the 2.5. The panel
    // interval went out earlier and must not be repeated.
    ASSERT_TRUE(sheet().row("AX_SWITCH_ELEMENT_SPEED").set(2.5));
    sheet().pressDefault();
    settle();
    EXPECT_EQ(controller->calls, QStringList{"setAutoScanElementStepInterval"});
    EXPECT_EQ(controller->values, QList<double>{2.5});
}

TEST_F(SwitchControlPageViewTest, EscapeWithAHeldScanIntervalStillPassesItOn) {
    showPage();
    model().navigationTimingSheetVisible = true;
    settle();
    focus("AX_SWITCH_ELEMENT_SPEED");
    ASSERT_TRUE(sheet().row("AX_SWITCH_ELEMENT_SPEED").set(3.25));
    settle();
    EXPECT_TRUE(controller->calls.isEmpty());
    // Cancelling closes the sheet but does not discard the held 3.25.
    sheet().cancel();
    settle();
    EXPECT_FALSE(model().navigationTimingSheetVisible.get());
    EXPECT_EQ(controller->calls, QStringList{"setAutoScanElementStepInterval"});
    EXPECT_EQ(controller->values, QList<double>{3.25});

    // With the controller gone OK sends nothing and still closes.
    controller.reset();
    model().navigationTimingSheetVisible = true;
    settle();
    sheet().pressDefault();
    settle();
    EXPECT_FALSE(sheet().isOpen());
}

TEST_F(SwitchControlPageViewTest, ThePageAndBothSheetsPassTheAudit) {
    Inspector page = showPage();
    EXPECT_TRUE(passesAccessibilityAudit(page.root().widget(), page));
    ASSERT_TRUE(page.row("AX_SWITCH_TIMING").press());
    settle();
    EXPECT_TRUE(passesAccessibilityAudit(sheet().window(), sheet()));
    // The first sheet has to be closed before the second is opened, as sheet() looks up whichever
    // one is open.
    sheet().pressDefault();
    settle();
    ASSERT_TRUE(page.row("AX_NAVIGATION_TIMING").press());
    settle();
    EXPECT_TRUE(passesAccessibilityAudit(sheet().window(), sheet()));
}
