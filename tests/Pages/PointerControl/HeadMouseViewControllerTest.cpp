/*
 * Drives the head-pointer options controller between its view model and the stored preferences. A
 * test usually seeds the preferences and then calls make(), whose controller reads them into the
 * model and the classic widgets. After that it changes the model, types into a field or runs a
 * switch assignment, and checks both what is stored and what the model shows back. An assignment
 * has a fixed path: assign() starts it for one action, press() captures a button, and the
 * controller then stores the switch or refuses it. The fixture counts the posted settings
 * notifications, so a test can also show that nothing was written.
 */
#include "Framework/BVPUtilities.h"
#include "Pages/PointerControl/BVPHeadMouseViewController.h"
#include "Pages/PointerControl/BVPPointerControlViewModel.h"
#include "Pages/SwitchControl/BVPSwitch.h"
#include "Platform/CameraList.h"
#include "Platform/Simulated/SimulatedMotionTracker.h"
#include "Platform/NotificationCenter.h"
#include "Platform/Support/BVPointerControlSwitches.h"
#include "Platform/Support/BVSetting.h"
#include "Support/TestServices.h"
#include "Pages/PointerControl/HeadPointerTestSupport.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QRadioButton>
#include <cmath>
#include <gtest/gtest.h>

using namespace Platform;

namespace {

// Reads the setting itself instead of going through the BVHeadMouse getters, so a test can tell
// the stored 12.0 from the 9.0 that the controls show.
std::optional<double> headRawStored(const char* key) {
    return BVSetting<double>{key, BVPointerControlSettingsDomain, 0.0}.stored();
}

class HeadMouseViewControllerTest : public ServicesTest {
protected:
    void SetUp() override {
        // The base fixture comes first because the next statement already needs services().
        ServicesTest::SetUp();
        // Tests set postCount back to 0 just before the step they watch, so what seeding posted
        // does not count. The subscription is a member and so lasts as long as the fixture.
        posts = services().distributedCenter().observe(BVDomainPointerControlSettingsDidChangeNotification,
                                                       [this](const Notification&) { ++postCount; });
    }
    void TearDown() override {
        // The controller goes while the services still exist. The raw pointer held in controller
        // must not be used after this.
        harness.controller.reset();
        ServicesTest::TearDown();
    }
    // Seed the preferences before calling this: the new controller reads them straight away, and
    // tests check the model right after it returns.
    BVPHeadMouseViewController& make() {
        controller = &harness.make(model);
        manager = harness.manager;
        return *controller;
    }
    // Raises the sheet flag by hand, since no sheet exists here; tests then watch the controller
    // lower it when the assignment ends.
    void assign(unsigned action) {
        harness.startAssigning(action);
        model.deviceAssignmentSheetVisible = true;
    }
    // Changes every option of the head-pointer sheet and assigns a switch to pause/resume.
    void changeEveryOption() {
        // The numbers and the mode differ from the 1.0, 0.25 and mode 1 that the revert tests
        // expect back, so a revert that did nothing would be noticed.
        model.headPointerSpeed = 4.0;
        model.headPointerDistanceToEdge = 0.8;
        model.headPointerMode = 2u;
        // Comes before assign(0), because while an assignment runs a change of this flag is not
        // stored.
        model.headPointerPauseResumeEnabled = true;
        assign(0);
        press(4);
    }
    // Takes the steps that lead up to a capture and then delivers the button. It needs make() and
    // assign() before it; mode 3 is the one the assignment sheet reaches through its Next button.
    void press(int button) {
        controller->startPhysicalSwitchAssignment();
        controller->set_sheetMode(3);
        harness.capture(button);
    }

    // Declared ahead of the harness so that it is destroyed after it, members being destroyed in
    // reverse order.
    BVPPointerControlViewModel model;
    HeadPointerHarness harness;
    BVPHeadMouseViewController* controller = nullptr;
    // Kept so that a test can build a second controller on the same manager, as the revert test
    // does with fresh.
    std::shared_ptr<BVMotionTrackingInputManager> manager;
    Subscription posts;
    int postCount = 0;
};

} // namespace

