/*
 * Exercises the head-mouse preview, the camera picker and the camera options window against
 * synthetic cameras, from frames on screen to what ends up in the preferences. The fixture owns
 * one input manager and hands it to either a bare preview or a whole window, which also becomes
 * the manager's delegate before monitoring starts. Time is stepped by hand: runFrame() moves the
 * scheduler on and follows one frame through its queues. Choices made in the window are stored at
 * once, and revert() goes back to the state noted when preferences were read at opening. Windows
 * and previews must be gone before the services are torn down.
 */
#include "Pages/PointerControl/BVPCameraOptionsWindowController.h"
#include "Pages/PointerControl/BVPCameraPickerViewController.h"
#include "Pages/PointerControl/BVPHeadMousePreviewViewController.h"
#include "Platform/Simulated/ScriptedCameraList.h"
#include "Platform/Log.h"
#include "Platform/MotionTrackingInputManager.h"
#include "Platform/NotificationCenter.h"
#include "Platform/Support/BVHeadMouseExpressions.h"
#include "Platform/Support/BVPreferences.h"
#include "Platform/Support/BVPointerControlSwitches.h"
#include "Support/AccessibilityAudit.h"
#include "Support/PreferenceWriters.h"
#include "Support/PageTestSupport.h"
#include "Support/TestServices.h"
#include "Vistra/Hosted.h"
#include "Vistra/HostingWidget.h"
#include "Vistra/Layout.h"
#include "Vistra/Lock.h"
#include "Vistra/Text.h"

#include <QComboBox>
#include <QPointer>
#include <QStandardItemModel>
#include <QTableWidget>
#include <gtest/gtest.h>

using namespace Platform;

namespace {

const MotionTrackingInput kCamFront{QStringLiteral("cam-front"), QStringLiteral("Front Camera")};
const MotionTrackingInput kCamDesk{QStringLiteral("cam-desk"), QStringLiteral("Desk Camera")};

class CameraOptionsTest : public ServicesTest {
protected:
    // The manager outlives both controllers, so it has to let go of its delegate before they are
    // destroyed. The services go last, since the controllers may still use them while closing.
    void TearDown() override {
        manager.setDelegate(nullptr);
        window.reset();
        preview.reset();
        ServicesTest::TearDown();
    }
    // The delegate is set before monitoring starts, so the preview is already listening when the
    // manager begins to report cameras.
    BVPHeadMousePreviewViewController& showPreview() {
        preview = std::make_unique<BVPHeadMousePreviewViewController>(manager);
        manager.setDelegate(preview.get());
        manager.startMonitoring();
        preview->show();
        settle();
        return *preview;
    }
    BVPCameraOptionsWindowController& openWindow() {
        window = std::make_unique<BVPCameraOptionsWindowController>(nullptr, manager);
        manager.setDelegate(window.get());
        manager.startMonitoring();
        window->window()->show();
        // Reading with true notes the current preferences as the state revert() returns to. A test
        // that stores something else afterwards has to repeat this call to move that point.
        window->readPreferences(true);
        settle();
        return *window;
    }
    // Lets one frame interval pass and waits for the frame to be drawn, handed
    // to the preview's queue and posted back to the main queue.
    void runFrame(SyntheticCamera& camera, BVPHeadMousePreviewViewController& view) {
        // The waits follow the frame's own path: camera, preview queue, main queue. In another
        // order a later stage could be found idle before the frame had reached it. The preview may
        // have no queue, so that wait is conditional.
        scheduler().advance(camera.frameIntervalMs());
        camera.waitUntilIdle();
        if (const auto queue = view.videoDataOutputQueue()) queue->waitUntilIdle();
        settle();
    }
    QComboBox& popUp() { return *window->cameraPickerViewController()->popUpButton(); }
    // The user picks a sensitivity for an expression in the window's table.
    void choose(unsigned sensitivity, unsigned expression) {
        const auto row = BVPCameraOptionsWindowController::supportedExpressions().indexOf(QVariant::fromValue(expression));
        ASSERT_GE(row, 0);
        QComboBox* sensitivities = window->tableViewViewForRow(int(row))->expressionSensitivityPopUpButton;
        sensitivities->setCurrentIndex(sensitivities->findData(QVariant::fromValue(sensitivity)));
        // Changing the index from code doesn't count as a user's choice in a QComboBox, so the
        // click handler is called directly.
        window->sensitivityPopupClicked(sensitivities);
    }
    bool itemEnabled(int row) {
        auto* items = qobject_cast<QStandardItemModel*>(popUp().model());
        return items && items->item(row)->isEnabled();
    }

