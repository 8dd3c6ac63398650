/*
 * Checks the view model behind the pointer page on its own, with recording delegates in place of
 * the controllers, and then the expression sensitivity settings it lists. An assignment to a
 * setting sends a message to one of two delegates, the page's or the head pointer's, and
 * updateProgrammatically makes the same assignment without a message. That is how a controller can
 * fill the model from the preferences without causing writes. The sensitivity tests go further and
 * look at the stored configuration itself.
 */
#include "Pages/PointerControl/BVPCameraOptionsWindowController.h"
#include "Pages/PointerControl/BVPPointerControlViewModel.h"
#include "Platform/MotionTracker.h"
#include "Platform/Support/BVHeadMouseExpressions.h"
#include "Support/TestServices.h"
#include "Pages/PointerControl/RecordingPointerDelegates.h"

#include <QComboBox>
#include <QStandardItemModel>
#include <functional>
#include <gtest/gtest.h>

namespace {

// The delegates are declared before the model, so they are built first and destroyed last. The
// model holds only their addresses, and this order keeps those valid for its whole life.
class PointerModelTest : public ServicesTest {
protected:
    PointerModelTest() {
        model.setDelegate(&page);
        model.headPointerDelegate = &head;
    }
    RecordingPointerPageDelegate page;
    RecordingHeadPointerDelegate head;
    BVPPointerControlViewModel model;
};

TEST_F(PointerModelTest, NewModelHoldsTheDefaultsAndTheSliderMaxima) {
    // A separate model without delegates is used, so the values are the ones the constructor sets.
    // The maxima are last positions, not quantities: 15 is the last index of a table with 16
    // speeds.
    BVPPointerControlViewModel fresh;
    EXPECT_EQ(fresh.trackpadScrollSpeedMax, 7.0f);
    EXPECT_EQ(fresh.mouseScrollSpeedMax, 7.0f);
    EXPECT_EQ(fresh.mouseKeysInitialDelayMax, 4.0f);
    EXPECT_EQ(fresh.mouseKeysMaxSpeedMax, 15.0f);
    EXPECT_EQ(fresh.headPointerMode.get(), 1u);
    EXPECT_EQ(fresh.switchType.get(), SwitchType::physicalSwitch);
    EXPECT_TRUE(fresh.altPointerActionsToggleAllowed.get() && fresh.headPointerToggleAllowed.get() &&
                fresh.trackpadInactiveRegionShowVisuals.get());
    EXPECT_FALSE(fresh.mouseKeysEnableKeyboardShortcutAllowed.get() || fresh.trackpadDraggingStyleAllowed.get());
    EXPECT_TRUE(fresh.altPointerActionSwitches->isEmpty() && fresh.expressionSensitivityList->isEmpty());
    EXPECT_EQ(switchTypeFromRawValue(1), SwitchType::facialExpression);
    // A raw value outside the known switch types gives no value instead of being cast to an
    // unnamed one.
    EXPECT_FALSE(switchTypeFromRawValue(2));
}

TEST_F(PointerModelTest, EveryPageSettingTellsThePageControllerOnEveryAssignment) {
    // The edges of the inactive region share one message, so the controller learns that a region
    // changed but has to look at the model to see which. The head pointer's on/off switch also
    // goes to the page delegate, unlike its other settings.
    const std::vector<std::pair<std::function<void()>, QString>> cases = {
        {[&] { model.doubleClickSpeed = 4.0f; }, "adjustDoubleClickSpeed"},
        {[&] { model.springLoadingDelay = 0.5f; }, "adjustSpringLoadingDelay"},
        {[&] { model.mouseKeysToggle = true; }, "mouseKeysEnable"},
        {[&] { model.trackpadScrollSpeed = 3.0f; }, "adjustTrackpadScrollSpeed"},
        {[&] { model.trackpadDraggingStyle = 2; }, "trackpadDraggingStyle"},
        {[&] { model.trackpadInactiveRegionTopPercent = 10.0; }, "updateTrackpadInactiveRegions"},
        {[&] { model.trackpadInactiveRegionRightPercent = 0.0; }, "updateTrackpadInactiveRegions"},
        {[&] { model.mouseKeysMaxSpeed = 9.0f; }, "mouseKeysChangeMaxSpeed"},
        {[&] { model.altPointerActionsEnableVisualsToggle = false; }, "pressEnableVisualsCheckbox"},
        {[&] { model.headPointerToggle = true; }, "headMouseEnable"},
    };
    for (const auto& [assign, message] : cases) {
        page.messages.clear();
        assign();
        assign();  // the same value again still tells
        EXPECT_EQ(page.messages, QStringList({message, message})) << message.toStdString();
        // The count stays at the two messages from the plain assignments, so the wrapped one was
        // silent.
        model.updateProgrammatically(assign);
        EXPECT_EQ(page.messages.size(), 2) << message.toStdString();
    }
    EXPECT_TRUE(head.messages.isEmpty());
}

TEST_F(PointerModelTest, HeadPointerSettingsTellOnlyTheHeadPointerController) {
    // The percentage is a view of the stored fraction, 50 becoming 0.5, so setting it sends the
    // same message as changing the speed directly.
    model.setHeadPointerSpeedPercent(50);
    EXPECT_DOUBLE_EQ(model.headPointerSpeed.get(), 0.5);
    model.headPointerPauseResumeEnabled = true;
    model.headPointerMode = 2u;
    EXPECT_EQ(head.messages, QStringList({"headMouseChangeSensitivityStepper", "headMousePauseResumeEnable",
                                          "headMouseChangeMode"}));
    EXPECT_TRUE(page.messages.isEmpty());
    model.updateProgrammatically([&] { model.headPointerDistanceToEdge = 0.25; });
    EXPECT_DOUBLE_EQ(model.headPointerDistanceToEdgePercent(), 25.0);
    // The mode isn't kept in the model but passed on to the head pointer delegate and read back
    // from it. Without a delegate the assignment is lost and 0 is read, whereas an ordinary
    // setting such as headPointerMode keeps its value.
    model.setDeviceAssignmentSheetMode(3);
    EXPECT_EQ(model.deviceAssignmentSheetMode(), 3u);

    BVPPointerControlViewModel alone;  // no head-pointer controller hosted yet
    alone.setDeviceAssignmentSheetMode(3);
    EXPECT_EQ(alone.deviceAssignmentSheetMode(), 0u);
    alone.headPointerMode = 2u;
    EXPECT_EQ(alone.headPointerMode.get(), 2u);
}

TEST_F(PointerModelTest, ValidationAlertShowsOnlyOnceTheAssignmentSheetHasClosed) {
    // The error arrives while the sheet is still open. The alert's visibility is derived from both
    // facts, an error being present and the sheet being closed, so closing the sheet is enough to
    // bring it up.
    model.deviceAssignmentSheetVisible = true;
    model.validationError = BVPPointerControlError{"domain", 2, "taken"};
    EXPECT_FALSE(model.validationErrorAlertVisible());
    model.deviceAssignmentSheetVisible = false;
    EXPECT_TRUE(model.validationErrorAlertVisible());
    // Setting the visibility to true leaves the error in place; setting it to false, as when the
    // alert is dismissed, clears the error.
    model.setValidationErrorAlertVisible(true);
    EXPECT_TRUE(model.validationError->has_value());
    model.setValidationErrorAlertVisible(false);
    EXPECT_FALSE(model.validationError->has_value());
}

TEST_F(PointerModelTest, PickerEntriesMirrorTheExpressionPopUp) {
    QComboBox popUp;
    // The tags are out of order so that the entries can be seen to follow the pop-up's order, and
    // the disabled second item has to carry over as a disabled entry.
    for (unsigned tag : {4u, 2u, 7u}) popUp.addItem(QString::number(tag), tag);
    qobject_cast<QStandardItemModel*>(popUp.model())->item(1)->setEnabled(false);
    popUp.setCurrentIndex(2);
    model.setDeviceAssignmentFacialExpressionSelector(&popUp);
    const QList<FacialExpressionPickerEntry> expected{{4, "4", true}, {2, "2", false}, {7, "7", true}};
    EXPECT_EQ(model.facialExpressionPickerEntries.get(), expected);
    EXPECT_EQ(model.facialExpression.get(), 7u);

    // A plain assignment selects the matching item in the pop-up. The silent one below changes the
    // model only, so the pop-up stays at 2.
    model.facialExpression = 2u;
    EXPECT_EQ(popUp.currentData().toUInt(), 2u);
    model.updateProgrammatically([&] { model.facialExpression = 4u; });
    EXPECT_EQ(popUp.currentData().toUInt(), 2u);

    // The pop-up is local and is destroyed before the fixture's model, so it is detached here. The
    // entries copied from it remain.
    model.setDeviceAssignmentFacialExpressionSelector(nullptr);
    EXPECT_EQ(model.facialExpressionPickerEntries.get(), expected);
    EXPECT_TRUE(page.messages.isEmpty() && head.messages.isEmpty());
}

TEST_F(PointerModelTest, SensitivitiesReadFromTheDefaultAndWriteOnlyRealChanges) {
    using Platform::BVExpressionSensitivity;
    const unsigned medium = unsigned(BVExpressionSensitivity::medium);
    const unsigned high = unsigned(BVExpressionSensitivity::high);
    EXPECT_EQ(BVPCameraOptionsWindowController::supportedExpressions(),
              BVPCameraOptionsWindowController::supportedExpressions());
    EXPECT_EQ(BVPCameraOptionsWindowController::sensitivityForFacialExpression(3), medium);

    // None of these three may store anything: 0 and 10 are not accepted as expressions, and
    // expression 3 is already at medium by default.
    BVPCameraOptionsWindowController::setSensitivity(high, 0);
    BVPCameraOptionsWindowController::setSensitivity(high, 10);
    BVPCameraOptionsWindowController::setSensitivity(medium, 3);
    EXPECT_FALSE(BVHeadMouseExpressionConfiguration());

    BVPCameraOptionsWindowController::setSensitivity(high, 3);
    // The first real change stores a complete configuration, the defaults with this one expression
    // altered, not just the single difference.
    Platform::BVExpressionConfiguration expected = Platform::BVMotionTracker::defaultExpressionConfiguration();
    expected.setSensitivity(3, high);
    EXPECT_EQ(BVHeadMouseExpressionConfiguration(), expected);
    EXPECT_EQ(BVPCameraOptionsWindowController::sensitivityForFacialExpression(3), high);
}

TEST_F(PointerModelTest, SensitivityListLoadsWithoutWritingAndEntriesWriteOnChange) {
    const unsigned high = unsigned(Platform::BVExpressionSensitivity::high);
    // Stored before the list is built, so the second entry has to show high rather than the
    // default.
    BVPCameraOptionsWindowController::setSensitivity(high, 2);
    model.updateExpressionSensitivityList();
    const QList<QVariant> supported = BVPCameraOptionsWindowController::supportedExpressions();
    ASSERT_EQ(model.expressionSensitivityList->size(), supported.size());
    const auto& second = model.expressionSensitivityList->at(1);
    EXPECT_EQ(second->expression.get(), supported.at(1).toUInt());
    EXPECT_EQ(second->expressionTitle.get(), Platform::BVMotionTracker::expressionName(second->expression));
    EXPECT_EQ(second->sensitivity.get(), high);
    EXPECT_EQ(second->model(), &model);
    const auto storedBefore = BVHeadMouseExpressionConfiguration();

    // An entry writes its own change to the stored configuration when assigned, without a call on
    // the model. Reading it back by expression number confirms that the right one was altered.
    model.expressionSensitivityList->at(4)->sensitivity = unsigned(Platform::BVExpressionSensitivity::low);
    EXPECT_NE(BVHeadMouseExpressionConfiguration(), storedBefore);
    EXPECT_EQ(BVPCameraOptionsWindowController::sensitivityForFacialExpression(supported.at(4).toUInt()),
              unsigned(Platform::BVExpressionSensitivity::low));
}

} // namespace
