#include "AudioFixture.h"

#include "Platform/BackgroundSoundService.h"
#include "Platform/DeviceServices.h"
#include "Platform/Simulated/SimulatedBluetoothDiscovery.h"
#include "Platform/Simulated/SimulatedDeviceServices.h"
#include "Platform/Simulated/SimulatedTunePipSettingManager.h"
#include "Pages/Audio/BVPCustomizableHeadphoneListEntry.h"

#include <gtest/gtest.h>

using namespace Platform;

namespace {

// Device services of a back end of their own: each service answers as a
// simulated one does, but the set is not the simulated set, so a page that
// reached for a simulated type would find none.
class OwnDeviceServices : public DeviceServices {
public:
    HearingAidServer& hearingAidServer() override { return _inner.hearingAidServer(); }
    HearingAidSettings& hearingAidSettings() override { return _inner.hearingAidSettings(); }
    BluetoothManager& bluetooth() override { return _inner.bluetooth(); }
    BluetoothPairingAgent& bluetoothPairingAgent() override { return _inner.bluetoothPairingAgent(); }
    BluetoothDiscovery& bluetoothDiscovery() override { return _inner.bluetoothDiscovery(); }
    AccessoryManager& accessories() override { return _inner.accessories(); }
    PersonalAudioSettings& personalAudio() override { return _inner.personalAudio(); }
    BackgroundSoundServer& backgroundSoundServer() override { return _inner.backgroundSoundServer(); }
    BackgroundSoundSettings& backgroundSoundSettings() override { return _inner.backgroundSoundSettings(); }
    TunePipSettingManager& earbudSettings() override { return _inner.earbudSettings(); }

private:
    SimulatedDeviceServices _inner;
};

} // namespace

TEST_F(AudioTest, ThePageShowsAndWritesEarbudsThroughDeviceServicesOfAnotherBackEnd) {
    auto own = std::make_unique<OwnDeviceServices>();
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
    auto own = std::make_unique<OwnDeviceServices>();
    BackgroundSoundSettings& settings = own->backgroundSoundSettings();
    ASSERT_FALSE(settings.enabled());
    services().setDevices(std::move(own));

    showPage();
    settle();
    ASSERT_TRUE(page().row("AX_BACKGROUND_SOUNDS").set(true));
    settle();
    EXPECT_TRUE(settings.enabled());
}
