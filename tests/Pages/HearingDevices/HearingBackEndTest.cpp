#include "HearingDevicesFixture.h"

#include "Support/ForeignDeviceServices.h"

#include <QMessageBox>
#include <gtest/gtest.h>

using Platform::HearingAidDevice;

// The page reaches devices only through the services, so a device back end
// of its own drives it: connecting a nearby device, which fails when none
// of its hearing aids answers, then the paired device's volumes, tone,
// programs and independent adjustment.
TEST_F(HearingDevicesTest, ADeviceBackEndOfItsOwnDrivesThePage) {
    auto own = std::make_unique<ForeignDeviceServices>();
    ForeignDeviceServices& devices = *own;
    services().setDevices(std::move(own));
    Platform::SimulatedHearingAidServer& listing = devices.simulatedHearingAidServer();
    auto nearby = HearingAidDevice::examplePair("HA-2", "Luna");
    nearby->paired = false;
    listing.setNearbyDevices({nearby});
    Vistra::Inspector page = showPage();

    ASSERT_TRUE(page.rowWithText("Connect").press());
    settle();
    EXPECT_EQ(devices.simulatedPairingAgent().connectRequests("HA-2"), 1);
    EXPECT_TRUE(nearby->connecting);
    EXPECT_TRUE(hearingHasWidgetNamed(pageWidget(), "Connecting…"));  // the server's list told it
    scheduler().advance(Platform::BluetoothPairingAgent::kHearingDeviceConnectAttemptMs);
    settle();
    EXPECT_FALSE(nearby->connecting);
    EXPECT_TRUE(page.rowWithText("Connect").isShown());
    EXPECT_FALSE(hearingHasWidgetNamed(pageWidget(), "Connecting…"));

    devices.hearingAidSettings().setPairedHearingAids(QVariantMap{{"Name", "Sol"}});
    listing.setHearingAidReachable(true);
    auto pair = HearingAidDevice::examplePair("HA-1", "Sol");
    listing.setNearbyDevices({pair});
    settle();
    ASSERT_EQ(controller().currentHearingDevice(), pair);
    ASSERT_TRUE(page.row("AX_HEARING_AIDS_MIXED_VOLUME").set(0.8));
    ASSERT_TRUE(page.row("AX_HEARING_AIDS_TREBLE").set(20));
    ASSERT_TRUE(page.row("AX_HEARING_COMBINED_PRESETS").set(2));
    settle();
    EXPECT_DOUBLE_EQ(pair->left.mixed, 0.8);
    EXPECT_DOUBLE_EQ(pair->right.mixed, 0.8);
    EXPECT_EQ(pair->left.treble, 20);
    ASSERT_EQ(listing.selectCommands("HA-1").size(), 1u);
    EXPECT_EQ(listing.selectCommands("HA-1")[0].first->name, "Restaurant");

    // The settings' switch gives the device per-ear controls.
    ASSERT_TRUE(page.row("AX_HEARING_AIDS_ADJUST_INDEPENDENTLY").set(true));
    settle();
    EXPECT_TRUE(devices.hearingAidSettings().independentAdjustment());
    EXPECT_FALSE(page.row("AX_HEARING_AIDS_MIXED_VOLUME").exists());
    ASSERT_TRUE(page.row("AX_RIGHT_HEARING_AIDS_MIXED_VOLUME").set(0.3));
    settle();
    EXPECT_DOUBLE_EQ(pair->right.mixed, 0.3);
    EXPECT_DOUBLE_EQ(pair->left.mixed, 0.8);
}
