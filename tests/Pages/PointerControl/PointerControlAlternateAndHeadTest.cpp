/*
 * Drives the pointer-control page controller against simulated services, a scripted camera list
 * and a scripted input event, then checks both the stored settings and what the view model shows.
 * A test usually stores its settings, builds the page with the fixture's make(), and acts through
 * model properties, the model's page delegate or the classic widgets. An assignment to a model
 * property runs through the controller to the settings, and a change to the settings comes back to
 * the model through a preference read. Order matters: what is stored before make() is what the
 * page starts from, and child controllers are null until a request has created them.
 */
#include "Framework/BVPSecureFileAuthenticationManager.h"
#include "Framework/BVPUtilities.h"
#include "Pages/PointerControl/BVPAlternateMouseButtonsClassicView.h"
#include "Pages/PointerControl/BVPAlternateMouseButtonsViewController.h"
#include "Pages/PointerControl/BVPCameraOptionsWindowController.h"
#include "Pages/PointerControl/BVPCameraPickerViewController.h"
#include "Pages/PointerControl/BVPHeadMouseViewController.h"
#include "Pages/PointerControl/BVPPointerControlClassicView.h"
#include "Pages/PointerControl/BVPPointerControlViewController.h"
#include "Pages/PointerControl/HeadPointerTestSupport.h"
#include "Platform/Simulated/ScriptedCameraList.h"
#include "Platform/Simulated/ScriptedCurrentInputEvent.h"
#include "Platform/MotionTracker.h"
#include "Platform/Simulated/SimulatedAuthorizer.h"
#include "Platform/Simulated/SimulatedPrivilegedWriter.h"
#include "Platform/Support/BVHeadMouseExpressions.h"
#include "Platform/Support/BVPointerControlSettingsDomain.h"
#include "Platform/Support/BVPointerControlSwitches.h"
#include "Support/AccessibilityAudit.h"
#include "Support/ClassicAlerts.h"
#include "Support/KeyInput.h"
#include "Support/PageTestSupport.h"
#include "Support/SecureTap.h"
#include "Support/TestServices.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <gtest/gtest.h>
#include <memory>
#include <optional>

// The pointer-control controller's alternate pointer actions (the secure-tap
// permission, the question before turning them off, sounds and visuals), the
// head pointer with its camera, and the children it makes on demand.

// Marks an event as coming from the window system, as the test library does.
class QSpontaneKeyEvent {
public:
    // QEvent keeps setSpontaneous() private and grants access to a friend of exactly this name, so
    // the class must keep its name and stay outside any namespace.
    static void setSpontaneous(QEvent* event) { event->setSpontaneous(); }
};

namespace {

using Platform::InputEventSource;

// The id is what removal and the ordered preference go by, while the name is what the camera
// pickers list.
const Platform::MotionTrackingInput kAltHeadCamera{QStringLiteral("cam-1"), QStringLiteral("Desk Camera")};

// Holds the page as a pointer rather than a value so that a test can store settings, grant the
// permission or script an event before the controller exists and reads them.
class PointerAltHeadTest : public ServicesTest {
protected:
    void TearDown() override {
        // The page is destroyed while the base fixture has not yet torn down. Left to the member's
        // own destructor, it would outlive TearDown() and go only with the fixture object.
        controller.reset();
        ServicesTest::TearDown();
    }
    // Builds the page at the moment of the call, so settings stored earlier are part of its first
    // read. A second call would replace the page and leave references to the first one dangling.
    BVPPointerControlViewController& make() {
        controller = std::make_unique<BVPPointerControlViewController>();
        return *controller;
    }
    // Dereferences the controller, so make() must have run first.
    BVPPointerControlViewModel& model() { return controller->model(); }
    // The downcast is unchecked: it holds only as long as the test services install the simulated
    // authorizer. The same goes for the writer below.
    Platform::SimulatedAuthorizer& authorizer() {
        return static_cast<Platform::SimulatedAuthorizer&>(services().authorizer());
    }
    Platform::SimulatedPrivilegedWriter& writer() {
        return static_cast<Platform::SimulatedPrivilegedWriter&>(services().privilegedWriter());
    }
    // This is the shared list and not one owned by the fixture, so a camera added here is seen by
    // the manager the page makes for itself.
    Platform::ScriptedCameraList& cameras() {
        return Platform::ScriptedCameraList::shared();
    }
    void finishAuthorisation() { finishSecureTapAuthorisation(controller->secureFileAuthenticationManager()); }
    void grantSecureTap() {
        // The leading :: picks the free function; without it the method would call itself. A
        // failed ASSERT here leaves only this helper, and the test that called it goes on.
        ASSERT_TRUE(::grantSecureTap());
        // Forgets the rights asked for while granting, so that a later look at requestedRights
        // counts only what the test itself caused.
        authorizer().requestedRights.clear();
    }
    // An empty optional stands for no current event, which differs from an event whose two fields
    // are zero.
    void scriptEvent(std::optional<InputEventSource> event) { Platform::ScriptedCurrentInputEvent::shared().script(event); }

