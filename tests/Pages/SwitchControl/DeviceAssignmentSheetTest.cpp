/*
 * Drives the controller of the switch-assignment sheet through its steps, checking which views it
 * arranges, when it captures input, where the focus lands and which message each button sends.
 * Keys are tapped on the sheet's own buttons, and the scheduler's queue is run before the
 * recording delegate is examined. Further tests cover what closing must undo and who frees the
 * instruction view. The last ones need no sheet: they call the static function that fills a combo
 * box with facial expressions.
 */
#include "Framework/BVPUtilities.h"
#include "Pages/SwitchControl/BVPDeviceAssignmentWindowController.h"
#include "Platform/EventTap.h"
#include "Platform/SwitchTapEvents.h"
#include "Platform/Simulated/SimulatedMotionTracker.h"
#include "Support/AccessibilityAudit.h"
#include "Support/KeyInput.h"
#include "Support/TestServices.h"
#include "Vistra/Hosted.h"
#include "Vistra/HostingWidget.h"
#include "Vistra/Text.h"

#include <QComboBox>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QStandardItemModel>
#include <gtest/gtest.h>

namespace {

// Keeps captured switches and button callbacks in separate lists, so a key taken as a switch
// cannot be mistaken for a press of the button it was sent to.
struct RecordingSheetDelegate : BVPDeviceAssignmentWindowControllerDelegate {
    QStringList messages;
    QList<BVSwitchDescription> switches;
    void deviceAssignmentWindowControllerDidUpdateDeviceAssignment(BVPDeviceAssignmentWindowController&,
                                                                   const BVSwitchDescription& d) override {
        switches.append(d);
    }
    void deviceAssignmentWindowControllerOK(BVPDeviceAssignmentWindowController&) override { messages << "ok"; }
    void deviceAssignmentWindowControllerDone(BVPDeviceAssignmentWindowController&) override { messages << "done"; }
    void deviceAssignmentWindowControllerCancel(BVPDeviceAssignmentWindowController&) override { messages << "cancel"; }
    void deviceAssignmentWindowControllerNext(BVPDeviceAssignmentWindowController&) override { messages << "next"; }
    void deviceAssignmentWindowControllerReassign(BVPDeviceAssignmentWindowController&) override { messages << "reassign"; }
};

// Sets just the fields the pop-up tests need. Callers give each switch its own uuid, even where
// two share an expression.
BVUserSwitch expressionSwitch(const QString& uuid, unsigned expression, unsigned action) {
    BVUserSwitch s;
    s.kind = BVUserSwitch::Kind::expression;
    s.uuid = uuid;
    s.expression = expression;
    s.action = action;
    return s;
}

class DeviceAssignmentSheetTest : public ServicesTest {
protected:
    // Detached before the members are destroyed, so nothing the sheet reports on its way out
    // reaches the recorder.
    void TearDown() override { sheet.setDelegate(nullptr); }
    // Classic sheets are audited without declarative rows.
    ::testing::AssertionResult audited() {
        return passesClassicAccessibilityAudit(sheet.window());
    }
    // Must come before the sheet, which is constructed with its address; it is also destroyed
    // after the sheet.
    RecordingSheetDelegate delegate;
    BVPDeviceAssignmentWindowController sheet{&delegate};
};

} // namespace

TEST_F(DeviceAssignmentSheetTest, CaptureStepThenWarningThenButtonsReachTheDelegate) {
    sheet.window()->show();
    sheet.configureForExternalInputAssignment();
    EXPECT_EQ(sheet.arrangedViews(), (QList<QWidget*>{sheet.pressSwitchInstructionView(), sheet.deviceAssignmentConfirmationView1()}));
    EXPECT_TRUE(sheet.window()->isCapturingEvents());
    EXPECT_TRUE(sheet.isBusyIndicatorRunning());
    EXPECT_EQ(sheet.instructionLabel()->text(), BVPLOCSTR("switch.deviceAssigment.instruction"));
    EXPECT_FALSE(sheet.doneButton()->isEnabled());
    // isHidden reads the button's own hidden state, whereas isVisible would also depend on its
    // parents being shown.
    EXPECT_TRUE(sheet.reassignButton()->isHidden());
    // focusWidget names the window's focus child even when the window is not the active one, so
    // the check does not depend on the desktop activating it.
    EXPECT_EQ(sheet.window()->focusWidget(), sheet.cancelButton());
    EXPECT_EQ(sheet.cancelButton()->objectName(), "AX_DEVICE_ASSIGNMENT_CANCEL");
    EXPECT_TRUE(audited());

    // A key pressed while capturing is the switch; Tab then reaches the buttons.
    tapKey(sheet.cancelButton(), Qt::Key_Space);
    scheduler().runUntilIdle();
    // Stops the test here if nothing was captured, as first() must not be called on an empty list.
    ASSERT_EQ(delegate.switches.size(), 1);
    // Space would normally click the focused Cancel button. Instead it arrives as key code 49, and
    // the message list checked further down starts with "ok", with no "cancel" before it.
    EXPECT_EQ(bvSwitch_keyCode(delegate.switches.first()), 49);
    // One captured key ends the capture by itself.
    EXPECT_FALSE(sheet.window()->isCapturingEvents());

    sheet.configureForWarning("Taken");
    EXPECT_EQ(sheet.conflictLabel()->text(), "Taken");
    EXPECT_FALSE(sheet.isBusyIndicatorRunning());
    EXPECT_EQ(sheet.window()->focusWidget(), sheet.okButton());
    EXPECT_TRUE(audited());
    sheet.configureForWarning("");
    EXPECT_EQ(sheet.conflictLabel()->text(), "Taken");  // the previous warning again
    sheet.okButton()->click();
    sheet.warningCancelButton()->click();
    sheet.configureArrangedViews({sheet.deviceAssignmentConfirmationView1()});
    // Done was disabled at the capture step, and click() does nothing on a disabled button, so
    // this call has to come before the clicks. With both arguments true, Done and Reassign both
    // report below.
    sheet.configureDoneViewAllowingDone(true, true);
    sheet.doneButton()->click();
    sheet.reassignButton()->click();
    EXPECT_EQ(delegate.messages, (QStringList{"ok", "cancel", "done", "reassign"}));

    // An empty list takes every view out of the sheet and leaves capture off.
    sheet.configureArrangedViews({});
    EXPECT_TRUE(sheet.arrangedViews().isEmpty());
    EXPECT_FALSE(sheet.window()->isCapturingEvents());
}

