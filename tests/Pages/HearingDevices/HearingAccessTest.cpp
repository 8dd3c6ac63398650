#include "HearingDevicesFixture.h"
#include "Platform/Log.h"

#include "Support/AccessibilityAudit.h"
#include "Support/ForcedSweepSubjects.h"
#include "Vistra/Accessibility.h"

#include <QFontMetrics>
#include <gtest/gtest.h>

using Platform::HearingAidDevice;
using Platform::SimulatedHearingAidSettings;

// Independent adjustment, connecting, what assistive technology reads, and
// the lock of forced hearing-aid settings.

namespace {

// The registry's hearing-devices page made afresh for the forced sweep: the
// server lists what script puts there, then the page and its controller.
AuditSubjectMaker hearingSweptPage(std::function<void()> script) {
    return sweptRegisteredPage(BVPPanel::hearingAids, {.prepare = std::move(script)});
}

} // namespace

// Turning "Adjust Independently" on swaps every combined control for one per
// ear, programs included, and the page shows the same when opened again.
TEST_F(HearingDevicesTest, AdjustingIndependentlyShowsPerEarControlsAlsoAfterARestart) {
    recordPairing();
    server().setHearingAidReachable(true);
    server().setNearbyDevices({HearingAidDevice::examplePair("HA-1", "Sol")});
    Vistra::Inspector page = showPage();
    ASSERT_TRUE(page.row("AX_HEARING_AIDS_ADJUST_INDEPENDENTLY").set(true));
    settle();
    EXPECT_TRUE(settings().independentAdjustment());

    const char* perEar[] = {"AX_LEFT_HEARING_AIDS_MIXED_VOLUME",      "AX_RIGHT_HEARING_AIDS_MIXED_VOLUME",
                            "AX_LEFT_HEARING_AIDS_MICROPHONE_LEVEL",  "AX_RIGHT_HEARING_AIDS_MICROPHONE_LEVEL",
                            "AX_LEFT_HEARING_AIDS_SENSITIVITY",       "AX_RIGHT_HEARING_AIDS_SENSITIVITY",
                            "AX_LEFT_HEARING_AIDS_STREAMING_VOLUME",  "AX_RIGHT_HEARING_AIDS_STREAMING_VOLUME",
                            "AX_LEFT_HEARING_PRESETS",                "AX_RIGHT_HEARING_PRESETS",
                            "AX_LEFT_HEARING_STREAMING_PRESETS",      "AX_RIGHT_HEARING_STREAMING_PRESETS"};
    for (const char* key : perEar) EXPECT_TRUE(page.row(key).isShown()) << key;
    for (const char* key : {"AX_HEARING_AIDS_MIXED_VOLUME", "AX_HEARING_AIDS_MICROPHONE_LEVEL",
                            "AX_HEARING_AIDS_SENSITIVITY", "AX_HEARING_COMBINED_PRESETS"})
        EXPECT_FALSE(page.row(key).exists()) << key;
    EXPECT_EQ(page.row("AX_LEFT_HEARING_PRESETS").accessibleName(), "Programs, Left Ear");
    EXPECT_EQ(page.row("AX_RIGHT_HEARING_AIDS_SENSITIVITY").accessibleName(), "Sensitivity, Right Ear");

    // Each ear's slider moves that ear alone.
    auto device = controller().currentHearingDevice();
    ASSERT_TRUE(page.row("AX_LEFT_HEARING_AIDS_MICROPHONE_LEVEL").set(0.2));
    settle();
    EXPECT_DOUBLE_EQ(device->left.microphone, 0.2);
    EXPECT_DOUBLE_EQ(device->right.microphone, 0.5);

    // A controller made afresh, as at the next start, reads the switch back.
    BVPHearingAidsViewController again;
    again.viewDidAppear();
    settle();
    BVPCustomizableHearingAidsListEntry& entry = again.model()->currentlyPairedHearingAids();
    EXPECT_TRUE(entry.shouldAdjustIndependently);
    EXPECT_TRUE(entry.shouldShowMixedVolumeForLeftHearingAids);
    EXPECT_TRUE(entry.shouldShowProgramsForRightHearingAids);
    EXPECT_FALSE(entry.shouldShowMixedVolumeForCombinedHearingAids);
    EXPECT_FALSE(entry.shouldShowProgramsForCombinedHearingAids);
}

// Connect shows a named waiting indicator while the device reports that it
// is connecting; when no hearing aid answers, the failure is logged only and
// Connect is offered again.
TEST_F(HearingDevicesTest, ConnectShowsProgressWhileTheDeviceConnects) {
    Vistra::Inspector page = showPage();
    EXPECT_TRUE(hearingHasWidgetNamed(pageWidget(), "Searching…"));

    auto d = HearingAidDevice::examplePair("HA-2", "Sol");
    d->paired = false;
    server().setNearbyDevices({d});
    settle();
    ASSERT_TRUE(page.rowWithText("Connect").press());
    settle();
    EXPECT_FALSE(page.rowWithText("Connect").exists());
    EXPECT_TRUE(hearingHasWidgetNamed(pageWidget(), "Connecting…"));
    EXPECT_TRUE(passesAccessibilityAudit(&pageWidget(), page));

    Platform::LogCapture log;
    Platform::Services::current().virtualScheduler()->advance(Platform::BluetoothPairingAgent::kHearingDeviceConnectAttemptMs);
    settle();
    EXPECT_TRUE(log.contains("HA-2-L - Pairing timed out"));
    EXPECT_TRUE(page.rowWithText("Connect").isShown());
    EXPECT_FALSE(hearingHasWidgetNamed(pageWidget(), "Connecting…"));
    EXPECT_EQ(visibleClassicAlert(), nullptr);
}