    // Null until make() is called.
    std::unique_ptr<BVPPointerControlViewController> controller;
};

} // namespace

TEST_F(PointerAltHeadTest, WithTheSecureTapPermissionTurningOnWritesAtOnce) {
    grantSecureTap();
    make();
    model().altPointerActionsToggle = true;
    EXPECT_TRUE(BVAlternateMouseButtonsEnabled());
    // An empty list shows that the permission already held was enough and no authorisation was
    // requested.
    EXPECT_TRUE(authorizer().requestedRights.isEmpty());
    EXPECT_TRUE(model().altPointerActionsToggle.get());
    EXPECT_TRUE(model().altPointerActionsToggleAllowed.get());
}

// Each row scripts one answer of the authorizer and follows the toggle from the request to its
// final state. Only Granted turns the actions on; Refused, NoAgent and NoService explain
// themselves with an alert, while Cancelled stays silent.
TEST_F(PointerAltHeadTest, WithoutThePermissionOneAuthorisationDecides) {
    using Result = Platform::Authorizer::Result;
    struct Case {
        Result answer;
        bool turnedOn;
        bool told;  // an alert says why it stayed off
    };
    for (const Case& c : {Case{Result::Granted, true, false}, Case{Result::Refused, false, true},
                          Case{Result::Cancelled, false, false}, Case{Result::NoAgent, false, true},
                          Case{Result::NoService, false, true}}) {
        SCOPED_TRACE(int(c.answer));
        // Every case gets its own services. Otherwise the permission written in the Granted case
        // would still be there for the next ones, and they would turn on without asking.
        ScopedTestServices fresh;
        auto& auth = static_cast<Platform::SimulatedAuthorizer&>(fresh.services().authorizer());
        // Holds the privileged write back for 1000 ms of scheduler time, so that the state between
        // the granted right and the finished write can be examined.
        static_cast<Platform::SimulatedPrivilegedWriter&>(fresh.services().privilegedWriter()).delayMs = 1000;
        // A missing service is scripted through availability and not through the answer. No right
        // is requested then, which is why the expected list below is empty for that case.
        auth.available = c.answer != Result::NoService;
        auth.answer = c.answer;
        BVPPointerControlViewController page;
        BVPPointerControlViewModel& m = page.model();

        m.altPointerActionsToggle = true;
        // Delivers the authorizer's answer, yet the delayed write is still pending afterwards, as
        // the isAuthorizing() check for the granted case requires.
        fresh.scheduler().runUntilIdle();
        EXPECT_EQ(auth.requestedRights,
                  c.answer == Result::NoService ? QStringList() : QStringList{"system.preferences.accessibility"});
        if (c.turnedOn) {
            // While the flag file is on its way the toggle shows off and is locked.
            ASSERT_TRUE(page.secureFileAuthenticationManager().isAuthorizing());
            EXPECT_FALSE(m.altPointerActionsToggle.get());
            EXPECT_FALSE(m.altPointerActionsToggleAllowed.get());
            m.altPointerActionsToggle = true;  // a second request asks nothing more
            EXPECT_EQ(auth.requestedRights.size(), 1);
        }
        // Moves time on one poll interval at a time until the authorisation ends. The limit of 40
        // steps makes a write that never completes fail the checks below instead of hanging the
        // test. Cases that are no longer authorizing skip the loop.
        for (int i = 0; i < 40 && page.secureFileAuthenticationManager().isAuthorizing(); ++i)
            fresh.scheduler().advance(BVPSecureFileAuthenticationManager::kPollIntervalMs);
        fresh.scheduler().runUntilIdle();

        EXPECT_EQ(BVAlternateMouseButtonsEnabled(), c.turnedOn);
        EXPECT_EQ(m.altPointerActionsToggle.get(), c.turnedOn);
        // Whatever the outcome, the toggle must be unlocked again, so that the user can try once
        // more.
        EXPECT_TRUE(m.altPointerActionsToggleAllowed.get());
        EXPECT_EQ(shownAlertText(page.shownAlert()),
                  c.told ? "“Alternate Pointer Actions” could not be turned on." : QString());
        // The result is left unchecked because the Granted and Cancelled cases have no alert to
        // click.
        clickAlertButton(page.shownAlert(), "OK");
    }
}

