/*
 * Checks motion tracking from the bottom up: the tracker's code tables, the two configurations as
 * they pass through QVariant, and the manager that picks the camera to use. A scripted camera list
 * plays the hardware, and a recording delegate keeps what the manager reports. Camera changes
 * reach the delegate only once the test scheduler runs, whereas starting to monitor or setting a
 * new configuration while monitoring reports before the call returns. Tests therefore compare
 * report counts before and after runUntilIdle().
 */
#include "Platform/Simulated/ScriptedCameraList.h"
#include "Platform/Simulated/SimulatedMotionTracker.h"
#include "Platform/MotionTrackingInputManager.h"
#include "Platform/ScriptedDelivery.h"
#include "Support/TestServices.h"

#include <QCoreApplication>
#include <QThread>
#include <QVariantMap>
#include <gtest/gtest.h>

using namespace Platform;

namespace {

// Keeps each report in arrival order, so tests can check how many came as well as the latest
// value. An empty optional in inputReports is itself a report: no input is left to use.
struct RecordingMotionDelegate : BVMotionTrackingInputManagerDelegate {
    QList<QList<MotionTrackingInput>> compatibleReports;
    QList<std::optional<MotionTrackingInput>> inputReports;
    // Combined with "and" on each report, so a single call off the main thread leaves it false for
    // good.
    bool onMainThread = true;
    void motionTrackingInputManagerUpdatedInputToUse(BVMotionTrackingInputManager&,
                                                     const std::optional<MotionTrackingInput>& input) override {
        onMainThread = onMainThread && QThread::currentThread() == qApp->thread();
        inputReports.append(input);
    }
    void motionTrackingInputManagerUpdatedCompatibleInputs(BVMotionTrackingInputManager&,
                                                           const QList<MotionTrackingInput>& inputs) override {
        onMainThread = onMainThread && QThread::currentThread() == qApp->thread();
        compatibleReports.append(inputs);
    }
};

const MotionTrackingInput kFrontCamera{"front", "Front Camera", true};
const MotionTrackingInput kDeskCamera{"desk", "Desk Camera", true};
// The false flag marks an input that cannot track; the manager must leave it out of the compatible
// ones.
const MotionTrackingInput kCaptureCard{"card", "Capture Card", false};

} // namespace

TEST(MotionTracker, CodesHaveNamesExplanationsAndAnAscendingOrder) {
    ScopedTestServices env;
    EXPECT_EQ(BVMotionTracker::current().supportedExpressions(), (QList<unsigned>{1, 2, 3, 4, 5, 6, 7, 8, 9}));
    for (unsigned code = 1; code <= 9; ++code) {
        EXPECT_FALSE(BVMotionTracker::expressionName(code).isEmpty()) << code;
        EXPECT_FALSE(BVMotionTracker::expressionExplanation(code).isEmpty()) << code;
    }
    // 0 and 10 are the neighbours just outside the valid codes 1 to 9, and they get an empty name.
    EXPECT_TRUE(BVMotionTracker::expressionName(0).isEmpty());
    EXPECT_TRUE(BVMotionTracker::expressionName(10).isEmpty());
    EXPECT_EQ(BVMotionTracker::supportedSensitivitiesAscending(), (QList<unsigned>{1, 2, 3}));
    EXPECT_EQ(BVMotionTracker::trackingModes(), (QList<unsigned>{1, 2}));
    for (unsigned mode : BVMotionTracker::trackingModes()) {
        EXPECT_FALSE(BVMotionTracker::trackingModeName(mode).isEmpty());
        EXPECT_FALSE(BVMotionTracker::trackingModeExplanation(mode).isEmpty());
    }

    // A test may take expressions away (none at all, too); unknown codes are dropped.
    SimulatedMotionTracker::shared().setSupportedExpressions({9, 3, 12, 0, 3});
    // 12 and 0 are no expression codes, the second 3 is a duplicate, and the rest is sorted, which
    // leaves 3 and 9.
    EXPECT_EQ(BVMotionTracker::current().supportedExpressions(), (QList<unsigned>{3, 9}));
    SimulatedMotionTracker::shared().setSupportedExpressions({});
    EXPECT_TRUE(BVMotionTracker::current().supportedExpressions().isEmpty());
    {
        ScopedTestServices other;  // each services starts with every expression
        // The inner services are current while they live, so the empty set made above does not
        // show through.
        EXPECT_EQ(BVMotionTracker::current().supportedExpressions().size(), 9);
    }
}