TEST_F(HeadMouseViewControllerTest, ReadShowsTheSensitivityAndToleranceWithinTheirRangesAndKeepsWhatIsStored) {
    // Both numbers lie outside what the controls can show, one above and one below.
    BVSetting<double>{BVHeadMouseSensitivityKey, BVPointerControlSettingsDomain, 0.0}.set(12.0);
    BVSetting<double>{BVHeadMouseToleranceKey, BVPointerControlSettingsDomain, 0.0}.set(-0.5);
    BVHeadMouseSetMode(2);
    BVHeadMouseRecalibrateSwitchSetEnabled(true);
    // The arguments are the uuid, the action type, the action and the expression. Type 1 belongs
    // to the head pointer and 0 to the alternate pointer actions; within the head pointer, action
    // 0 is pause/resume and 1 is recalibrate.
    ASSERT_TRUE(BVHeadMouseSetSwitches({headExpressionSwitch("e", 1, 1, 2)}));
    postCount = 0;
    make();

    // The speed runs from 0.0 to 9.0 and the distance from 0.0 to 1.0, so the stored 12.0 shows as
    // 9.0 and the stored -0.5 as 0.0.
    EXPECT_EQ(model.headPointerSpeed.get(), 9.0);
    EXPECT_EQ(model.headPointerDistanceToEdge.get(), 0.0);
    EXPECT_EQ(model.headPointerMode.get(), 2u);
    EXPECT_FALSE(model.headPointerPauseResumeEnabled.get());
    EXPECT_TRUE(model.headPointerRecalibrateEnabled.get());
    // The one stored switch belongs to recalibrate, so pause/resume has nothing to name and its
    // label stays empty.
    EXPECT_EQ(model.headPointerPauseResumeSwitchLabel.get(), QString());
    EXPECT_EQ(model.headPointerRecalibrateSwitchLabel.get(), BVMotionTracker::expressionName(2));
    // The values the support library answers are written back unchanged:
    // only the controls limit them.
    EXPECT_EQ(headRawStored(BVHeadMouseSensitivityKey), 12.0);
    EXPECT_EQ(headRawStored(BVHeadMouseToleranceKey), -0.5);
    EXPECT_EQ(controller->sensitivityTextField()->text(), BVPHeadMouseViewController::percentText(9.0));
    // Nothing reached the controller back from its own push.
    EXPECT_EQ(controller->_sheetMode(), 0u);
    // A read of what is stored writes nothing more.
    postCount = 0;
    controller->readPreferences(nullptr);
    EXPECT_EQ(postCount, 0);

    // The distance to the edge is off only in the head-relative mode.
    EXPECT_FALSE(controller->toleranceStepper()->isEnabled());
    BVHeadMouseSetMode(1);
    controller->readPreferences(nullptr);
    EXPECT_TRUE(controller->toleranceStepper()->isEnabled());
    EXPECT_EQ(controller->modePopUp()->currentData().toUInt(), 1u);
}

// Setting a model property is enough to reach the controller, which limits the number, stores it
// and writes the limited one back into the model, all before the assignment returns.
TEST_F(HeadMouseViewControllerTest, ModelChangesAreStoredWithinTheirRangesAndReadBack) {
    make();
    struct Case {
        double speed;
        double storedSpeed;
        double distance;
        double storedDistance;
    };
    // 9.5 comes back as 9.0 and 1.4 as 1.0, the pair 2.5 and 0.35 passes unchanged, and the
    // negative pair ends at 0.0. The cases share one controller, so each also starts from what the
    // one before it stored.
    for (const Case& c : {Case{9.5, 9.0, 1.4, 1.0}, Case{2.5, 2.5, 0.35, 0.35}, Case{-1.0, 0.0, -0.2, 0.0}}) {
        model.headPointerSpeed = c.speed;
        model.headPointerDistanceToEdge = c.distance;
        EXPECT_EQ(BVHeadMouseGetSensitivity(), c.storedSpeed) << c.speed;
        // Without the write-back the model would go on showing 9.5 while 9.0 is in force.
        EXPECT_EQ(model.headPointerSpeed.get(), c.storedSpeed) << c.speed;
        EXPECT_DOUBLE_EQ(BVHeadMouseGetTolerance(), c.storedDistance) << c.distance;
        EXPECT_DOUBLE_EQ(model.headPointerDistanceToEdge.get(), c.storedDistance) << c.distance;
    }
    // A value that is no number is not stored; the model shows the stored one.
    model.headPointerSpeed = std::nan("");
    // The 0.0 is left from the last case. NaN equals nothing, itself included, so this check also
    // proves that it did not stay in the model.
    EXPECT_EQ(model.headPointerSpeed.get(), 0.0);

    model.headPointerMode = 2u;
    EXPECT_EQ(BVHeadMouseGetMode(), 2u);
    model.headPointerMode = 7u;  // no tracking mode
    // The unknown mode is dropped rather than limited to the nearest one: the stored 2 stays, and
    // the model returns to it.
    EXPECT_EQ(BVHeadMouseGetMode(), 2u);
    EXPECT_EQ(model.headPointerMode.get(), 2u);
}

