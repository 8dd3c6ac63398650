/*
 * Runs the device assignment sheet together with a real controller and checks that the two stay in
 * step. open() starts an assignment and hosts the sheet on the model's visibility flag; a test
 * then works the rows through the inspector, and captured buttons arrive through the harness. From
 * there the path splits: an expression is stored with OK, while a device switch needs Next and
 * then a button press. Sheet, controller and model share one state, so the tests look at all three
 * and finally at the stored switches.
 */
#include "Framework/BVPUtilities.h"
#include "Pages/PointerControl/BVPHeadMouseViewController.h"
#include "Pages/PointerControl/BVPPointerControlViewModel.h"
#include "Pages/PointerControl/DeviceAssignmentSheet.h"
#include "Platform/CameraList.h"
#include "Platform/Simulated/SimulatedMotionTracker.h"
#include "Platform/Support/BVPointerControlSwitches.h"
#include "Support/AccessibilityAudit.h"
#include "Support/PageTestSupport.h"
#include "Support/TestServices.h"
#include "Pages/PointerControl/HeadPointerTestSupport.h"
#include "Vistra/Binding.h"
#include "Vistra/HostingWidget.h"
#include "Vistra/Inspector.h"
#include "Vistra/Layout.h"
#include "Vistra/Text.h"

#include <gtest/gtest.h>

using namespace Platform;

namespace {

// The sheet presented as the head-pointer options do: while the model's
// deviceAssignmentSheetVisible holds, after the controller started an
// assignment.
class HeadPointerAssignmentSheetTest : public ServicesTest {
protected:
    // The host goes first, because its sheet can be showing the press instruction, a widget that
    // the controller provides.
    void TearDown() override {
        host.reset();
        harness.controller.reset();
        ServicesTest::TearDown();
    }
    void makeController() { controller = &harness.make(model); }
    // The assignment starts before the sheet is built, so the sheet finds its action already set.
    // A second call replaces the host, and the inspector from the earlier call must then be
    // replaced as well.
    Vistra::Inspector open(unsigned action) {
        if (controller) harness.startAssigning(action);
        // Both lambdas are kept in the host beyond this call, so they capture the pointer by
        // value.
        BVPPointerControlViewModel* m = &model;
        host = std::make_unique<Vistra::HostingWidget>(
            [m] {
                return Vistra::View(Vistra::Text(Vistra::verbatim(QString())))
                    .sheet(Vistra::bind(m->deviceAssignmentSheetVisible), [m] { return Vistra::View(DeviceAssignmentSheet{*m}); });
            },
            std::vector<ObservableObject*>{&model});
        host->show();
        // Raised after the host is on screen, then settle() lets the sheet appear before the
        // inspector looks for it.
        model.deviceAssignmentSheetVisible = true;
        settle();
        return Vistra::Inspector(*host).sheet();
    }
    // Only delivers the button. The capture must already be running, which in these tests is the
    // work of the sheet's Next row.
    void press(int button) {
        harness.capture(button);
        settle();
    }

    BVPPointerControlViewModel model;
    HeadPointerHarness harness;
    BVPHeadMouseViewController* controller = nullptr;
    std::unique_ptr<Vistra::HostingWidget> host;
};

} // namespace