TEST(MotionTracker, ExpressionConfigurationRoundTripsAndSkipsBadEntries) {
    BVExpressionConfiguration configuration = BVMotionTracker::defaultExpressionConfiguration();
    EXPECT_EQ(configuration.sensitivities.size(), 9);
    EXPECT_EQ(configuration.sensitivityFor(4), 2u);
    // Moves one value off its default of 2, so the round trip cannot pass by merely returning the
    // defaults.
    configuration.setSensitivity(4, 3);
    EXPECT_EQ(BVExpressionConfiguration::fromVariant(configuration.toVariant()), configuration);

    EXPECT_FALSE(BVExpressionConfiguration::fromVariant(QVariant("not a dictionary")));
    // Only "1" and "7" are sound. "0" and "10" lie outside the codes, "two" is no number, 7 is
    // past the highest sensitivity of 3, and the string "3" is not taken for a number.
    const QVariantMap stored{{"1", 3}, {"0", 1}, {"10", 1}, {"two", 1}, {"5", 7}, {"6", "3"}, {"7", 1}};
    const auto read = BVExpressionConfiguration::fromVariant(stored);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->sensitivities, (QMap<unsigned, unsigned>{{1, 3}, {7, 1}}));
}

TEST(MotionTracker, InputConfigurationRoundTripsAndReadsBadEntriesAsDefaults) {
    // The type mask and the flag differ from their defaults, 0 and true, so a field lost on the
    // way would show.
    const BVMotionTrackingInputConfiguration configuration{{"desk", "front"}, 2, false};
    EXPECT_EQ(BVMotionTrackingInputConfiguration::fromVariant(configuration.toVariant()), configuration);
    EXPECT_FALSE(BVMotionTrackingInputConfiguration::fromVariant(QVariant(3)));
    // Each field fails on its own: the 4 is dropped from the list while its neighbours stay in
    // order, and the string "2" and the integer 0 have the wrong type, so those fields read as 0
    // and true.
    const QVariantMap stored{{"OrderedInputs", QVariantList{"desk", 4, "front"}},
                             {"AllowedTrackingTypes", "2"},
                             {"SeparateInputForExpressions", 0}};
    const auto read = BVMotionTrackingInputConfiguration::fromVariant(stored);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->orderedInputPreference, (QStringList{"desk", "front"}));
    EXPECT_EQ(read->allowedTrackingTypes, 0u);
    EXPECT_TRUE(read->separateInputForExpressionsAllowed);
}

// Preference order wins over list order. With "gone", "desk", "front" the first is absent, so
// "desk" is used although "front" comes first among the compatible inputs. Preferences that match
// nothing, the empty string included, fall back to "front".
TEST(MotionTrackingInputManager, InputInUseIsTheFirstPreferredPresentElseTheFirstCompatible) {
    const QList<MotionTrackingInput> compatible{kFrontCamera, kDeskCamera};
    struct Case {
        QStringList preference;
        // Tells no configuration at all apart from one with an empty preference list.
        bool hasConfiguration;
        const char* expected;  // empty: none
    } cases[] = {
        {{}, false, "front"},
        {{"desk"}, true, "desk"},
        {{"gone", "desk", "front"}, true, "desk"},
        {{"gone"}, true, "front"},
        {{""}, true, "front"},
    };
    for (const auto& c : cases) {
        std::optional<BVMotionTrackingInputConfiguration> configuration;
        if (c.hasConfiguration) configuration = BVMotionTrackingInputConfiguration{c.preference};
        const auto input = BVMotionTrackingInputManager::inputToUse(compatible, configuration);
        ASSERT_TRUE(input) << c.preference.join(",").toStdString();
        EXPECT_EQ(input->uniqueId, c.expected);
    }
    // The fallback needs something to fall back to: with no compatible input the result is empty,
    // whatever is preferred.
    EXPECT_FALSE(BVMotionTrackingInputManager::inputToUse({}, BVMotionTrackingInputConfiguration{{"desk"}}));
}

TEST(MotionTrackingInputManager, CompatibleInputsLeaveOutInputsThatCannotTrack) {
    ScopedTestServices env;
    ScriptedCameraList cameras;
    cameras.add(kCaptureCard);
    cameras.add({"", "", true});  // no name, no identifier: listed as it comes
    BVMotionTrackingInputManager manager({}, &cameras);
    ASSERT_EQ(manager.compatibleInputs().size(), 1);
    EXPECT_TRUE(manager.compatibleInputs().first().name.isEmpty());
    // An input with an empty identifier is still an input, so the optional holds a value here and
    // differs from "none".
    EXPECT_EQ(manager.inputToUse()->uniqueId, "");
}

