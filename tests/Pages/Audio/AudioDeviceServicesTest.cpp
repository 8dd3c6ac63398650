#include "AudioFixture.h"

#include "Platform/BackgroundSoundService.h"
#include "Platform/DeviceServices.h"
#include "Platform/Simulated/SimulatedBluetoothDiscovery.h"
#include "Platform/Simulated/SimulatedDeviceServices.h"
#include "Platform/Simulated/SimulatedTunePipSettingManager.h"
#include "Pages/Audio/BVPCustomizableHeadphoneListEntry.h"
#include "Support/ForeignDeviceServices.h"

#include <gtest/gtest.h>

using namespace Platform;

TEST_F(AudioTest, ThePageShowsAndWritesEarbudsThroughDeviceServicesOfAnotherBackEnd) {
    auto own = std::make_unique<ForeignDeviceServices>();
    auto& earbuds = static_cast<SimulatedTunePipSettingManager&>(own->earbudSettings());
    earbuds.delivery.mode = ScriptedDelivery::Mode::CallingThread;
    static_cast<SimulatedBluetoothDiscovery&>(own->bluetoothDiscovery()).delivery.mode =
        ScriptedDelivery::Mode::CallingThread;
    static_cast<SimulatedAccessoryManager&>(own->accessories()).delivery.mode = ScriptedDelivery::Mode::CallingThread;
    const QString address = QStringLiteral("AA:BB:CC:DD:EE:01");
    earbuds.pair(address, QStringLiteral("Desk pair"));
    services().setDevices(std::move(own));
    ASSERT_EQ(dynamic_cast<SimulatedDeviceServices*>(&services().devices()), nullptr);

    showPage();
    settle();
    EXPECT_TRUE(page().row("AX_HEADPHONES." + address).isShown());
    ASSERT_TRUE(page().row("AX_HEADPHONE_PRESS_SPEED").set(QVariant::fromValue(kBVPTunePipTapSpeedSlowest)));
    EXPECT_EQ(earbuds.tapSpeedForDeviceAddress(address), kBVPTunePipTapSpeedSlowest);
}

// The registry makes the controller before a back end may replace the
// device set: the controller keeps no service of the old set, so what the
// page writes reaches the new set, and nothing reaches the old one once gone.
TEST_F(AudioTest, AControllerMadeBeforeTheDeviceSetIsReplacedWritesToTheNewSet) {
    controller();
    auto own = std::make_unique<ForeignDeviceServices>();
    BackgroundSoundSettings& settings = own->backgroundSoundSettings();
    ASSERT_FALSE(settings.enabled());
    services().setDevices(std::move(own));

    showPage();
    settle();
    ASSERT_TRUE(page().row("AX_BACKGROUND_SOUNDS").set(true));
    settle();
    EXPECT_TRUE(settings.enabled());
}