// A nearby device known only by its identifier and name (no hearing aid to
// pair yet) connects and stops as the device reports it, with no alert, and
// can be tried again.
TEST_F(HearingDevicesTest, ADeviceWithLittleDataStopsConnectingAsItReports) {
    auto bare = std::make_shared<HearingAidDevice>();
    bare->identifier = QStringLiteral("HA-3");
    bare->name = QStringLiteral("Bare Aids");
    server().setNearbyDevices({bare});
    Vistra::Inspector page = showPage();
    ASSERT_TRUE(page.rowWithText("Connect").press());
    settle();
    EXPECT_TRUE(hearingHasWidgetNamed(pageWidget(), "Connecting…"));

    Platform::Services::current().virtualScheduler()->advance(Platform::BluetoothPairingAgent::kHearingDeviceConnectAttemptMs);
    settle();
    EXPECT_FALSE(hearingHasWidgetNamed(pageWidget(), "Connecting…"));
    EXPECT_TRUE(page.rowWithText("Connect").isShown());
    EXPECT_EQ(visibleClassicAlert(), nullptr);
    EXPECT_TRUE(passesAccessibilityAudit(&pageWidget(), page));

    // Pressed again, it is tried again.
    ASSERT_TRUE(page.rowWithText("Connect").press());
    settle();
    EXPECT_EQ(agent().connectRequests(bare->identifier), 2);
    EXPECT_TRUE(hearingHasWidgetNamed(pageWidget(), "Connecting…"));
}

// Sliders are named for their section and ear, read the value they show, and
// a long program name is drawn elided yet read whole.
TEST_F(HearingDevicesTest, ControlsReadAsTheyShow) {
    recordPairing();
    server().setHearingAidReachable(true);
    auto d = HearingAidDevice::examplePair("HA-1", "Sol");
    d->left.treble = d->right.treble = 3;
    const QString longName = QString(400, QLatin1Char('W'));
    d->allPrograms.front()->name = longName;
    server().setNearbyDevices({d});
    Vistra::Inspector page = showPage();

    EXPECT_EQ(page.row("AX_HEARING_AIDS_TREBLE").accessibleValue(), "2");
    const std::pair<const char*, const char*> names[] = {
        {"AX_HEARING_AIDS_MIXED_VOLUME", "Volume, Both Ears"},
        {"AX_HEARING_AIDS_MICROPHONE_LEVEL", "Microphone Level, Both Ears"},
        {"AX_HEARING_AIDS_SENSITIVITY", "Sensitivity, Both Ears"},
        {"AX_HEARING_AIDS_TREBLE", "Treble"},
        {"AX_HEARING_COMBINED_PRESETS", "Programs, Both Ears"},
    };
    for (const auto& [key, name] : names) EXPECT_EQ(page.row(key).accessibleName(), name) << key;

    const Vistra::Row programs = page.row("AX_HEARING_COMBINED_PRESETS");
    EXPECT_EQ(programs.accessibleValue(), longName);
    EXPECT_LT(programs.control()->sizeHint().width(), QFontMetrics(programs.control()->font()).horizontalAdvance(longName));
    EXPECT_TRUE(passesAccessibilityAudit(&pageWidget(), page));
}

// Forced stream and adjustment settings lock their switches, which show
// the forced value and say why.
TEST_F(HearingDevicesTest, ForcedHearingAidSettingsLockTheirSwitches) {
    recordPairing();
    server().setHearingAidReachable(true);
    forceValues(services(), {{QString::fromLatin1(SimulatedHearingAidSettings::kDomain),
                        {{"StreamToLeftAid", false}, {"IndependentAdjustment", true}, {"MultideviceSettings", false}}}});
    server().setNearbyDevices({HearingAidDevice::examplePair("HA-1", "Sol")});
    Vistra::Inspector page = showPage();
    for (const char* key : {"AX_HEARING_AIDS_STREAMING_TO_LEFT", "AX_HEARING_AIDS_ADJUST_INDEPENDENTLY",
                            "AX_HEARING_AIDS_MULTI_DEVICE_SETTING"}) {
        ASSERT_TRUE(page.row(key).isShown()) << key;
        EXPECT_TRUE(Vistra::isLockedControl(page.row(key).control())) << key;
    }
    EXPECT_FALSE(page.row("AX_HEARING_AIDS_STREAMING_TO_LEFT").isOn());
    EXPECT_TRUE(page.row("AX_HEARING_AIDS_ADJUST_INDEPENDENTLY").isOn());
    EXPECT_FALSE(Vistra::isLockedControl(page.row("AX_HEARING_AIDS_STREAMING_TO_RIGHT").control()));
    EXPECT_TRUE(passesAccessibilityAudit(&pageWidget(), page));
    clearForcedValues(services());
}

TEST_F(HearingDevicesTest, EveryStateOfThePagePassesTheForcedSweep) {
    struct Subject {
        const char* state;
        std::function<void()> script;
    };
    const Subject subjects[] = {
        {"paired",
         [this] {
             recordPairing();
             server().setHearingAidReachable(true);
             server().setNearbyDevices({HearingAidDevice::examplePair("HA-1", "Sol")});
         }},
        {"nearby",
         [this] {
             settings().setPairedHearingAids(QVariant());
             auto d = HearingAidDevice::examplePair("HA-2", "Sol");
             d->paired = false;
             server().setNearbyDevices({d});
         }},
    };
    // The page goes through its states here: no section may take over
    // another's widgets on the way.
    Platform::LogCapture log;
    for (const Subject& s : subjects) {
        SCOPED_TRACE(s.state);
        EXPECT_TRUE(auditForcedSweep(hearingSweptPage(s.script)));
    }
    EXPECT_FALSE(log.containsPrefix(QStringLiteral("Vistra: a row without a key")));
}