TEST(MotionTrackingInputManager, MonitoringReportsChangesFromAnyThreadOnMainOncePerBurst) {
    ScopedTestServices env;
    ScriptedCameraList cameras;
    cameras.add(kFrontCamera);
    BVMotionTrackingInputManager manager(BVMotionTrackingInputConfiguration{{"desk"}}, &cameras);
    RecordingMotionDelegate delegate;
    manager.setDelegate(&delegate);

    manager.startMonitoring();  // the first read reports what is there
    // No scheduler run is needed for this one; startMonitoring() reports before it returns.
    ASSERT_EQ(delegate.inputReports.size(), 1);
    EXPECT_EQ(delegate.inputReports.last()->uniqueId, "front");

    // Cameras come on another thread: nothing is reported there; one report on main.
    ScriptedDelivery::onOtherThread([&] {
        cameras.add(kCaptureCard);
        cameras.add(kDeskCamera);
    });
    // Still only the first report, because the changes wait in the scheduler for the main thread.
    EXPECT_EQ(delegate.inputReports.size(), 1);
    env.scheduler().runUntilIdle();
    // Two cameras were added but only one report follows, already showing the final state: "desk"
    // is preferred and now present, and the capture card is left out.
    ASSERT_EQ(delegate.inputReports.size(), 2);
    EXPECT_EQ(delegate.inputReports.last()->uniqueId, "desk");
    EXPECT_EQ(delegate.compatibleReports.last(), (QList<MotionTrackingInput>{kFrontCamera, kDeskCamera}));
    EXPECT_TRUE(delegate.onMainThread);

    // An incompatible input coming and going changes nothing worth a report.
    cameras.remove("card");
    env.scheduler().runUntilIdle();
    EXPECT_EQ(delegate.compatibleReports.size(), 2);
    EXPECT_EQ(delegate.inputReports.size(), 2);

    // The preferred camera goes: back to the first compatible; then none.
    cameras.remove("desk");
    env.scheduler().runUntilIdle();
    EXPECT_EQ(delegate.inputReports.last()->uniqueId, "front");
    cameras.clear();
    env.scheduler().runUntilIdle();
    // Losing the last camera is reported as an empty optional, not passed over in silence.
    EXPECT_FALSE(delegate.inputReports.last());
    EXPECT_TRUE(delegate.compatibleReports.last().isEmpty());
}

// A change queues a hop to the main thread, and by the time it runs the manager may have stopped
// or been destroyed. The first half stops monitoring with a hop pending, the second destroys the
// manager with one pending; neither may reach the delegate.
TEST(MotionTrackingInputManager, ReportsOnTheirWayAreDroppedOnceMonitoringStopsOrTheManagerGoes) {
    ScopedTestServices env;
    ScriptedCameraList cameras;
    RecordingMotionDelegate delegate;
    {
        BVMotionTrackingInputManager manager({}, &cameras);
        manager.setDelegate(&delegate);
        manager.startMonitoring();
        // Taken as a baseline, since starting to monitor may itself report.
        const int initialReports = delegate.compatibleReports.size();
        cameras.add(kFrontCamera);
        manager.stopMonitoring();
        env.scheduler().runUntilIdle();
        EXPECT_EQ(delegate.compatibleReports.size(), initialReports);

        // Monitoring again reads afresh and reports the camera added meanwhile.
        manager.startMonitoring();
        EXPECT_EQ(delegate.inputReports.last()->uniqueId, "front");
        // Leaves a hop pending as the scope closes. The cameras and the delegate are declared
        // outside it and so outlive the manager.
        cameras.add(kDeskCamera);
    }
    const int reportsBefore = delegate.compatibleReports.size();
    env.scheduler().runUntilIdle();  // the manager went before its hop ran
    EXPECT_EQ(delegate.compatibleReports.size(), reportsBefore);
    cameras.add(kCaptureCard);  // its observation ended with it
    // Nothing pending shows that no observer was left to queue a hop, which is stronger than
    // seeing no report.
    EXPECT_FALSE(env.scheduler().hasPending());
}

TEST(MotionTrackingInputManager, ANewConfigurationReportsTheNewInputAtOnceWhileMonitoring) {
    ScopedTestServices env;
    ScriptedCameraList cameras;
    cameras.add(kFrontCamera);
    cameras.add(kDeskCamera);
    BVMotionTrackingInputManager manager({}, &cameras);
    RecordingMotionDelegate delegate;
    manager.setDelegate(&delegate);
    manager.setConfiguration(BVMotionTrackingInputConfiguration{{"desk"}});
    EXPECT_TRUE(delegate.inputReports.isEmpty());  // not monitoring
    // The new preference takes effect at once even without monitoring; only the report is held
    // back.
    EXPECT_EQ(manager.inputToUse()->uniqueId, "desk");
    manager.startMonitoring();
    manager.setConfiguration(BVMotionTrackingInputConfiguration{{"front"}});
    // One report comes from startMonitoring() and one from the new configuration, without running
    // the scheduler.
    ASSERT_EQ(delegate.inputReports.size(), 2);
    EXPECT_EQ(delegate.inputReports.last()->uniqueId, "front");
}

TEST(MotionTrackingInputManager, TheServicesCameraListCanBeReplaced) {
    ScopedTestServices env;
    auto list = std::make_unique<ScriptedCameraList>();
    list->add(kDeskCamera);
    // Ownership moves to the services here, so the list is filled beforehand.
    CameraList::install(std::move(list));
    BVMotionTrackingInputManager manager;
    EXPECT_EQ(manager.inputToUse()->uniqueId, "desk");
    // New services bring their own empty list; the installed one does not carry over.
    ScopedTestServices other;
    EXPECT_TRUE(CameraList::current().inputs().isEmpty());
}
