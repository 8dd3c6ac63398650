/*
 * Tests the head-pointer options as the user reaches them, from the registered page through its
 * options sheet to the nested assignment and camera sheets. The page's model reports to a recorder
 * in place of the page controller, so a test can compare the exact messages sent, while the
 * head-pointer half is a second recorder or a real controller from the harness. Nested sheets are
 * found by asking the page for its top sheet and checked by the number open. The recorder only
 * notes a request to discard changes, so putting values back is not tested here.
 */
#include "Framework/BVPPanel.h"
#include "Framework/BVPUtilities.h"
#include "Pages/PointerControl/BVPPointerControlViewController.h"
#include "Pages/PointerControl/BVPCameraOptionsWindowController.h"
#include "Pages/PointerControl/BVPPointerControlViewVistra.h"
#include "Pages/PointerControl/CameraOptionsSheet.h"
#include "Pages/PointerControl/HeadPointerTestSupport.h"
#include "Pages/PointerControl/RecordingPointerDelegates.h"
#include "Platform/Simulated/ScriptedCameraList.h"
#include "Platform/MotionTracker.h"
#include "Platform/Support/BVHeadMouseExpressions.h"
#include "Platform/Support/BVPointerControlSettingsDomain.h"
#include "Platform/Support/BVPointerControlSwitches.h"
#include "Support/AccessibilityAudit.h"
#include "Support/PageFixture.h"

#include <QApplication>
#include <QComboBox>
#include <QRadioButton>
#include <gtest/gtest.h>
#include <memory>

using namespace Platform;

namespace {

// The page controller's half these sheets call, recorded; preparing the
// camera options hands the model the camera window's two views, as the
// page controller does.
class HeadOptionsRecorder : public RecordingPointerPageDelegate {
public:
    BVPPointerControlViewModel* model = nullptr;
    BVPCameraOptionsWindowController* cameraWindow = nullptr;
    // Notes the message first, so it counts even when no camera window is set. In that case the
    // model gets no views and the camera sheet shows its load errors.
    void headMouseConfigureCamera(QObject*) override {
        messages << "headMouseConfigureCamera";
        if (!model || !cameraWindow) return;
        model->cameraPickerContainerView = cameraWindow->cameraPickerContainerView();
        model->cameraPreviewContainerView = cameraWindow->cameraPreviewContainerView();
    }
    void dismissHeadPointerOptionsSheetDiscardingChanges() override {
        messages << "dismissHeadPointerOptionsSheetDiscardingChanges";
    }
    void dismissCameraOptionsSheetForHeadPointerDiscardingChanges() override {
        messages << "dismissCameraOptionsSheetForHeadPointerDiscardingChanges";
    }
};

class HeadPointerOptionsTest : public PageTest<> {
protected:
    void TearDown() override {
        // The manager's delegate is the camera window, so it is detached before that window is
        // destroyed at the end.
        manager.setDelegate(nullptr);
        // The page is taken down before the controller and the camera window, since its sheets may
        // still show widgets that these two provide.
        PageTest<>::TearDown();
        harness.controller.reset();
        cameraWindow.reset();
    }
    // The registered page, its model telling the recorder instead of the
    // page controller; what its showing sent is forgotten.
    Vistra::Inspector showPage() {
        // Puts the recorder in place before the page opens, so that the messages of its showing go
        // there and can be cleared below.
        model();
        Vistra::Inspector page = openRegisteredPage(BVPPanel::pointerControl);
        recorder.messages.clear();
        return page;
    }
    // The registered page's model, its page-controller half the recorder.
    BVPPointerControlViewModel& model() {
        BVPPointerControlViewModel& m = registeredOwner<BVPPointerControlViewController>().model();
        // Done once and not on each call: a test that sets the delegate to nullptr goes on calling
        // model(), which must not bring the recorder back.
        if (!_recording) {
            recorder.model = &m;
            m.setDelegate(&recorder);
            _recording = true;
        }
        return m;
    }
    // The options sheet, opened by the head-pointer row's info button.
    Vistra::Inspector openOptions() {
        Vistra::Inspector page = pageInspector();
        // EXPECT and not ASSERT, because a fatal assertion returns without a value and so cannot
        // stand in a function that returns an inspector.
        EXPECT_TRUE(page.rowWithText(QStringLiteral("Head Pointer Options")).press());
        settle();
        return page.sheet();
    }
    // The head pointer's camera window, as the page controller keeps it.
    void useCameraWindow() {
        cameraWindow = std::make_unique<BVPCameraOptionsWindowController>(nullptr, manager);
        // The window becomes the delegate before monitoring starts, so it is already there for
        // whatever the manager then reports.
        manager.setDelegate(cameraWindow.get());
        manager.startMonitoring();
        cameraWindow->window();
        cameraWindow->readPreferences(true);
        // From here on headMouseConfigureCamera hands this window's views to the model.
        recorder.cameraWindow = cameraWindow.get();
    }