    // Declared before the two controllers built on it, so it is destroyed after them.
    BVMotionTrackingInputManager manager;
    std::unique_ptr<BVPHeadMousePreviewViewController> preview;
    std::unique_ptr<BVPCameraOptionsWindowController> window;
};

TEST_F(CameraOptionsTest, PreviewTakesTheWidestFormatThenTheFirstFramesShapeAndDetaches) {
    // Widths are 640, 1920, 1280 and 1920. Two formats tie for the widest, and the earlier one,
    // 1920 by 1080, has to win over the taller 1920 by 1200.
    auto camera = ScriptedCameraList::shared().addSynthetic(kCamFront, {{640, 480}, {1920, 1080}, {1280, 720}, {1920, 1200}});
    auto& view = showPreview();

    ASSERT_TRUE(view.isCapturing());
    EXPECT_EQ(camera->activeFormat(), (CaptureFormat{1920, 1080}));  // the first of the widest
    ASSERT_TRUE(view.aspectRatio());
    // Exact for now, because the ratio comes straight from the chosen format; after a frame has
    // arrived it is compared with a tolerance.
    EXPECT_DOUBLE_EQ(*view.aspectRatio(), 1920.0 / 1080.0);
    EXPECT_FALSE(view.isNoCameraNoteShown());
    EXPECT_EQ(view.borderWidth(), 0);
    // The preview listens for frames just until the first one, which tells it the real shape; the
    // check after runFrame() sees it detached.
    EXPECT_TRUE(view.hasFrameDelegate());
    EXPECT_EQ(view.videoDataOutputQueue()->label(),
              QStringLiteral("com.orvelle.accessibility.BrivelPrefPane.videoDataOutputQueue"));
    QString queueThread;
    // Work on the queue records the thread it ran on. The wait that follows is needed before the
    // captured string is read on this thread.
    view.videoDataOutputQueue()->async([&] { queueThread = QThread::currentThread()->objectName(); });
    view.videoDataOutputQueue()->waitUntilIdle();
    EXPECT_EQ(queueThread, view.videoDataOutputQueue()->label());

    runFrame(*camera, view);
    EXPECT_TRUE(view.firstFrameReceived());
    EXPECT_FALSE(view.hasFrameDelegate());
    EXPECT_FALSE(view.videoRect().isEmpty());
    EXPECT_EQ(view.captureResolution(), view.videoRect().size());  // the rectangle the video fills
    EXPECT_NEAR(*view.aspectRatio(), 1920.0 / 1080.0, 0.01);

    // Frames go on being drawn while the preview shows; the camera stops when it hides.
    runFrame(*camera, view);
    // One frame for each runFrame() call, so drawing went on after the preview stopped listening.
    EXPECT_EQ(camera->framesDrawn(), 2);
    view.hide();
    EXPECT_FALSE(view.isCapturing());
    EXPECT_FALSE(camera->isRunning());
    // A whole second would bring many more frames from a running camera; the count has to stay at
    // 2.
    scheduler().advance(1000);
    camera->waitUntilIdle();
    EXPECT_EQ(camera->framesDrawn(), 2);
}

TEST_F(CameraOptionsTest, WithoutACaptureDeviceThePreviewIsAFramedNoteAtItsOwnAspect) {
    // No camera at all, then a listed camera that no device stands behind.
    for (bool listed : {false, true}) {
        SCOPED_TRACE(listed);
        // Added to the list by name alone, unlike addSynthetic(), which also supplies a camera to
        // capture from.
        if (listed) ScriptedCameraList::shared().add(kCamDesk);
        auto& view = showPreview();
        EXPECT_FALSE(view.isCapturing());
        EXPECT_TRUE(view.isNoCameraNoteShown());
        EXPECT_EQ(view.borderWidth(), 1);
        ASSERT_TRUE(view.aspectRatio());
        // With no video to measure, the note keeps a fixed shape of 320 by 240, about 1.33.
        EXPECT_DOUBLE_EQ(*view.aspectRatio(), 320.0 / 240.0);
        EXPECT_TRUE(view.captureResolution().isNull());
        // Each pass starts from a new preview, so the second one can't inherit the first one's
        // note.
        preview.reset();
    }
}

TEST_F(CameraOptionsTest, CameraFailuresAreLoggedAndTheRightPathGoesOn) {
    LogCapture log;
    auto camera = ScriptedCameraList::shared().addSynthetic(kCamFront, {{1280, 720}});
    // The camera still opens but won't take a format, so the failure hits just the configuration
    // step.
    camera->setRefusesConfiguration(true);
    auto& view = showPreview();
    EXPECT_TRUE(log.containsPrefix("BVPHeadMousePreviewViewController: Failed to lock device for configuration! "));
    EXPECT_FALSE(camera->activeFormat());
    runFrame(*camera, view);
    EXPECT_TRUE(view.firstFrameReceived());  // capture went on with the current format

    camera->failWhileRunning(QStringLiteral("device unplugged"));
    // The error is raised on the camera's side and reported on the main queue, so both have to be
    // drained before the log is read.
    camera->waitUntilIdle();
    settle();
    EXPECT_TRUE(log.containsPrefix("Capture session error: "));
    EXPECT_TRUE(view.isCapturing());  // only logged

    // A camera that cannot be opened: nothing runs, the capture flag stays
    // until the preview hides.
    view.hide();
    // Set while the preview is hidden, because the camera is opened again when it shows.
    camera->setFailsToOpen(true);
    view.show();
    settle();
    EXPECT_TRUE(log.containsPrefix("BVPHeadMousePreviewViewController: Failed to create the capture device input: "));
    // The flag says that capture was asked for, not that it works: it is true here while the
    // camera isn't running.
    EXPECT_TRUE(view.isCapturing());
    EXPECT_FALSE(camera->isRunning());
    view.hide();
    EXPECT_FALSE(view.isCapturing());
}

TEST_F(CameraOptionsTest, PickerListsUsableCamerasAndSelectsTheStoredChoice) {
    // One row of the table: the cameras listed, the stored preference, then the titles, selected
    // index and enabled state the pop-up must end up with.
    struct Case {
        const char* name;
        QList<MotionTrackingInput> cameras;
        QStringList preferred;
        QStringList titles;
        int selected;
        bool enabled;
    };
    const MotionTrackingInput unnamed{QStringLiteral("cam-x"), QString()};
    const MotionTrackingInput noIdentifier{QString(), QStringLiteral("Ghost")};
    // The third field marks a camera that can't be used for tracking; the picker must leave it
    // out.
    const MotionTrackingInput cannotTrack{QStringLiteral("cam-ir"), QStringLiteral("IR"), false};
    // The pop-up is enabled only where there is a choice. In the third case the camera without an
    // identifier is dropped and the one without a name gets a substitute title, which leaves two
    // entries. In the last case nothing usable remains, and a single disabled placeholder stands
    // at index 0.
    const QList<Case> cases{
        {"two, second stored", {kCamFront, kCamDesk}, {"cam-desk"}, {"Front Camera", "Desk Camera"}, 1, true},
        {"one camera", {kCamFront}, {}, {"Front Camera"}, 0, false},
        {"unnamed and unidentified", {unnamed, noIdentifier, kCamDesk}, {}, {"Unknown Camera", "Desk Camera"}, 0, true},
        {"none usable", {cannotTrack}, {}, {"No Camera"}, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto& list = ScriptedCameraList::shared();
        // The list is shared, so cameras of the previous case have to go first.
        list.clear();
        for (const MotionTrackingInput& camera : c.cameras) list.add(camera);
        BVMotionTrackingInputConfiguration configuration;
        configuration.orderedInputPreference = c.preferred;
        manager.setConfiguration(configuration);
        // Checked straight after construction with no settle(), so the list and the configuration
        // must both be in place before this line.
        BVPCameraPickerViewController picker(manager);
        QStringList titles;
        for (int i = 0; i < picker.popUpButton()->count(); ++i) titles << picker.popUpButton()->itemText(i);
        EXPECT_EQ(titles, c.titles);
        EXPECT_EQ(picker.popUpButton()->currentIndex(), c.selected);
        EXPECT_EQ(picker.popUpButton()->isEnabled(), c.enabled);
        EXPECT_EQ(picker.popUpButton()->objectName(), QStringLiteral("AX_CAMERA_PICKER"));
    }
}

TEST_F(CameraOptionsTest, ChoosingACameraStoresItSwitchesThePreviewAndCancelPutsItBack) {
    auto front = ScriptedCameraList::shared().addSynthetic(kCamFront, {{1280, 720}});
    auto desk = ScriptedCameraList::shared().addSynthetic(kCamDesk, {{640, 480}});
    auto& options = openWindow();
    auto& view = *options.cameraPreviewViewController();
    ASSERT_EQ(view.captureDeviceId(), kCamFront.uniqueId);
    runFrame(*front, view);
    EXPECT_NEAR(*view.aspectRatio(), 16.0 / 9.0, 0.01);

    popUp().setCurrentIndex(1);
    // setCurrentIndex() doesn't emit activated(), which stands for the user's choice, so the test
    // emits it.
    Q_EMIT popUp().activated(1);
    settle();
    ASSERT_TRUE(BVHeadMouseInputConfiguration());
    EXPECT_EQ(BVHeadMouseInputConfiguration()->orderedInputPreference, QStringList{kCamDesk.uniqueId});
    EXPECT_TRUE(BVHeadMouseInputConfiguration()->separateInputForExpressionsAllowed);
    EXPECT_EQ(popUp().currentIndex(), 1);
    // The capture restarted on the new camera with its own shape.
    EXPECT_EQ(view.captureDeviceId(), kCamDesk.uniqueId);
    EXPECT_FALSE(front->isRunning());
    // Switching cameras starts over: the ratio is the new format's 640 by 480 until a frame from
    // that camera arrives.
    EXPECT_FALSE(view.firstFrameReceived());
    EXPECT_DOUBLE_EQ(*view.aspectRatio(), 640.0 / 480.0);
    runFrame(*desk, view);
    EXPECT_TRUE(view.firstFrameReceived());

    // Nothing was stored at opening: nothing is again, and the first camera shows.
    options.revert();
    settle();
    EXPECT_FALSE(BVHeadMouseInputConfiguration());
    EXPECT_EQ(popUp().currentIndex(), 0);
    EXPECT_EQ(view.captureDeviceId(), kCamFront.uniqueId);

    // Reverting with nothing chosen since stores nothing.
    BVHeadMouseSetInputConfiguration(BVHeadMouseDefaultInputConfiguration());
    options.revert();
    EXPECT_EQ(BVHeadMouseInputConfiguration(), BVHeadMouseDefaultInputConfiguration());
}

TEST_F(CameraOptionsTest, RevertPutsBackTheExpressionConfigurationOfOpening) {
    ScriptedCameraList::shared().addSynthetic(kCamFront);
    // A function rather than a value, so each check reads the preference as it is then.
    const auto stored = [] { return BVHeadMouseExpressionConfigurationDictionarySetting().stored(); };

    // Nothing stored at opening: the changes are removed again.
    auto& options = openWindow();
    choose(3, 1);
    choose(1, 4);
    ASSERT_TRUE(stored());
    options.revert();
    EXPECT_FALSE(stored());
    // Expression 1 was set to 3 above; with the stored value gone, its default of 2 applies again.
    EXPECT_EQ(BVPCameraOptionsWindowController::sensitivityForFacialExpression(1), 2u);

    // Stored at opening: two changes go back to it; no change stores nothing.
    BVExpressionConfiguration opening = BVMotionTracker::defaultExpressionConfiguration();
    opening.setSensitivity(2, 3);
    BVHeadMouseSetExpressionConfiguration(opening);
    // Moves the point of return to the configuration just stored; before this it was the empty
    // state from opening.
    options.readPreferences(true);
    choose(1, 2);
    choose(3, 5);
    options.revert();
    EXPECT_EQ(BVHeadMouseExpressionConfiguration(), opening);
    // Counting begins after the first revert, so a write counted here can come only from the
    // second one, which has nothing left to undo.
    int writes = 0;
    const Subscription counting = services().distributedCenter().observe(
        BVDomainPointerControlSettingsDidChangeNotification, [&](const Notification&) { ++writes; });
    options.revert();
    EXPECT_EQ(writes, 0);
}

// Another window stores the configuration after the options changed it:
// revert keeps what that window stored, a sensitivity the options set in it
// too; one stored by another program only, and not by the options, likewise.
TEST_F(CameraOptionsTest, RevertKeepsAConfigurationAnotherWindowStoredMeanwhile) {
    ScriptedCameraList::shared().addSynthetic(kCamFront);
    auto& options = openWindow();  // nothing stored
    choose(3, 1);
    // Starts from what the options have just stored, so the other window's version holds their
    // change plus one of its own. The dereference relies on choose() having stored something.
    BVExpressionConfiguration theirs = *BVHeadMouseExpressionConfiguration();
    theirs.setSensitivity(4, 3);
    writeAsAnotherProcess(services(), {{BVHeadMouseExpressionConfigurationDictionarySetting().key, theirs.toVariant()}},
                          BVDomainPointerControlSettingsDidChangeNotification);
    // Lets the window hear of the outside change before it reverts. Going by its own change alone,
    // it would remove the value, since nothing was stored at opening.
    settle();
    options.revert();
    EXPECT_EQ(BVHeadMouseExpressionConfiguration(), theirs);
}

// While management forces the expression configuration, every sensitivity
// pop-up of the window's table is locked and says why, and choosing in one
// writes nothing.
TEST_F(CameraOptionsTest, ForcedExpressionSensitivitiesAreLockedAndSayWhy) {
    ScriptedCameraList::shared().addSynthetic(kCamFront);
    BVExpressionConfiguration forced = BVMotionTracker::defaultExpressionConfiguration();
    forced.setSensitivity(1, 3);
    // Forced before the window opens, so the table is built with the lock already in effect.
    forceValues(services(), {{QString::fromLatin1(BVPreferencesDomain),
                        {{QStringLiteral("headMouseExpressionConfiguration"), forced.toVariant()}}}});
    auto& options = openWindow();
    QTableWidget* table = options.expressionTableView();
    ASSERT_TRUE(table);
    // An empty table would let the loop below pass without checking a single pop-up.
    ASSERT_GT(table->rowCount(), 0);
    for (int row = 0; row < table->rowCount(); ++row) {
        auto* cell = qobject_cast<BVPExpressionConfigurationTableCellView*>(table->cellWidget(row, 0));
        ASSERT_TRUE(cell);
        QComboBox* popUp = cell->expressionSensitivityPopUpButton;
        SCOPED_TRACE(popUp->accessibleName().toStdString());
        // The reason has to reach both kinds of user: the description is for assistive technology,
        // the tooltip for the mouse.
        EXPECT_TRUE(popUp->accessibleDescription().contains(QStringLiteral("Set by your administrator")));
        EXPECT_TRUE(popUp->toolTip().contains(QStringLiteral("Set by your administrator")));
        EXPECT_TRUE(Vistra::isWithinLockedWidget(popUp));
    }
    clearForcedValues(services());
}

TEST_F(CameraOptionsTest, CameraOptionsPassTheAccessibilityAudit) {
    ScriptedCameraList::shared().addSynthetic(kCamFront);
    // A second camera keeps the picker enabled, so the audit sees it in its usable state.
    ScriptedCameraList::shared().addSynthetic(kCamDesk);
    auto& options = openWindow();
    EXPECT_FALSE(options.cameraPreviewViewController()->accessibleName().isEmpty());
    // The container is the pop-up itself and not a wrapper around it, which is why handing it to a
    // sheet moves the real control.
    EXPECT_EQ(options.cameraPickerContainerView(), &popUp());
    EXPECT_TRUE(passesClassicAccessibilityAudit(options.window()));
}

} // namespace

// The camera sheet shows the picker's pop-up and the preview's container
// itself and hands them back without a parent when it closes: they go with
// the controller all the same.
TEST_F(CameraOptionsTest, TheViewsASheetHandsBackGoWithTheController) {
    ScriptedCameraList::shared().addSynthetic(kCamFront, {{640, 480}});
    BVPCameraOptionsWindowController& options = openWindow();
    // QPointer turns null when its widget is destroyed, which lets the end of the test tell a
    // deleted widget from one that merely lost its parent.
    QPointer<QWidget> picker = options.cameraPickerContainerView();
    QPointer<QWidget> preview = options.cameraPreviewContainerView();
    QPointer<QWidget> dialog = options.window();
    {
        // Hosting moves both views into this sheet's window. The block ends the sheet's life while
        // the controller is still there.
        Vistra::HostingWidget sheet(
            [&] { return Vistra::View(Vistra::VStack{Vistra::Hosted(picker.data()), Vistra::Hosted(preview.data())}); });
        sheet.show();
        settle();
        ASSERT_EQ(picker->window(), &sheet);
        ASSERT_EQ(preview->window(), &sheet);
    }
    // The sheet must not take the views with it; they are alive but have no parent to delete them.
    ASSERT_TRUE(picker && preview);
    EXPECT_EQ(picker->parent(), nullptr);
    EXPECT_EQ(preview->parent(), nullptr);
    // The window is destroyed early here, before TearDown(), so the manager has to drop its
    // pointer to it first.
    manager.setDelegate(nullptr);
    window.reset();
    // With no parent left, the controller is what has to delete these two views.
    EXPECT_FALSE(picker);
    EXPECT_FALSE(preview);
    EXPECT_FALSE(dialog);
}

TEST_F(CameraOptionsTest, ALongCameraNameIsCutInThePickerAndWholeInItsTooltip) {
    const QString name = QString(300, u'c');
    auto camera = ScriptedCameraList::shared().addSynthetic({QStringLiteral("cam-long"), name}, {{640, 480}});
    ScriptedCameraList::shared().addSynthetic(kCamDesk, {{640, 480}});
    openWindow();
    // Found by identifier, which the item carries as its data, because the title shown has been
    // cut.
    const int index = popUp().findData(QStringLiteral("cam-long"));
    ASSERT_GE(index, 0);
    EXPECT_LT(popUp().itemText(index).size(), 100);
    EXPECT_EQ(popUp().itemData(index, Qt::ToolTipRole).toString(), name);
    EXPECT_EQ(popUp().itemData(index, Qt::AccessibleTextRole).toString(), name);
    // A pop-up sizes itself by its items, so an uncut title of 300 characters would stretch the
    // window.
    EXPECT_LT(popUp().sizeHint().width(), 1000);
}