// The decision is a static function of the current event, so no page is made. It asks when there
// is no event, or when the event bears the assistive-technology stamp and does not name this
// process as its source.
TEST_F(PointerAltHeadTest, TheTurnOffQuestionFollowsWhereTheEventCameFrom) {
    const std::int64_t synthetic = Platform::kAssistiveTechnologySyntheticEventUserData;
    const std::int64_t self = Platform::CurrentInputEvent::thisProcessId();
    struct Case {
        const char* what;
        std::optional<InputEventSource> event;
        bool asks;
    };
    // InputEventSource holds the stamp first and the process id second. If this process were 4000,
    // the stamp with 4001 asks and the stamp with 4000 does not; process 0 is not 4000 either, so
    // it asks as well. With the stamp plus one, the process no longer matters and nothing is
    // asked.
    for (const Case& c : {Case{"no event (an accessibility action)", std::nullopt, true},
                          Case{"a real mouse click", InputEventSource{0, 0}, false},
                          Case{"synthesised in another process", InputEventSource{synthetic, self + 1}, true},
                          Case{"synthesised, process not named", InputEventSource{synthetic, 0}, true},
                          Case{"synthesised by this process", InputEventSource{synthetic, self}, false},
                          Case{"another synthesiser's stamp", InputEventSource{synthetic + 1, self + 1}, false}}) {
        scriptEvent(c.event);
        EXPECT_EQ(BVPPointerControlViewController::_shouldWarnForDisableAlternateMouseButtons(), c.asks) << c.what;
    }
}

TEST_F(PointerAltHeadTest, TurningOffAsksOnlyForSynthesisedClicksAndCancelLeavesThemOn) {
    grantSecureTap();
    // Stored before make(), so the page's first read finds the actions on and there is something
    // to turn off.
    BVAlternateMouseButtonsSetEnabled(true);
    make();
    ASSERT_TRUE(model().altPointerActionsToggle.get());

    // A synthesised click: the question; Cancel puts the toggle back on.
    scriptEvent(InputEventSource{Platform::kAssistiveTechnologySyntheticEventUserData, 0});
    model().altPointerActionsToggle = false;
    QMessageBox* box = visibleClassicAlert();
    ASSERT_TRUE(box);
    EXPECT_EQ(shownAlertText(box), BVPLOCSTR("alternateMouseButtons.disableConfirm.message"));
    // The setting must not change while the question is still open; only the answer decides.
    EXPECT_TRUE(BVAlternateMouseButtonsEnabled());
    ASSERT_TRUE(clickAlertButton(box, BVPLOCSTR("global.button.cancel")));
    // Lets the work queued by the answer run before the setting and the toggle are looked at.
    settle();
    EXPECT_TRUE(BVAlternateMouseButtonsEnabled());
    EXPECT_TRUE(model().altPointerActionsToggle.get());

    // OK turns them off.
    model().altPointerActionsToggle = false;
    // The synthesised event scripted above is still in force, so the second attempt brings the
    // question up again.
    ASSERT_TRUE(clickAlertButton(visibleClassicAlert(), BVPLOCSTR("global.button.ok")));
    settle();
    EXPECT_FALSE(BVAlternateMouseButtonsEnabled());
    EXPECT_FALSE(model().altPointerActionsToggle.get());

    // A real click turns them off without asking.
    BVAlternateMouseButtonsSetEnabled(true);
    ASSERT_TRUE(model().altPointerActionsToggle.get());  // re-read on the change
    // An event is present but has no stamp, which counts as a real click. Scripting an empty
    // optional here would bring up the question.
    scriptEvent(InputEventSource{0, 0});
    model().altPointerActionsToggle = false;
    EXPECT_FALSE(visibleClassicAlert());
    EXPECT_FALSE(BVAlternateMouseButtonsEnabled());
}