TEST_F(HeadMouseViewControllerTest, TurningAnActionOnValidatesItsSwitch) {
    make();
    // No switch assigned: on without a check.
    model.headPointerPauseResumeEnabled = true;
    EXPECT_TRUE(BVHeadMousePauseResumeSwitchEnabled());

    // The recalibrate switch clashes with an alternate pointer action's.
    ASSERT_TRUE(BVAlternateMouseButtonsSetSwitches({headDeviceSwitch("alt", 0, 0, 3)}));
    // Both switches use button 3, and storing them succeeds all the same. The clash is looked for
    // when the action is turned on.
    ASSERT_TRUE(BVHeadMouseSetSwitches({headDeviceSwitch("head", 1, 1, 3)}));
    model.headPointerRecalibrateEnabled = true;
    // A refused action stays off in the preferences and in the model alike, and the reason is left
    // in validationError for the sheets to show.
    EXPECT_FALSE(BVHeadMouseRecalibrateSwitchEnabled());
    EXPECT_FALSE(model.headPointerRecalibrateEnabled.get());
    ASSERT_TRUE(model.validationError.get().has_value());
    EXPECT_EQ(model.validationError.get()->code, 2);
    EXPECT_FALSE(model.validationError.get()->localizedDescription.isEmpty());

    // Off is stored at once; while an assignment runs, nothing is.
    model.headPointerPauseResumeEnabled = false;
    EXPECT_FALSE(BVHeadMousePauseResumeSwitchEnabled());
    assign(0);
    model.headPointerPauseResumeEnabled = true;
    // The assignment started above is still open, so the change of the flag stays out of the
    // preferences.
    EXPECT_FALSE(BVHeadMousePauseResumeSwitchEnabled());
}

TEST_F(HeadMouseViewControllerTest, PhysicalSwitchReplacesAnExpressionOrUpdatesTheDeviceSwitchInPlace) {
    // Pause/resume starts with an expression and recalibrate with a device switch on button 5, so
    // the two ways of replacing a switch can be followed in one list.
    ASSERT_TRUE(BVHeadMouseSetSwitches({headExpressionSwitch("smile", 1, 0, 2), headDeviceSwitch("rc", 1, 1, 5)}));
    make();

    assign(0);
    EXPECT_EQ(controller->_sheetMode(), 1u);
    EXPECT_TRUE(model.selectedSwitchTypeIsFacialExpression());  // the action has an expression
    EXPECT_EQ(model.facialExpression.get(), 2u);
    model.setSelectedSwitchTypeIsFacialExpression(false);
    // No sheet is open in this test, so the controller's own view serves as the window of the
    // assignment.
    QWidget* sheetWindow = controller->view();
    model.setDeviceAssignmentWindow(sheetWindow);
    press(4);
    EXPECT_EQ(model.deviceAssignmentPhysicalSwitchView.get(), controller->deviceAssignmentWindowController()->pressSwitchInstructionView());
    EXPECT_FALSE(model.deviceAssignmentSheetVisible.get());
    EXPECT_FALSE(controller->_headMouseActionNumberBeingAssigned());
    QList<BVUserSwitch> stored = BVHeadMouseSwitches();
    ASSERT_EQ(stored.size(), 2);
    // The expression's entry is taken out and the new device switch is added at the end with a
    // uuid of its own. So "rc" moves up to index 0 and the list keeps its two entries.
    EXPECT_EQ(stored[0].uuid, "rc");
    EXPECT_TRUE(stored[1].isHID());
    EXPECT_EQ(stored[1].action, 0u);
    EXPECT_EQ(stored[1].actionType, 1u);
    EXPECT_FALSE(stored[1].uuid.isEmpty());
    EXPECT_EQ(stored[1].hidDictionary, headPointerMouseButton(4));
    EXPECT_EQ(model.headPointerPauseResumeSwitchLabel.get(), bvp_userFacingName(stored[1]));

    // The device switch of recalibrate keeps its identity and place.
    assign(1);
    press(6);
    stored = BVHeadMouseSwitches();
    ASSERT_EQ(stored.size(), 2);
    // Here just the button changes, from 5 to 6. A replaced entry would have a new uuid and stand
    // last, as the one for pause/resume does.
    EXPECT_EQ(stored[0].uuid, "rc");
    EXPECT_EQ(stored[0].hidDictionary, headPointerMouseButton(6));
}