    HeadOptionsRecorder recorder;
    RecordingHeadPointerDelegate headRecorder;
    HeadPointerHarness harness;
    // Declared ahead of cameraWindow, which is built on it and therefore has to be destroyed
    // first.
    BVMotionTrackingInputManager manager;
    std::unique_ptr<BVPCameraOptionsWindowController> cameraWindow;

private:
    bool _recording = false;
};

TEST_F(HeadPointerOptionsTest, HeadPointerRowFollowsTheCameraAndItsInfoButtonOpensTheOptions) {
    auto camera = ScriptedCameraList::shared().addSynthetic({QStringLiteral("cam-front"), QStringLiteral("Front Camera")}, {{1280, 720}});
    Vistra::Inspector page = showPage();
    // With a camera present the row is usable, and switching it on reaches the page controller as
    // headMouseEnable.
    ASSERT_TRUE(page.row("AX_HEAD_MOUSE").isShown());
    EXPECT_FALSE(page.row("AX_HEAD_MOUSE").isDisabled());
    EXPECT_TRUE(page.rowWithText(BVPLOCSTR("pointerControl.headPointer.desc")).isShown());
    ASSERT_TRUE(page.row("AX_HEAD_MOUSE").set(true));
    EXPECT_TRUE(recorder.messages.contains("headMouseEnable"));

    // No camera: disabled, and the description says why; the options still open.
    model().headPointerToggleAllowed = false;
    settle();
    EXPECT_TRUE(page.row("AX_HEAD_MOUSE").isDisabled());
    EXPECT_TRUE(page.rowWithText(BVPLOCSTR("pointerControl.headPointer.desc.noCamera")).isShown());
    EXPECT_FALSE(page.rowWithText(BVPLOCSTR("pointerControl.headPointer.desc")).exists());
    recorder.messages.clear();
    Vistra::Inspector sheet = openOptions();
    ASSERT_TRUE(sheet.isOpen());
    // Opening the options sends this one message, even though the row itself is disabled.
    EXPECT_EQ(recorder.messages, QStringList{"openHeadMouseOptions"});
    EXPECT_TRUE(model().headPointerOptionsSheetVisible.get());
    EXPECT_TRUE(sheet.row("AX_HEAD_MOUSE_MODE").isShown());
    EXPECT_TRUE(passesAccessibilityAudit(page.root().widget(), page));
}

TEST_F(HeadPointerOptionsTest, ControllerHearsOfTheRowAppearingOnALaterTurnAndOfItLeavingAtOnce) {
    model();
    openRegisteredPage(BVPPanel::pointerControl);
    EXPECT_EQ(recorder.messages, QStringList{"viewDidAppear"});
    recorder.messages.clear();
    // The message about leaving must be there without a settle(), whereas the one about appearing
    // waits for a later turn.
    pageWidget().hide();
    EXPECT_EQ(recorder.messages, QStringList{"viewDidDisappear"});
    pageWidget().show();
    EXPECT_FALSE(recorder.messages.contains("viewDidAppear"));
    settle();
    EXPECT_EQ(recorder.messages, QStringList({"viewDidDisappear", "viewDidAppear"}));

    // Without a page controller neither is sent, and nothing breaks.
    model().setDelegate(nullptr);
    pageWidget().hide();
    pageWidget().show();
    settle();
    // The two are left from before the delegate was removed; hiding and showing once more added
    // none.
    EXPECT_EQ(recorder.messages.size(), 2);
}

TEST_F(HeadPointerOptionsTest, RowsWriteTheModelAndTheDistanceFollowsTheMode) {
    model().headPointerDelegate = &headRecorder;
    // A programmatic update does not tell the delegate. Set directly, these values would put
    // messages of their own ahead of the ones checked further down.
    model().updateProgrammatically([&] {
        model().headPointerSpeed = 1.0;
        model().headPointerDistanceToEdge = 0.25;
        model().headPointerPauseResumeSwitchLabel = QStringLiteral("Mouse button 4");
    });
    showPage();
    Vistra::Inspector sheet = openOptions();
    ASSERT_TRUE(sheet.isOpen());
    EXPECT_EQ(sheet.row("AX_HEAD_MOUSE_MODE").options(),
              QStringList({BVPLOCSTR("pointerControl.headPointer.mode.facingEdge"),
                           BVPLOCSTR("pointerControl.headPointer.mode.headRelative")}));
    // The rows work in percent and the model in factors: 1.0 shows as 100 and 0.25 as 25, and in
    // the other direction 450 is written as 4.5.
    EXPECT_DOUBLE_EQ(sheet.row("AX_HEAD_MOUSE_SENSITIVITY").value().toDouble(), 100.0);
    EXPECT_DOUBLE_EQ(sheet.row("AX_HEAD_MOUSE_TOLERANCE").value().toDouble(), 25.0);
    EXPECT_TRUE(sheet.rowWithText(QStringLiteral("Mouse button 4")).isShown());

    ASSERT_TRUE(sheet.row("AX_HEAD_MOUSE_SENSITIVITY").set(450.0));
    EXPECT_DOUBLE_EQ(model().headPointerSpeed.get(), 4.5);
    ASSERT_TRUE(sheet.row("AX_HEAD_MOUSE_PAUSE_RESUME").set(true));
    EXPECT_TRUE(model().headPointerPauseResumeEnabled.get());
    ASSERT_TRUE(sheet.row("AX_HEAD_MOUSE_MODE").set(2u));
    settle();
    EXPECT_EQ(model().headPointerMode.get(), 2u);
    EXPECT_TRUE(sheet.row("AX_HEAD_MOUSE_TOLERANCE").isDisabled());
    EXPECT_FALSE(sheet.row("AX_HEAD_MOUSE_SENSITIVITY").isDisabled());
    // One message for each row that was set, in the order of the changes. They go to the
    // head-pointer delegate and not to the page controller.
    EXPECT_EQ(headRecorder.messages, QStringList({"headMouseChangeSensitivityStepper", "headMousePauseResumeEnable",
                                                  "headMouseChangeMode"}));
    // The row is off for 2 rather than on for 1 alone, so mode 0 leaves it usable too.
    for (unsigned mode : {1u, 0u}) {
        model().headPointerMode = mode;
        settle();
        EXPECT_FALSE(sheet.row("AX_HEAD_MOUSE_TOLERANCE").isDisabled()) << mode;
    }
    // None of it reached the page controller.
    EXPECT_EQ(recorder.messages, QStringList{"openHeadMouseOptions"});
}

TEST_F(HeadPointerOptionsTest, OkKeepsCancelAsksThePageControllerToPutBack) {
    showPage();
    Vistra::Inspector sheet = openOptions();
    ASSERT_TRUE(sheet.pressDefault());
    settle();
    EXPECT_FALSE(sheet.isOpen());
    EXPECT_FALSE(model().headPointerOptionsSheetVisible.get());
    // OK sends nothing further, since a changed option goes to the model at once and there is
    // nothing left to confirm.
    EXPECT_EQ(recorder.messages, QStringList{"openHeadMouseOptions"});

    sheet = openOptions();
    sheet.cancel();
    settle();
    EXPECT_FALSE(model().headPointerOptionsSheetVisible.get());
    // Cancel closes the sheet and leaves putting the old values back to the page controller, here
    // the recorder.
    EXPECT_EQ(recorder.messages.last(), QStringLiteral("dismissHeadPointerOptionsSheetDiscardingChanges"));

    // Without a page controller the sheet still opens and closes.
    model().setDelegate(nullptr);
    // With no delegate the sheet depends on the model's own flag alone, both to open and to close.
    sheet = openOptions();
    ASSERT_TRUE(sheet.isOpen());
    ASSERT_TRUE(sheet.row("AX_CANCEL").press());
    settle();
    EXPECT_FALSE(sheet.isOpen());
}

TEST_F(HeadPointerOptionsTest, AssignButtonsStartTheirActionsAssignmentInTheNestedSheet) {
    // A real controller this time, because the assignment's state is read from it below.
    harness.make(model());
    showPage();
    Vistra::Inspector sheet = openOptions();
    const QString title = BVPLOCSTR("pointerControl.headPointer.recalibrate");
    // The button is found by its full text, into which the action's title is inserted, so the two
    // assign buttons can be told apart.
    ASSERT_TRUE(sheet.rowWithText(BVPLOCSTR("pointerControl.headPointer.assignSwitch").arg(title)).press());
    settle();
    EXPECT_EQ(harness.controller->_sheetMode(), 2u);
    EXPECT_EQ(harness.controller->_headMouseActionNumberBeingAssigned(), std::optional<unsigned>(1));
    Vistra::Inspector assignment = pageInspector().sheet();  // the top one
    // The options sheet and the assignment sheet on top of it.
    ASSERT_EQ(pageInspector().openSheetCount(), 2);
    EXPECT_TRUE(assignment.rowWithText(BVPLOCSTR("pointerControl.deviceAssign.header.recalibrate")).isShown());
    assignment.cancel();
    settle();
    EXPECT_FALSE(model().deviceAssignmentSheetVisible.get());
    // Cancelling ends the nested sheet and its assignment but leaves the options open beneath.
    EXPECT_TRUE(sheet.isOpen());
    EXPECT_FALSE(harness.controller->_headMouseActionNumberBeingAssigned());

    // Without a head-pointer controller the assignment sheet still shows.
    model().headPointerDelegate = nullptr;
    const QString pauseTitle = BVPLOCSTR("pointerControl.headPointer.pauseResume");
    ASSERT_TRUE(sheet.rowWithText(BVPLOCSTR("pointerControl.headPointer.assignSwitch").arg(pauseTitle)).press());
    settle();
    EXPECT_EQ(pageInspector().openSheetCount(), 2);
}

TEST_F(HeadPointerOptionsTest, AClashingSwitchTurnedOnIsReportedInTheAlertWhichOkClears) {
    // Both switches use button 3. They can be stored side by side, and the clash shows when
    // recalibrate is turned on.
    ASSERT_TRUE(BVAlternateMouseButtonsSetSwitches({headDeviceSwitch("alt", 0, 0, 3)}));
    ASSERT_TRUE(BVHeadMouseSetSwitches({headDeviceSwitch("head", 1, 1, 3)}));
    harness.make(model());
    showPage();
    Vistra::Inspector sheet = openOptions();
    EXPECT_FALSE(sheet.alert().isOpen());
    ASSERT_TRUE(sheet.row("AX_HEAD_MOUSE_RECALIBRATE").set(true));
    settle();
    ASSERT_TRUE(model().validationError.get().has_value());
    // The row accepted the change, but the controller refused it and set the model back, and the
    // row follows the model.
    EXPECT_FALSE(sheet.row("AX_HEAD_MOUSE_RECALIBRATE").isOn());
    ASSERT_TRUE(sheet.alert().isOpen());
    EXPECT_EQ(sheet.alert().title(), model().validationError.get()->localizedDescription);
    ASSERT_TRUE(sheet.alert().press(BVPLOCSTR("global.button.ok")));
    settle();
    // Closing the alert also clears the error in the model; left there, it would bring the alert
    // up again.
    EXPECT_FALSE(model().validationError.get().has_value());
    EXPECT_FALSE(sheet.alert().isOpen());
    EXPECT_TRUE(sheet.isOpen());

    // None while the assignment sheet is up; an error without a description
    // reads as the general one.
    model().deviceAssignmentSheetVisible = true;
    // Set while the assignment sheet is up, which has its own place for the warning, so the alert
    // has to wait.
    model().validationError = BVPPointerControlError{BVPUserSwitchErrorDomain, 0, QString()};
    settle();
    EXPECT_EQ(pageInspector().openSheetCount(), 2);
    EXPECT_FALSE(pageInspector().alert().isOpen());
    model().deviceAssignmentSheetVisible = false;  // an assignment that ended on its own
    settle();
    // Lowering the flag is enough to bring the waiting error out as an alert. Its description is
    // empty, so the general text becomes the title.
    ASSERT_TRUE(sheet.alert().isOpen());
    EXPECT_EQ(sheet.alert().title(), BVPLOCSTR("pointerControl.validationError"));
}

// The tracking modes show whole beside their title, each with its
// explanation under it.
TEST_F(HeadPointerOptionsTest, TheTrackingModesShowWholeBesideTheirTitle) {
    showPage();
    Vistra::Inspector sheet = openOptions();
    const QList<QRadioButton*> radios = sheet.window()->findChildren<QRadioButton*>();
    // The two tracking modes are the only radio buttons in this sheet, which is what lets the
    // search go without names.
    ASSERT_EQ(radios.size(), 2);
    for (QRadioButton* radio : radios) {
        EXPECT_TRUE(radio->isVisible()) << radio->text().toStdString();
        // A button narrower than its size hint would cut its text, so the width is compared with
        // the hint and not with a fixed number.
        EXPECT_GE(radio->width(), radio->sizeHint().width()) << radio->text().toStdString();
    }
}

TEST_F(HeadPointerOptionsTest, CameraButtonPreparesTheCameraAndOpensItsOptions) {
    auto camera = ScriptedCameraList::shared().addSynthetic({QStringLiteral("cam-front"), QStringLiteral("Front Camera")}, {{1280, 720}});
    // The camera window must exist before the camera button is pressed, because that press is what
    // hands its views to the model.
    useCameraWindow();
    showPage();
    Vistra::Inspector sheet = openOptions();
    model().cameraOptionsButtonAllowed = false;  // the button follows its flag
    settle();
    EXPECT_TRUE(sheet.row("AX_HEAD_MOUSE_BUTTON").isDisabled());
    model().cameraOptionsButtonAllowed = true;
    settle();
    EXPECT_TRUE(passesAccessibilityAudit(sheet.window(), sheet));
    ASSERT_TRUE(sheet.row("AX_HEAD_MOUSE_BUTTON").press());
    settle();
    EXPECT_EQ(recorder.messages, QStringList({"openHeadMouseOptions", "headMouseConfigureCamera"}));
    EXPECT_TRUE(model().cameraOptionsSheetVisible.get());
    // Opening the camera options also fills the expression list, with one entry for each supported
    // expression.
    EXPECT_EQ(model().expressionSensitivityList.get().size(),
              BVPCameraOptionsWindowController::supportedExpressions().size());
    Vistra::Inspector cameraSheet = pageInspector().sheet();  // the top one
    ASSERT_EQ(pageInspector().openSheetCount(), 2);
    QWidget* picker = cameraWindow->cameraPickerContainerView();
    ASSERT_TRUE(picker);
    // The sheet shows the camera window's own widget and not a copy, so the picker must now report
    // the sheet's window as its own.
    EXPECT_EQ(picker->window(), cameraSheet.window());
    EXPECT_TRUE(picker->isVisible());
    EXPECT_TRUE(qobject_cast<QComboBox*>(picker)->hasFrame());
    EXPECT_TRUE(cameraWindow->cameraPreviewViewController()->isVisible());
    // The preview captures while the sheet shows it and has to stop when the sheet closes, or the
    // camera would stay in use.
    EXPECT_TRUE(cameraWindow->cameraPreviewViewController()->isCapturing());
    EXPECT_TRUE(passesAccessibilityAudit(cameraSheet.window(), cameraSheet));

    // Leaving the camera options hands the views back; the camera stops.
    ASSERT_TRUE(cameraSheet.pressDefault());
    settle();
    EXPECT_FALSE(model().cameraOptionsSheetVisible.get());
    EXPECT_EQ(pageInspector().openSheetCount(), 1);
    EXPECT_FALSE(cameraWindow->cameraPreviewViewController()->isCapturing());
    // Still the two messages from opening: leaving with the default button asks for nothing to be
    // discarded.
    EXPECT_EQ(recorder.messages.size(), 2);
}

TEST_F(HeadPointerOptionsTest, TheCameraOptionsCarryTheirOwnTitleHoweverTheyOpen) {
    showPage();
    // The inspector is not needed; the options just have to be up, since the camera sheet opens on
    // top of them.
    openOptions();
    model().cameraOptionsSheetVisible = true;  // as a reveal opens them: no button pressed
    settle();
    ASSERT_EQ(pageInspector().openSheetCount(), 2);
    EXPECT_EQ(pageInspector().sheet().window()->windowTitle(), BVPLOCSTR("pointerControl.cameraOptions.title"));
}

TEST_F(HeadPointerOptionsTest, ExpressionRowsStoreTheirSensitivityAndCancelAsksForTheOldOnes) {
    // No camera window: the load errors stand in for its views.
    model().cameraOptionsButtonAllowed = true;
    showPage();
    Vistra::Inspector sheet = openOptions();
    ASSERT_TRUE(sheet.row("AX_HEAD_MOUSE_BUTTON").press());
    settle();
    Vistra::Inspector cameraSheet = pageInspector().sheet();  // the top one
    ASSERT_EQ(pageInspector().openSheetCount(), 2);
    EXPECT_TRUE(cameraSheet.rowWithText(BVPLOCSTR("pointerControl.cameraOptions.loadErrorPicker")).isShown());
    EXPECT_TRUE(cameraSheet.rowWithText(BVPLOCSTR("pointerControl.cameraOptions.loadErrorPreview")).isShown());

    // Built from the same ascending list that the rows use, so a wrong order fails the comparison
    // as surely as a missing name.
    QStringList sensitivityNames;
    for (const QVariant& code : BVPCameraOptionsWindowController::supportedExpressionSensitivitiesAscending())
        sensitivityNames << BVMotionTracker::sensitivityName(code.toUInt());
    const auto& entries = model().expressionSensitivityList.get();
    ASSERT_FALSE(entries.isEmpty());
    for (const auto& entry : entries) {
        const QString title = entry->expressionTitle.get();
        const Vistra::Row row = cameraSheet.row(CameraOptionsSheet::expressionRowIdentifier(title));
        ASSERT_TRUE(row.isShown()) << title.toStdString();
        EXPECT_EQ(row.text(), title);
        EXPECT_EQ(row.options(), sensitivityNames);
        // With nothing stored, a row still has to show the sensitivity in force for its
        // expression.
        EXPECT_EQ(row.value().toUInt(),
                  BVPCameraOptionsWindowController::sensitivityForFacialExpression(entry->expression.get()));
    }
    EXPECT_FALSE(BVHeadMouseExpressionConfiguration());  // listing stored nothing
    const auto& first = entries.front();
    // The list ascends, so its last entry is the strongest.
    const unsigned strongest =
        BVPCameraOptionsWindowController::supportedExpressionSensitivitiesAscending().last().toUInt();
    const QString firstRow = CameraOptionsSheet::expressionRowIdentifier(first->expressionTitle.get());
    ASSERT_TRUE(cameraSheet.row(firstRow).set(strongest));
    settle();
    EXPECT_EQ(BVPCameraOptionsWindowController::sensitivityForFacialExpression(first->expression.get()), strongest);
    // The choice is stored as soon as the row changes, without waiting for OK, which is why Cancel
    // has something to put back.
    ASSERT_TRUE(BVHeadMouseExpressionConfiguration());
    EXPECT_TRUE(passesAccessibilityAudit(cameraSheet.window(), cameraSheet));

    cameraSheet.cancel();
    settle();
    EXPECT_EQ(pageInspector().openSheetCount(), 1);
    EXPECT_FALSE(model().cameraOptionsSheetVisible.get());
    // The last message is the request to discard. The recorder does not act on it, so the test
    // ends with the request and not with the old sensitivities.
    EXPECT_EQ(recorder.messages, QStringList({"openHeadMouseOptions", "headMouseConfigureCamera",
                                              "dismissCameraOptionsSheetForHeadPointerDiscardingChanges"}));
}

// Each space becomes one underscore and runs are not merged, so the two spaces in "raise
// eyebrows" give two underscores. An empty title leaves the bare prefix.
TEST(CameraOptionsSheetIdentifiers, TitleUpperCasedWithUnderscoresForSpaces) {
    const std::pair<const char*, const char*> cases[] = {{"mouth open", "AX_EXPRESSION_LIST_MOUTH_OPEN"},
                                                         {"Smile", "AX_EXPRESSION_LIST_SMILE"},
                                                         {"raise  eyebrows", "AX_EXPRESSION_LIST_RAISE__EYEBROWS"},
                                                         {"", "AX_EXPRESSION_LIST_"}};
    for (const auto& [title, identifier] : cases)
        EXPECT_EQ(CameraOptionsSheet::expressionRowIdentifier(QString::fromUtf8(title)), QString::fromUtf8(identifier));
}

TEST_F(HeadPointerOptionsTest, RevealingAHeadPointerKeyOpensTheOptionsAtItsRow) {
    showPage();
    for (const char* key : {"ax_head_mouse_tolerance", "ax_head_mouse_sensitivity", "ax_head_mouse_button"}) {
        SCOPED_TRACE(key);
        // Cancelling in the pass before left a dismiss message behind, which would spoil the exact
        // comparison below.
        recorder.messages.clear();
        reveal(QString::fromLatin1(key));
        Vistra::Inspector sheet = pageInspector().sheet();
        ASSERT_TRUE(sheet.isOpen());
        // The key to reveal is the row's identifier in lower case, so upper-casing it finds the
        // row.
        EXPECT_TRUE(sheet.row(QString::fromLatin1(key).toUpper()).isShown());
        EXPECT_EQ(recorder.messages, QStringList{"openHeadMouseOptions"});
        // Sheet and navigation are both reset, so the next key again has to open the options by
        // itself instead of finding them open.
        sheet.cancel();
        settle();
        resetNavigation();
        settle();
    }
}

} // namespace