// Escape is the step's Cancel: while the sheet waits for a switch (never
// taken as the switch), and at the warning.
TEST_F(DeviceAssignmentSheetTest, EscapeCancelsWhileWaitingAndAtTheWarning) {
    sheet.window()->show();
    sheet.configureForExternalInputAssignment();
    // Sent to the same button as the Space in the test above, so only the key makes the difference
    // between a switch and a cancel.
    tapKey(sheet.cancelButton(), Qt::Key_Escape);
    scheduler().runUntilIdle();
    EXPECT_TRUE(delegate.switches.isEmpty()) << "Escape became the switch";
    EXPECT_EQ(delegate.messages, QStringList{"cancel"});

    sheet.configureForWarning("Taken");
    // The OK button has the focus at the warning, yet Escape still reports a cancel and not an
    // "ok". The list keeps the first cancel, so two are expected.
    tapKey(sheet.okButton(), Qt::Key_Escape);
    scheduler().runUntilIdle();
    EXPECT_EQ(delegate.messages, (QStringList{"cancel", "cancel"}));
}

TEST_F(DeviceAssignmentSheetTest, ClosingWhileCapturingStopsItAndTheNextButtonFitsItsWidestTitle) {
    sheet.window()->show();
    // The button is sized for the longest possible title while it shows a shorter one, so changing
    // the title later need not change its width.
    sheet.setPossibleTitlesForNextButton({BVPLOCSTR("global.button.ok"), "A much longer title"});
    sheet.setConfirmationView3NextButtonTitle(BVPLOCSTR("global.button.ok"));
    sheet.configureArrangedViews({sheet.deviceAssignmentConfirmationView3()});
    // Never shown; it only supplies the width the current style needs for that title. The real
    // button may be wider, hence the greater-or-equal check.
    QPushButton probe("A much longer title");
    EXPECT_GE(sheet.nextButton()->width(), probe.sizeHint().width());
    EXPECT_EQ(sheet.nextButton()->text(), BVPLOCSTR("global.button.ok"));
    sheet.nextButton()->click();
    EXPECT_EQ(delegate.messages, QStringList{"next"});

    sheet.configureForExternalInputAssignment();
    // Closing has to undo the capture step in three places: the window's capture flag, the busy
    // indicator and the listener in the shared tap manager, which outlives this sheet.
    sheet.window()->close();
    EXPECT_FALSE(sheet.window()->isCapturingEvents());
    EXPECT_FALSE(sheet.isBusyIndicatorRunning());
    EXPECT_FALSE(Platform::EventTapManager::shared().hasCapturingListener(Platform::SwitchTap::AllKinds));
    // The OK title set at the start has been replaced by the default by now.
    EXPECT_EQ(sheet.confirmationView3NextButtonTitle(), BVPLOCSTR("global.button.next"));
}