TEST_F(HeadMouseViewControllerTest, ConflictingPressWarnsStoresNothingAndWaitsForAnother) {
    ASSERT_TRUE(BVAlternateMouseButtonsSetSwitches({headDeviceSwitch("alt", 0, 0, 3)}));
    make();
    assign(1);
    model.setSelectedSwitchTypeIsFacialExpression(false);
    postCount = 0;
    press(3);
    // Mode 4 is the warning. The sheet stays up and the assignment stays open, so that another
    // button can be tried.
    EXPECT_EQ(controller->_sheetMode(), 4u);
    ASSERT_TRUE(model.validationError.get().has_value());
    EXPECT_TRUE(model.deviceAssignmentSheetVisible.get());
    EXPECT_TRUE(BVHeadMouseSwitches().isEmpty());
    EXPECT_EQ(postCount, 0);

    // OK of the warning captures again.
    BVPDeviceAssignmentWindowController& window = *controller->deviceAssignmentWindowController();
    // Capturing is switched off by hand first, so the check after OK shows that OK itself turned
    // it on again.
    window.window()->enableCapture(false);
    controller->deviceAssignmentWindowControllerOK(window);
    EXPECT_TRUE(window.window()->isCapturingEvents());
    press(4);
    EXPECT_EQ(BVHeadMouseSwitches().size(), 1);
    EXPECT_FALSE(window.window()->isCapturingEvents());

    // Cancel ends an assignment and stores nothing.
    assign(0);
    controller->_deviceAssignmentCancel();
    EXPECT_FALSE(model.deviceAssignmentSheetVisible.get());
    EXPECT_FALSE(controller->_headMouseActionNumberBeingAssigned());
    // The one entry is the button 4 accepted above; the cancelled assignment added nothing to it.
    EXPECT_EQ(BVHeadMouseSwitches().size(), 1);
}

TEST_F(HeadMouseViewControllerTest, FacialExpressionIsStoredOnceAndNeverWhenNoneIsOffered) {
    SimulatedMotionTracker::shared().setSupportedExpressions({2, 3});
    ASSERT_TRUE(BVHeadMouseSetSwitches({headExpressionSwitch("old", 1, 0, 2)}));
    make();

    // The same expression again for the same action: one entry.
    assign(0);
    EXPECT_TRUE(model.facialExpressionAllowed.get());
    EXPECT_EQ(model.facialExpressionPickerEntries.get().size(), 2);
    // The action already has expression 2 and the assignment starts from it, so completing at once
    // stores the same choice again. The old entry must give way, or the list would hold two.
    controller->_facialExpressionSwitchAssignmentComplete();
    QList<BVUserSwitch> stored = BVHeadMouseSwitches();
    ASSERT_EQ(stored.size(), 1);
    EXPECT_EQ(stored[0].expression, 2u);
    EXPECT_EQ(stored[0].customName, BVMotionTracker::expressionName(2));
    EXPECT_FALSE(model.deviceAssignmentSheetVisible.get());

    // Both expressions are taken by enabled alternate pointer actions and
    // recalibrate is on: the choice is not offered, and completing it
    // anyway stores nothing.
    ASSERT_TRUE(BVAlternateMouseButtonsSetSwitches({headExpressionSwitch("a", 0, 0, 2), headExpressionSwitch("b", 0, 1, 3)}));
    BVHeadMouseRecalibrateSwitchSetEnabled(true);
    assign(1);
    EXPECT_FALSE(model.facialExpressionAllowed.get());
    // Sets the choice past the flag that disallows it, so the completion itself has to refuse.
    model.setSelectedSwitchTypeIsFacialExpression(true);
    postCount = 0;
    controller->_facialExpressionSwitchAssignmentComplete();
    EXPECT_EQ(BVHeadMouseSwitches(), stored);
    EXPECT_EQ(postCount, 0);
    EXPECT_FALSE(model.deviceAssignmentSheetVisible.get());
    EXPECT_FALSE(controller->_headMouseActionNumberBeingAssigned());
}