// Uses the real event tracking and not the scripted event, hence a plain test with its own
// services instead of the fixture.
TEST(PointerCurrentInputEvent, OnlyWhileAWindowSystemEventIsHandled) {
    ScopedTestServices env;
    Platform::CurrentInputEvent::current();  // starts following, as the page controller does when made
    QPushButton button(QStringLiteral("Turn off"));
    // The outer optional tells whether the clicked handler ran at all, the inner one whether there
    // was a current event when it did. A single optional could not tell a missing click from a
    // click without an event.
    std::optional<std::optional<InputEventSource>> seen;
    QObject::connect(&button, &QPushButton::clicked, [&] { seen = Platform::CurrentInputEvent::current().event(); });
    button.show();

    auto send = [&](QEvent::Type type) {
        const QPointF at(5, 5);
        // The buttons argument gives the state after the event: the left button is down after a
        // press, and none is down after a release.
        QMouseEvent event(type, at, button.mapToGlobal(at), Qt::LeftButton,
                          type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
        QSpontaneKeyEvent::setSpontaneous(&event);
        // Calls notify() directly because QCoreApplication::sendEvent() clears the spontaneous
        // mark, and the event would then no longer pass for one from the window system.
        QApplication::instance()->notify(&button, &event);
    };
    send(QEvent::MouseButtonPress);
    send(QEvent::MouseButtonRelease);
    ASSERT_TRUE(seen);
    // The comparison holds only if the inner optional has a value and that value is all zeros, so
    // an absent event would fail here.
    EXPECT_EQ(*seen, InputEventSource{});  // the window system's: no stamp
    QCoreApplication::processEvents();
    EXPECT_FALSE(Platform::CurrentInputEvent::current().event());  // over at the loop's next turn

    // A press without an event (what an accessibility action does).
    seen.reset();
    button.click();
    ASSERT_TRUE(seen);
    // The handler ran, as the line above established, but the inner optional is empty: a
    // programmatic click() is handled outside any window-system event.
    EXPECT_FALSE(*seen);
}

TEST_F(PointerAltHeadTest, SoundsAndVisualsAreWrittenFromTheModel) {
    make();
    model().altPointerActionsEnableSoundsToggle = false;
    model().altPointerActionsEnableVisualsToggle = false;
    EXPECT_FALSE(BVAlternateMouseButtonsGetPlaySound());
    EXPECT_FALSE(BVAlternateMouseButtonsGetShowVisualFeedback());
    // Turns only the sounds back on. The visuals staying off shows that each toggle writes its own
    // setting and not both.
    model().altPointerActionsEnableSoundsToggle = true;
    EXPECT_TRUE(BVAlternateMouseButtonsGetPlaySound());
    EXPECT_FALSE(BVAlternateMouseButtonsGetShowVisualFeedback());
}

TEST_F(PointerAltHeadTest, TheHeadPointerTogglesOnlyWithACameraAndFollowsItWithoutAReread) {
    // The stored setting is on but there is no camera yet. The model must show the toggle off and
    // locked without writing that back, or plugging a camera in could not bring the user's choice
    // back.
    BVHeadMouseSetEnabled(true);
    make();
    EXPECT_FALSE(model().headPointerToggle.get());
    EXPECT_FALSE(model().headPointerToggleAllowed.get());
    EXPECT_FALSE(model().cameraOptionsButtonAllowed.get());
    EXPECT_TRUE(BVHeadMouseIsEnabled());  // the stored setting is left alone

    // Monitoring of the camera list runs only between viewDidAppear() and viewDidDisappear().
    controller->viewDidAppear();
    EXPECT_TRUE(controller->motionTrackingInputManager().isMonitoring());
    // Remembered to show that the added camera reaches the model through monitoring: the count of
    // preference reads must be the same afterwards.
    const int reads = controller->preferenceReads();
    cameras().add(kAltHeadCamera);
    settle();
    EXPECT_TRUE(model().headPointerToggle.get());
    EXPECT_TRUE(model().headPointerToggleAllowed.get());
    EXPECT_TRUE(model().cameraOptionsButtonAllowed.get());
    EXPECT_EQ(controller->preferenceReads(), reads);

    model().headPointerToggle = false;
    EXPECT_FALSE(BVHeadMouseIsEnabled());
    EXPECT_FALSE(model().headPointerToggle.get());
    model().headPointerToggle = true;
    EXPECT_TRUE(BVHeadMouseIsEnabled());

    controller->viewDidDisappear();
    EXPECT_FALSE(controller->motionTrackingInputManager().isMonitoring());
    cameras().remove(kAltHeadCamera.uniqueId);
    settle();
    EXPECT_TRUE(model().headPointerToggle.get());  // not followed while the row is hidden
    // An explicit read looks at the camera list even while it is not monitored, so the model
    // catches up with the removal here.
    controller->readPreferences(nullptr);
    EXPECT_FALSE(model().headPointerToggle.get());
    EXPECT_FALSE(model().headPointerToggleAllowed.get());
}

TEST_F(PointerAltHeadTest, EveryReadSetsTheStoredInputConfigurationOrTheDefault) {
    make();
    // With nothing stored, the page's first read hands the manager the default configuration.
    EXPECT_EQ(controller->motionTrackingInputManager().configuration(), BVHeadMouseDefaultInputConfiguration());
    Platform::BVMotionTrackingInputConfiguration preferred = BVHeadMouseDefaultInputConfiguration();
    preferred.orderedInputPreference = {QStringLiteral("cam-2")};
    BVHeadMouseSetInputConfiguration(preferred);  // its notification re-reads
    EXPECT_EQ(controller->motionTrackingInputManager().configuration(), preferred);

    // The preferred cam-2 is added second on purpose. A manager that ignored the preference and
    // took the first camera would give cam-1.
    cameras().add(kAltHeadCamera);
    cameras().add({QStringLiteral("cam-2"), QStringLiteral("Screen Camera")});
    controller->readPreferences(nullptr);
    EXPECT_EQ(controller->motionTrackingInputManager().inputToUse()->uniqueId, "cam-2");
}

TEST_F(PointerAltHeadTest, ChildrenAreMadeOnceAndReadWithThePage) {
    // A lambda called on the spot builds the switch, so that it can be passed inside the braced
    // list.
    ASSERT_TRUE(BVAlternateMouseButtonsSetSwitches({[] {
        BVUserSwitch s;
        s.kind = BVUserSwitch::Kind::expression;
        s.uuid = QStringLiteral("smile");
        s.action = 1;
        s.expression = 2;
        return s;
    }()}));
    BVHeadMouseSetSensitivity(4.0);
    make();
    EXPECT_FALSE(controller->alternateMouseButtonsViewController());
    EXPECT_FALSE(controller->headMouseViewController());
    // A switch is stored already, but the model's list stays empty until the child controller that
    // fills it exists.
    EXPECT_TRUE(model().altPointerActionSwitches.get().isEmpty());
    EXPECT_FALSE(model().headPointer());

    // Through the model's delegate, as the page and the sheets send them.
    BVPPointerControlViewModelDelegate& page = *model().pageDelegate();
    page.setupAlternateMouseButtonsViewControllerIfNeeded();
    BVPAlternateMouseButtonsViewController* alternate = controller->alternateMouseButtonsViewController();
    ASSERT_TRUE(alternate);
    ASSERT_FALSE(model().altPointerActionSwitches.get().isEmpty());
    EXPECT_EQ(model().altPointerActionSwitches.get().first()->uuid(), "smile");
    // Asking again must keep the same child. A new one would leave the pointer taken above
    // dangling.
    page.setupAlternateMouseButtonsViewControllerIfNeeded();
    EXPECT_EQ(controller->alternateMouseButtonsViewController(), alternate);

    page.openHeadMouseOptions(nullptr);
    BVPHeadMouseViewController* head = controller->headMouseViewController();
    ASSERT_TRUE(head);
    EXPECT_EQ(model().headPointer(), head);
    EXPECT_EQ(head->_model(), &model());
    EXPECT_EQ(model().headPointerSpeed.get(), 4.0);
    // Opening the options again reuses the child and costs exactly one more read of the page,
    // which brings in what changed since the last time.
    const int reads = controller->preferenceReads();
    page.openHeadMouseOptions(nullptr);
    EXPECT_EQ(controller->headMouseViewController(), head);
    EXPECT_EQ(controller->preferenceReads(), reads + 1);

    // The camera options: the window's two containers reach the model.
    EXPECT_FALSE(model().cameraPreviewContainerView.get());
    // Creates the camera window on the first request and hands its preview and picker containers
    // to the model, which had no preview container before.
    page.headMouseConfigureCamera(nullptr);
    BVPCameraOptionsWindowController* camera = controller->cameraOptionsWindowControllerForHeadPointer();
    ASSERT_TRUE(camera);
    EXPECT_EQ(camera->model.get(), &model());
    EXPECT_EQ(model().cameraPreviewContainerView.get(), camera->cameraPreviewContainerView());
    EXPECT_EQ(model().cameraPickerContainerView.get(), camera->cameraPickerContainerView());
    EXPECT_TRUE(model().cameraPickerContainerView.get());
    // The list has one entry for each supported expression, not only for expressions that have a
    // switch.
    EXPECT_EQ(model().expressionSensitivityList.get().size(), BVPCameraOptionsWindowController::supportedExpressions().size());
    page.headMouseConfigureCamera(nullptr);
    EXPECT_EQ(controller->cameraOptionsWindowControllerForHeadPointer(), camera);

    // Another writer's change reaches every child through the page's read.
    BVHeadMouseSetSensitivity(6.0);
    // No read is called here: storing the value is enough for the page to read again and bring its
    // children up to date.
    EXPECT_EQ(model().headPointerSpeed.get(), 6.0);
    ASSERT_TRUE(BVAlternateMouseButtonsSetSwitches({}));
    // first() needs an entry, so this relies on the model's list not being empty even when no
    // switch is stored. The entry left is merely no longer the deleted one.
    EXPECT_NE(model().altPointerActionSwitches.get().first()->uuid(), "smile");

    // The camera list's changes reach the camera windows.
    controller->_setupCameraOptionsWindowControllerIfNeededForAlternatePointerActions();
    controller->viewDidAppear();
    cameras().add(kAltHeadCamera);
    settle();
    for (BVPCameraOptionsWindowController* window :
         {camera, controller->cameraOptionsWindowControllerForAlternatePointerActions()}) {
        QComboBox* picker = window->cameraPickerViewController()->popUpButton();
        ASSERT_TRUE(picker);
        // findText() returns -1 when no item matches, so any other index means the camera is
        // listed.
        EXPECT_NE(picker->findText(kAltHeadCamera.name), -1);
    }
    controller->viewDidDisappear();
}

TEST_F(PointerAltHeadTest, TheSheetsRequestsReachTheAlternatePointerActionsController) {
    make();
    BVPPointerControlViewModelDelegate& page = *model().pageDelegate();
    page.pressAltMouseButtonAddSwitch();  // nothing to forward to yet
    page.setupAlternateMouseButtonsViewControllerIfNeeded();
    BVPAlternateMouseButtonsViewController& alternate = *controller->alternateMouseButtonsViewController();
    // No switch was stored in this test, yet the list has an entry; the edit request below uses
    // it.
    ASSERT_FALSE(model().altPointerActionSwitches.get().isEmpty());

    page.pressAltMouseButtonEditSwitch(model().altPointerActionSwitches.get().first());
    EXPECT_EQ(alternate.editedTableViewEntry(), model().altPointerActionSwitches.get().first());
    // The edit must be ended before the add request, so that the sheet mode checked next belongs
    // to the add alone.
    alternate.deviceAssignmentWindowControllerCancel(alternate.deviceAssignmentWindowController());
    settle();

    page.pressAltMouseButtonAddSwitch();
    // The mode is 1 while a switch is being added and goes back to 0 once the assignment is
    // cancelled.
    EXPECT_EQ(alternate.sheetMode(), 1u);
    alternate.deviceAssignmentWindowControllerCancel(alternate.deviceAssignmentWindowController());
    settle();
    EXPECT_EQ(alternate.sheetMode(), 0u);
}

// Two caches are nested here, one taken when the head-pointer options open and one when the camera
// options open over them. Neither may overwrite or restore what belongs to the other.
TEST_F(PointerAltHeadTest, CancelOfTheHeadPointerOptionsSurvivesOpeningTheCameraOptions) {
    BVHeadMouseSetSensitivity(3.0);
    BVHeadMouseSetMode(1);
    make();
    BVPPointerControlViewModelDelegate& page = *model().pageDelegate();
    page.openHeadMouseOptions(nullptr);
    // Changed after the options took their cache, so Cancel has to undo both values.
    model().headPointerSpeed = 5.0;
    model().headPointerMode = 2u;

    // The camera options open over the head-pointer options and take their
    // own cache: Cancel there puts back the sensitivities only.
    page.headMouseConfigureCamera(nullptr);
    // Fills the list of sensitivities, which the assignment through first() below depends on.
    model().updateExpressionSensitivityList();
    // The helper picks a level that differs from the present one; with equal values the restore
    // could not be told from no change at all.
    const auto [expression, before, other] = headPointerExpressionChange();
    model().expressionSensitivityList.get().first()->sensitivity = other;
    ASSERT_EQ(BVPCameraOptionsWindowController::sensitivityForFacialExpression(expression), other);
    // Changed while the camera options are open. Their Cancel must leave 6.0 in place, since the
    // speed is not part of their cache.
    model().headPointerSpeed = 6.0;
    page.dismissCameraOptionsSheetForHeadPointerDiscardingChanges();
    EXPECT_EQ(BVPCameraOptionsWindowController::sensitivityForFacialExpression(expression), before);
    EXPECT_EQ(BVHeadMouseGetSensitivity(), 6.0);

    // Cancel of the head-pointer options: what stood when they opened.
    page.dismissHeadPointerOptionsSheetDiscardingChanges();
    // The speed went from 3.0 to 5.0 and then 6.0. Getting 3.0 shows that the first cache
    // survived; 5.0 would mean that opening the camera options had replaced it.
    EXPECT_EQ(BVHeadMouseGetSensitivity(), 3.0);
    EXPECT_EQ(BVHeadMouseGetMode(), 1u);
    EXPECT_EQ(model().headPointerSpeed.get(), 3.0);
    EXPECT_EQ(model().headPointerMode.get(), 1u);
}

// The classic view's note, sheet and camera window, driven as their widgets are, offscreen.
TEST_F(PointerAltHeadTest, TheCameraInUseNoteNamesWhatUsesTheCamera) {
    BVUserSwitch smile;
    smile.kind = BVUserSwitch::Kind::expression;
    smile.uuid = QStringLiteral("smile");
    smile.expression = 2;
    BVUserSwitch key;
    // A device switch needs no camera, unlike the expression switch above. The cases mix the two
    // to show which of them counts.
    key.kind = BVUserSwitch::Kind::hid;
    key.uuid = QStringLiteral("key");
    key.hidDictionary = {{BVSwitchTriggerTypeKey, BVSwitchTriggerMouseButton}, {BVSwitchValueKey, 3}};
    make();
    BVPPointerControlClassicView& v = *controller->classicPointerControlView();
    struct Case {
        bool head, alternate;
        QList<BVUserSwitch> switches;
        const char* key;
    };
    // An expression switch counts only while the alternate actions are on. With both features on
    // but only the mouse-button switch stored, the note names the head pointer alone. The first
    // case comes back after two that show the note, to check that it is hidden again.
    for (const Case& c : {Case{false, false, {smile}, ""}, Case{true, true, {key}, "cameraInUse.headMouse"},
                          Case{false, true, {key, smile}, "cameraInUse.alternateMouseButtons"},
                          Case{false, false, {smile}, ""},
                          Case{true, true, {smile}, "cameraInUse.headMouseAlternateMouseButtons"}}) {
        BVHeadMouseSetEnabled(c.head);
        BVAlternateMouseButtonsSetEnabled(c.alternate);
        ASSERT_TRUE(BVAlternateMouseButtonsSetSwitches(c.switches));
        controller->readPreferences(nullptr);
        EXPECT_EQ(BVPPointerControlViewController::cameraInUseTextKey(), c.key) << c.key;
        // isHidden() reports the label's own flag. isVisible() would also be false whenever a
        // parent widget is not shown, so it could not tell the cases apart.
        EXPECT_EQ(v.cameraInUseTextField->isHidden(), QString(c.key).isEmpty()) << c.key;
        // Tests the first character, so an empty key skips the text check.
        if (*c.key) {
            EXPECT_EQ(v.cameraInUseTextField->text(), BVPLOCSTR(c.key));
        }
    }
}

TEST_F(PointerAltHeadTest, TheClassicAlternateActionsSheetKeepsOrPutsBackItsChanges) {
    BVUserSwitch key;
    key.kind = BVUserSwitch::Kind::hid;
    key.uuid = QStringLiteral("key");
    key.action = 1;
    key.hidDictionary = {{BVSwitchTriggerTypeKey, BVSwitchTriggerMouseButton}, {BVSwitchValueKey, 3}};
    ASSERT_TRUE(BVAlternateMouseButtonsSetSwitches({key}));
    make();
    BVPPointerControlClassicView& v = *controller->classicPointerControlView();
    v.alternateMouseButtonsOptionsButton->click();
    ASSERT_TRUE(v.alternateMouseButtonsSheet->isVisible());
    BVPAlternateMouseButtonsViewController& alternate = *controller->alternateMouseButtonsViewController();
    EXPECT_TRUE(v.alternateMouseButtonsSheetContainer->isAncestorOf(alternate.alternateMouseButtonsClassicView()));
    EXPECT_FALSE(v.configureCameraButton->isEnabled());  // no camera, no expression switch
    EXPECT_TRUE(passesClassicAccessibilityAudit(v.alternateMouseButtonsSheet));

    // Cancel stores the list the sheet opened with, after the sheet deleted its row.
    alternate.pressDeleteSwitch(alternate.tableViewEntries().first());
    QMessageBox* confirm = visibleClassicAlert();
    ASSERT_TRUE(confirm && confirm->defaultButton());
    confirm->defaultButton()->click();
    scheduler().runUntilIdle();
    // The deletion is written at once and not held until the sheet closes, so Cancel has to store
    // the old list again rather than just drop an edit.
    ASSERT_TRUE(BVAlternateMouseButtonsSwitches().isEmpty());
    v.alternateMouseButtonsSheetCancelButton->click();
    EXPECT_FALSE(v.alternateMouseButtonsSheet->isVisible());
    ASSERT_EQ(BVAlternateMouseButtonsSwitches().size(), 1);
    EXPECT_EQ(BVAlternateMouseButtonsSwitches().first().uuid, "key");

    // OK keeps what changed.
    v.alternateMouseButtonsOptionsButton->click();
    // Changes the stored list while the sheet is open. OK must not write back the one-switch list
    // the sheet opened with.
    ASSERT_TRUE(BVAlternateMouseButtonsSetSwitches({}));
    v.alternateMouseButtonsSheetOKButton->click();
    EXPECT_FALSE(v.alternateMouseButtonsSheet->isVisible());
    EXPECT_TRUE(BVAlternateMouseButtonsSwitches().isEmpty());
}

TEST_F(PointerAltHeadTest, TheCameraWindowsOkKeepsItsChangesAndCancelOrEscapePutsThemBack) {
    make();
    controller->alternateMouseButtonsConfigureCamera(nullptr);
    BVPCameraOptionsWindowController& camera = *controller->cameraOptionsWindowControllerForAlternatePointerActions();
    // Taken once and used for every later opening, so configuring the camera again must show this
    // same window and not a new one.
    QWidget* window = camera.window();
    ASSERT_TRUE(window->isVisible());
    EXPECT_EQ(window->windowTitle(), BVPLOCSTR("pointerControl.cameraOptions.title"));
    EXPECT_EQ(camera.expressionTableView()->rowCount(), BVPCameraOptionsWindowController::supportedExpressions().size());
    EXPECT_TRUE(passesClassicAccessibilityAudit(window));
    const unsigned expression = BVPCameraOptionsWindowController::supportedExpressions().first().toUInt();
    const QList<QVariant> levels = BVPCameraOptionsWindowController::supportedExpressionSensitivitiesAscending();
    const unsigned before = BVPCameraOptionsWindowController::sensitivityForFacialExpression(expression);
    // Takes the lowest level, or the highest if the lowest is already set, so that the choice is a
    // real change as long as there are two different levels.
    const unsigned other = levels.first().toUInt() == before ? levels.last().toUInt() : levels.first().toUInt();
    // Changes the sensitivity as a user would in the first row. setCurrentIndex() does not emit
    // activated(), which Qt keeps for user choices, so the signal is emitted by hand.
    auto choose = [&](unsigned sensitivity) {
        QComboBox* popUp = camera.tableViewViewForRow(0)->expressionSensitivityPopUpButton;
        popUp->setCurrentIndex(popUp->findData(QVariant::fromValue(sensitivity)));
        Q_EMIT popUp->activated(popUp->currentIndex());
    };

    choose(other);
    camera.okButton()->click();
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(BVPCameraOptionsWindowController::sensitivityForFacialExpression(expression), other);

    // OK has just stored the other level, so that is what each opening now caches. Both passes
    // choose the old level, which is stored at once, and then expect the other one back, first
    // through the Cancel button and then through Escape.
    for (bool escape : {false, true}) {
        controller->alternateMouseButtonsConfigureCamera(nullptr);
        ASSERT_TRUE(window->isVisible());
        choose(before);
        ASSERT_EQ(BVPCameraOptionsWindowController::sensitivityForFacialExpression(expression), before);
        if (escape) tapKey(window, Qt::Key_Escape);
        else camera.cancelButton()->click();
        EXPECT_FALSE(window->isVisible()) << escape;
        EXPECT_EQ(BVPCameraOptionsWindowController::sensitivityForFacialExpression(expression), other) << escape;
    }
}