// A declarative sheet shows the instruction view itself and hands it back
// without a parent when it closes; the controller frees it all the same,
// and also while a sheet still shows it.
TEST_F(DeviceAssignmentSheetTest, TheInstructionViewGoesWithItsControllerWhereverItIs) {
    for (const bool sheetStillShowsIt : {false, true}) {
        SCOPED_TRACE(sheetStillShowsIt ? "shown" : "handed back");
        auto controller = std::make_unique<BVPDeviceAssignmentWindowController>(&delegate);
        // A QPointer becomes null when its widget is destroyed, so the checks after the reset can
        // tell whether each widget was freed.
        QPointer<QWidget> window = controller->window();
        QPointer<QWidget> instruction = controller->pressSwitchInstructionView();
        auto host = std::make_unique<Vistra::HostingWidget>([&] { return Vistra::View(Vistra::Hosted(instruction.data())); });
        host->show();
        scheduler().runUntilIdle();
        // Makes sure the view really moved into the host. Otherwise it would still sit in the
        // controller's window, and its deletion would prove nothing.
        ASSERT_EQ(instruction->window(), host.get());
        if (!sheetStillShowsIt) {
            // Destroying the host must not destroy the view it showed, though Qt deletes child
            // widgets along with their parent.
            host.reset();
            ASSERT_TRUE(instruction);
            EXPECT_EQ(instruction->parent(), nullptr);
        }
        // In neither case is the view a child of the controller's window now, so the controller
        // has to free it explicitly.
        controller.reset();
        EXPECT_FALSE(instruction);
        EXPECT_FALSE(window);
        // When the sheet still shows the view, the host is destroyed after the widget it hosted is
        // gone and must cope with that. In the other case the pointer is already null and this
        // does nothing.
        host.reset();
    }
}

TEST_F(DeviceAssignmentSheetTest, FacialExpressionPopUp) {
    QComboBox popUp;
    // Starts as true so that the false expected below must have been written by the call.
    bool allDisabled = true;
    BVPSwitchError error;
    // Offered in a fixed order, only those supported.
    ASSERT_TRUE(BVPDeviceAssignmentWindowController::configureFacialExpressionPopUpButton(&popUp, {}, std::nullopt, true,
                                                                                         &allDisabled, &error));
    QList<unsigned> order;
    for (int i = 0; i < popUp.count(); ++i) order << popUp.itemData(i).toUInt();
    // Positions are not codes: code 3 is at position 0 and code 2 at position 1. The item checks
    // below rely on this.
    EXPECT_EQ(order, (QList<unsigned>{3, 2, 4, 1, 5, 6, 7, 9, 8}));
    EXPECT_FALSE(allDisabled);
    EXPECT_EQ(popUp.currentIndex(), 0);

    // Another switch's expression is disabled and retitled; the edited one's own is not used.
    const BVUserSwitch editing = expressionSwitch("a", 2, 0);
    const BVUserSwitch other = expressionSwitch("b", 3, 1);
    const BVUserSwitch sameAsEdited = expressionSwitch("c", 2, 4);
    ASSERT_TRUE(BVPDeviceAssignmentWindowController::configureFacialExpressionPopUpButton(
        &popUp, {editing, other}, editing, true, &allDisabled, nullptr));
    // Fetched once and used again after the next refill, so refilling has to keep the same model
    // object.
    auto* model = qobject_cast<QStandardItemModel*>(popUp.model());
    EXPECT_FALSE(model->item(0)->isEnabled());
    EXPECT_EQ(popUp.itemText(0), BVPLOCSTR("alternateMouseButtons.error.alreadyAssigned")
                                     .arg(Platform::BVMotionTracker::expressionName(3), *BVPNameForAlternateMouseButtonsAction(1)));
    // The edited switch is itself in the list with code 2, but that does not count as a conflict,
    // and its expression becomes the current one.
    EXPECT_EQ(popUp.currentData().toUInt(), 2u);
    // Marked as used only when the edited switch is enabled.
    ASSERT_TRUE(BVPDeviceAssignmentWindowController::configureFacialExpressionPopUpButton(
        &popUp, {sameAsEdited}, editing, false, &allDisabled, nullptr));
    // Position 1 holds code 2, which another switch also uses. The item can still be chosen
    // because the edited switch is passed as not enabled, though its title is no longer the plain
    // name.
    EXPECT_TRUE(model->item(1)->isEnabled());
    EXPECT_NE(popUp.itemText(1), Platform::BVMotionTracker::expressionName(2));

    // Everything used: the flag says so and nothing is selected.
    QList<BVUserSwitch> all;
    // Codes 1 to 9 are exactly the nine offered above, so no item is left free.
    for (unsigned code = 1; code <= 9; ++code) all << expressionSwitch(QString::number(code), code, 0);
    ASSERT_TRUE(BVPDeviceAssignmentWindowController::configureFacialExpressionPopUpButton(&popUp, all, std::nullopt, true,
                                                                                         &allDisabled, nullptr));
    EXPECT_TRUE(allDisabled);
    EXPECT_EQ(popUp.currentIndex(), -1);
}

TEST_F(DeviceAssignmentSheetTest, NoSupportedExpressionIsAnErrorOfCodeZero) {
    Platform::SimulatedMotionTracker::shared().setSupportedExpressions({});
    QComboBox popUp;
    BVPSwitchError error;
    // Preset to 9 so that the zero expected below proves the call filled in the error.
    error.code = 9;
    // The flag pointer may be null, just as the error pointer is in some calls above.
    EXPECT_FALSE(BVPDeviceAssignmentWindowController::configureFacialExpressionPopUpButton(&popUp, {}, std::nullopt, true,
                                                                                          nullptr, &error));
    EXPECT_EQ(popUp.count(), 0);
    EXPECT_EQ(error.code, 0);
    EXPECT_EQ(error.domain, BVPUserSwitchErrorDomain);
}