TEST_F(HeadMouseViewControllerTest, WithoutExpressionsOnlyADeviceSwitchCanBeChosen) {
    SimulatedMotionTracker::shared().setSupportedExpressions({});
    // The action already has an expression switch, yet that does not bring the choice back: with
    // no supported expressions it stays off.
    ASSERT_TRUE(BVHeadMouseSetSwitches({headExpressionSwitch("old", 1, 1, 2)}));
    make();
    assign(1);
    EXPECT_FALSE(model.facialExpressionAllowed.get());
    EXPECT_FALSE(controller->facialExpressionRadioButton()->isEnabled());
    EXPECT_TRUE(controller->physicalSwitchRadioButton()->isEnabled());
}

// A read stores the sensitivity's and tolerance's defaults where nothing is
// stored, and nothing else; revert removes again what was absent when the
// caching read took its cache.
TEST_F(HeadMouseViewControllerTest, AReadStoresOnlyTheNumbersInForceAndRevertRemovesWhatWasAbsent) {
    // Goes to the preferences directly and bypasses the getters, which would answer a default. An
    // invalid QVariant means that nothing is stored under the key.
    const auto storedNow = [this](const char* key) {
        return services().preferences().storedValue(QString::fromLatin1(BVPreferencesDomain), QString::fromLatin1(key));
    };
    const char* absentKeys[] = {BVHeadMouseModeKey, BVHeadMouseSwitchesKey, "headMousePauseResumeSwitchEnabled"};
    make();
    EXPECT_EQ(storedNow(BVHeadMouseSensitivityKey), QVariant(BVHeadMouseGetSensitivity()));
    EXPECT_EQ(storedNow(BVHeadMouseToleranceKey), QVariant(BVHeadMouseGetTolerance()));
    for (const char* key : absentKeys) EXPECT_FALSE(storedNow(key).isValid()) << key;

    changeEveryOption();
    // Shows that the change did reach the store, so the absence checked after the revert cannot
    // simply be left over from the start.
    ASSERT_TRUE(storedNow(BVHeadMouseSwitchesKey).isValid());
    controller->revert(nullptr);
    for (const char* key : absentKeys) EXPECT_FALSE(storedNow(key).isValid()) << key;
    // The read in make() had already stored these two, so they come back as numbers instead of
    // being removed like the absent keys.
    EXPECT_EQ(storedNow(BVHeadMouseSensitivityKey), QVariant(1.0));
    EXPECT_EQ(storedNow(BVHeadMouseToleranceKey), QVariant(0.25));
    EXPECT_EQ(model.headPointerSpeed.get(), 1.0);
    EXPECT_EQ(model.headPointerMode.get(), 1u);
}

TEST_F(HeadMouseViewControllerTest, RevertPutsBackWhatTheCachingReadSaw) {
    ASSERT_TRUE(BVHeadMouseSetSwitches({headDeviceSwitch("rc", 1, 1, 5)}));
    BVHeadMouseSetSensitivity(1.5);
    make();
    changeEveryOption();
    ASSERT_EQ(BVHeadMouseSwitches().size(), 2);

    controller->revert(nullptr);
    EXPECT_EQ(BVHeadMouseGetSensitivity(), 1.5);
    EXPECT_EQ(model.headPointerSpeed.get(), 1.5);
    // The tolerance was not seeded, so what comes back is the default 0.25 that the first read put
    // in force.
    EXPECT_EQ(BVHeadMouseGetTolerance(), 0.25);
    EXPECT_EQ(BVHeadMouseGetMode(), 1u);
    EXPECT_FALSE(BVHeadMousePauseResumeSwitchEnabled());
    // Compares whole switches, uuid included: the added pause/resume switch is gone and the old
    // one is untouched.
    EXPECT_EQ(BVHeadMouseSwitches(), QList<BVUserSwitch>{headDeviceSwitch("rc", 1, 1, 5)});

    // A read without caching keeps the cache; a controller never cached reverts nothing.
    model.headPointerSpeed = 3.0;
    controller->readPreferences(nullptr);
    // The value returns to 1.5 and not to the 3.0 that the plain read has just seen.
    controller->revert(nullptr);
    EXPECT_EQ(BVHeadMouseGetSensitivity(), 1.5);
    BVPHeadMouseViewController fresh(manager);
    fresh.set_model(&model);
    model.headPointerSpeed = 3.0;
    fresh.revert(nullptr);
    // fresh has the model but made no caching read, so its revert leaves the 3.0 in place.
    EXPECT_EQ(BVHeadMouseGetSensitivity(), 3.0);
}