TEST_F(HeadPointerAssignmentSheetTest, ChoosingAnExpressionTurnsNextIntoOkAndStoresIt) {
    SimulatedMotionTracker::shared().setSupportedExpressions({2, 3});
    makeController();
    Vistra::Inspector sheet = open(0);
    ASSERT_TRUE(sheet.isOpen());
    EXPECT_TRUE(sheet.rowWithText(BVPLOCSTR("pointerControl.deviceAssign.header.pauseResume")).isShown());
    EXPECT_EQ(sheet.row("AX_CHOOSE_TYPE").value().toInt(), int(SwitchType::physicalSwitch));
    EXPECT_TRUE(sheet.row("AX_NEXT").isShown());
    // OK is absent here, not merely disabled: the sheet offers Next for a physical switch and OK
    // for an expression, one in place of the other.
    EXPECT_FALSE(sheet.row("AX_OK").exists());
    EXPECT_TRUE(sheet.row("AX_FACIAL_EXPRESSION_PICKER").isDisabled());
    EXPECT_TRUE(passesAccessibilityAudit(sheet.window(), sheet));

    ASSERT_TRUE(sheet.row("AX_CHOOSE_TYPE").set(int(SwitchType::facialExpression)));
    settle();
    EXPECT_FALSE(sheet.row("AX_NEXT").exists());
    EXPECT_FALSE(sheet.row("AX_OK").isDisabled());
    EXPECT_FALSE(sheet.row("AX_FACIAL_EXPRESSION_PICKER").isDisabled());
    // Collected from the controller's own pop-up, so the comparison shows that the sheet's picker
    // offers the same expressions in the same order.
    QStringList popUpTitles;
    for (int i = 0; i < controller->facialExpressionPopUpButton()->count(); ++i)
        popUpTitles << controller->facialExpressionPopUpButton()->itemText(i);
    EXPECT_EQ(popUpTitles.size(), 2);
    EXPECT_EQ(sheet.row("AX_FACIAL_EXPRESSION_PICKER").options(), popUpTitles);
    // The picker is set by expression number, not by position: 3 is the second of the two entries.
    ASSERT_TRUE(sheet.row("AX_FACIAL_EXPRESSION_PICKER").set(3));
    settle();
    EXPECT_EQ(controller->facialExpressionPopUpButton()->currentData().toUInt(), 3u);  // one selection
    ASSERT_TRUE(sheet.row("AX_OK").press());
    settle();

    EXPECT_FALSE(sheet.isOpen());
    const QList<BVUserSwitch> stored = BVHeadMouseSwitches();
    ASSERT_EQ(stored.size(), 1);
    EXPECT_EQ(stored[0].expression, 3u);
    EXPECT_EQ(stored[0].action, 0u);
    EXPECT_EQ(model.headPointerPauseResumeSwitchLabel.get(), BVMotionTracker::expressionName(3));
}

TEST_F(HeadPointerAssignmentSheetTest, OkIsOfferedOnlyForAnExpressionThatCanBeStored) {
    SimulatedMotionTracker::shared().setSupportedExpressions({2, 3});
    // Expression 2 now belongs to an alternate pointer action, which leaves 3 as the free one.
    BVAlternateMouseButtonsSetSwitches({headExpressionSwitch("a", 0, 0, 2)});
    BVHeadMouseRecalibrateSwitchSetEnabled(true);  // so the expressions in use count
    makeController();
    Vistra::Inspector sheet = open(1);
    ASSERT_TRUE(sheet.row("AX_CHOOSE_TYPE").set(int(SwitchType::facialExpression)));
    settle();
    EXPECT_FALSE(sheet.row("AX_OK").isDisabled());  // 3, the free one, is chosen

    // The taken expression chosen: nothing to store.
    model.facialExpression = 2u;
    settle();
    EXPECT_TRUE(sheet.row("AX_OK").isDisabled());

    // Every expression taken: the choice is not allowed at all.
    ASSERT_TRUE(sheet.row("AX_CANCEL").press());
    settle();
    BVAlternateMouseButtonsSetSwitches({headExpressionSwitch("a", 0, 0, 2), headExpressionSwitch("b", 0, 1, 3)});
    sheet = open(1);
    // The type can still be chosen in the sheet although no expression is free, so the disabled
    // picker and OK are what keep a taken one from being stored.
    ASSERT_TRUE(sheet.row("AX_CHOOSE_TYPE").set(int(SwitchType::facialExpression)));
    settle();
    EXPECT_TRUE(sheet.row("AX_FACIAL_EXPRESSION_PICKER").isDisabled());
    EXPECT_TRUE(sheet.row("AX_OK").isDisabled());
    settle();
    EXPECT_TRUE(BVHeadMouseSwitches().isEmpty());
}