// The classic options view's percent fields, driven as their widgets are, offscreen.
TEST_F(HeadMouseViewControllerTest, TypedPercentagesWithinRangeAreStoredAndReadsWaitForTheTyping) {
    BVHeadMouseSetSensitivity(1.5);
    BVHeadMouseSetMode(1);
    make();
    QLineEdit* field = controller->sensitivityTextField();
    EXPECT_EQ(field->text(), BVPHeadMouseViewController::percentText(1.5));
    // The expected text is built from QLocale, so the check does not depend on how the machine's
    // locale writes digits and the percent sign.
    EXPECT_EQ(BVPHeadMouseViewController::percentText(0.05), QLocale().toString(5) + QLocale().percent());

    // setText does not emit textEdited, which Qt keeps for edits by the user, so the signal is
    // sent by hand.
    auto type = [&](QLineEdit* target, const QString& text) {
        target->setText(text);
        Q_EMIT target->textEdited(text);
    };
    struct Case {
        const char* typed;
        double stored;
    };
    // The cases build on each other, and a refused text leaves the value before it. 250% stores
    // 2.5; 950% is above the limit of 900, -5 is below zero and "soon" is no number, so 2.5 stays.
    // 40 without a sign stores 0.4, which the empty text keeps, and "900 %" is just within the
    // limit.
    for (const Case& c : {Case{"250%", 2.5}, Case{"950%", 2.5}, Case{"-5", 2.5}, Case{"soon", 2.5}, Case{"40", 0.4},
                          Case{"", 0.4}, Case{"900 %", 9.0}}) {
        type(field, QString::fromUtf8(c.typed));
        EXPECT_DOUBLE_EQ(BVHeadMouseGetSensitivity(), c.stored) << c.typed;
        EXPECT_EQ(field->text(), QString::fromUtf8(c.typed)) << c.typed;  // what is typed stays
    }

    // While typing, a read does nothing; 0.1 s after the last accepted keystroke it reads again.
    type(field, "120");
    ASSERT_TRUE(controller->skipsUpdatingPreferences());
    BVHeadMouseSetSensitivity(3.0);
    controller->readPreferences(nullptr);
    EXPECT_EQ(field->text(), "120");
    // The first 60 ms pass without ending the wait, and typing 130 starts it anew. After another
    // 60 it has been 120 since the first keystroke but 60 since the last, so reads are still held
    // back; 50 more make 110, past the 100.
    scheduler().advance(60);
    type(field, "130");
    scheduler().advance(60);
    EXPECT_TRUE(controller->skipsUpdatingPreferences());  // the wait starts again with each keystroke
    scheduler().advance(50);
    EXPECT_FALSE(controller->skipsUpdatingPreferences());
    controller->readPreferences(nullptr);
    // Typing 130 stored 1.3 over the 3.0 set in between, so the read finds 1.3 and only adds the
    // percent sign.
    EXPECT_EQ(field->text(), BVPHeadMouseViewController::percentText(1.3));

    // Ending the edit reads again at once and shows the value as a percentage.
    type(field, "20");
    Q_EMIT field->editingFinished();
    EXPECT_FALSE(controller->skipsUpdatingPreferences());
    EXPECT_EQ(field->text(), BVPHeadMouseViewController::percentText(0.2));
    EXPECT_DOUBLE_EQ(model.headPointerSpeed.get(), 0.2);

    // The distance to the edge: at most 100 %.
    type(controller->toleranceTextField(), "100%");
    EXPECT_DOUBLE_EQ(BVHeadMouseGetTolerance(), 1.0);
    type(controller->toleranceTextField(), "101");
    EXPECT_DOUBLE_EQ(BVHeadMouseGetTolerance(), 1.0);
}

TEST_F(HeadMouseViewControllerTest, TheDistanceToTheEdgeCanChangeOnlyInTheFacingEdgeMode) {
    for (unsigned mode : {2u, 1u}) {
        BVSetting<qlonglong>{BVHeadMouseModeKey, BVPointerControlSettingsDomain, 0}.set(qlonglong(mode));
        // The first pass creates the controller with mode 2 already stored, so the controls start
        // disabled. The second reads mode 1 into the same controller, which must enable them
        // again.
        if (!controller) make();
        else controller->readPreferences(nullptr);
        const bool enabled = mode == 1;
        EXPECT_EQ(controller->toleranceStepper()->isEnabled(), enabled) << mode;
        EXPECT_EQ(controller->toleranceTextField()->isEnabled(), enabled) << mode;
        EXPECT_EQ(controller->toleranceFooter()->isEnabled(), enabled) << mode;
        EXPECT_TRUE(controller->sensitivityTextField()->isEnabled()) << mode;
    }
}