TEST_F(HeadPointerAssignmentSheetTest, ConflictingPressWarnsAndOkRecordsAgain) {
    BVAlternateMouseButtonsSetSwitches({headDeviceSwitch("alt", 0, 0, 3)});
    makeController();
    Vistra::Inspector sheet = open(1);
    ASSERT_TRUE(sheet.row("AX_NEXT").press());
    settle();
    // The sheet has made its window known to the model, which ties the capture to the window the
    // user sees.
    EXPECT_EQ(model.deviceAssignmentWindow(), sheet.window());
    EXPECT_EQ(controller->_sheetMode(), 3u);
    EXPECT_TRUE(sheet.rowWithText(BVPLOCSTR("pointerControl.deviceAssign.physicalSwitch.header")).isShown());
    QWidget* instruction = controller->deviceAssignmentWindowController()->pressSwitchInstructionView();
    // The instruction is the controller's own widget, moved into the sheet; it has to be inside
    // this window and visible for the user to know what to do.
    EXPECT_EQ(instruction->window(), sheet.window());
    EXPECT_TRUE(instruction->isVisible());
    // Neither button is offered while a press is awaited, since the press itself completes the
    // step.
    EXPECT_FALSE(sheet.row("AX_NEXT").exists());
    EXPECT_FALSE(sheet.row("AX_OK").exists());
    EXPECT_TRUE(controller->deviceAssignmentWindowController()->window()->isCapturingEvents());
    EXPECT_TRUE(passesAccessibilityAudit(sheet.window(), sheet));

    press(3);
    ASSERT_TRUE(model.validationError.get().has_value());
    EXPECT_EQ(sheet.row("AX_DEVICE_ASSIGNMENT_WARNING").text(), model.validationError.get()->localizedDescription);
    EXPECT_TRUE(BVHeadMouseSwitches().isEmpty());
    EXPECT_TRUE(passesAccessibilityAudit(sheet.window(), sheet));

    // In the warning OK does not close the sheet. It clears the error and returns to the press
    // instruction, so button 4 can be tried after the clash on 3.
    ASSERT_TRUE(sheet.row("AX_OK").press());
    settle();
    EXPECT_FALSE(model.validationError.get().has_value());
    EXPECT_TRUE(sheet.isOpen());
    EXPECT_TRUE(sheet.rowWithText(BVPLOCSTR("pointerControl.deviceAssign.physicalSwitch.header")).isShown());
    EXPECT_EQ(instruction->window(), sheet.window());

    press(4);
    EXPECT_FALSE(sheet.isOpen());
    ASSERT_EQ(BVHeadMouseSwitches().size(), 1);
    EXPECT_EQ(BVHeadMouseSwitches()[0].hidDictionary, headPointerMouseButton(4));
}

TEST_F(HeadPointerAssignmentSheetTest, CancelStoresNothingAndLeavesNoAlertBehind) {
    BVAlternateMouseButtonsSetSwitches({headDeviceSwitch("alt", 0, 0, 3)});
    makeController();
    Vistra::Inspector sheet = open(0);
    ASSERT_TRUE(sheet.row("AX_NEXT").press());
    settle();
    press(3);
    ASSERT_TRUE(model.validationError.get().has_value());
    // Cancelling has to clear the error as well, because the options sheet underneath shows a
    // pending one as an alert once this sheet is gone.
    sheet.cancel();
    settle();
    EXPECT_FALSE(sheet.isOpen());
    EXPECT_FALSE(model.validationErrorAlertVisible());
    EXPECT_FALSE(controller->_headMouseActionNumberBeingAssigned());
    EXPECT_FALSE(controller->deviceAssignmentWindowController()->window()->isCapturingEvents());
    EXPECT_TRUE(BVHeadMouseSwitches().isEmpty());

    // Without a head-pointer controller: only Cancel, which still closes.
    model.headPointerDelegate = nullptr;
    // The error is planted by hand, so the last check shows that Cancel clears it even with no
    // delegate to ask.
    model.validationError = BVPPointerControlError{BVPUserSwitchErrorDomain, 2, QStringLiteral("x")};
    sheet = open(0);
    EXPECT_FALSE(sheet.row("AX_NEXT").exists());
    EXPECT_FALSE(sheet.row("AX_OK").exists());
    ASSERT_TRUE(sheet.row("AX_CANCEL").press());
    settle();
    EXPECT_FALSE(sheet.isOpen());
    EXPECT_FALSE(model.validationError.get().has_value());
}
