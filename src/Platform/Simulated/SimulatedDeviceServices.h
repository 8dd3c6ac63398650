#pragma once

#include "Platform/DeviceServices.h"

#include <memory>

namespace Platform {

class SimulatedAccessoryManager;
class SimulatedBackgroundSoundServer;
class SimulatedBackgroundSoundSettings;
class SimulatedBluetoothDiscovery;
class SimulatedBluetoothManager;
class SimulatedBluetoothPairingAgent;
class SimulatedHearingAidServer;
class SimulatedHearingAidSettings;
class SimulatedPersonalAudioSettings;
class SimulatedTunePipSettingManager;

// The simulated device services: each made when first asked for (under the
// installed services, whose store and centres they use) and scripted by
// tests and scenarios. Main thread: work off it is handed the service it
// uses. The pairing agent reports to this set's hearing-aid server.
class SimulatedDeviceServices : public DeviceServices {
public:
    SimulatedDeviceServices();
    ~SimulatedDeviceServices() override;

    HearingAidServer& hearingAidServer() override;
    HearingAidSettings& hearingAidSettings() override;
    BluetoothManager& bluetooth() override;
    BluetoothPairingAgent& bluetoothPairingAgent() override;
    BluetoothDiscovery& bluetoothDiscovery() override;
    AccessoryManager& accessories() override;
    PersonalAudioSettings& personalAudio() override;
    BackgroundSoundServer& backgroundSoundServer() override;
    BackgroundSoundSettings& backgroundSoundSettings() override;
    TunePipSettingManager& earbudSettings() override;

private:
    // Declared in the order they may use one another (the settings before
    // the server that reads them); destroyed in reverse.
    std::unique_ptr<SimulatedBluetoothManager> _bluetooth;
    std::unique_ptr<SimulatedBluetoothDiscovery> _discovery;
    std::unique_ptr<SimulatedHearingAidSettings> _hearingAidSettings;
    std::unique_ptr<SimulatedHearingAidServer> _hearingAidServer;
    std::unique_ptr<SimulatedBluetoothPairingAgent> _pairingAgent;  // reports to _hearingAidServer
    std::unique_ptr<SimulatedAccessoryManager> _accessories;
    std::unique_ptr<SimulatedPersonalAudioSettings> _personalAudio;
    std::unique_ptr<SimulatedBackgroundSoundSettings> _backgroundSoundSettings;
    std::unique_ptr<SimulatedBackgroundSoundServer> _backgroundSoundServer;
    std::unique_ptr<SimulatedTunePipSettingManager> _earbudSettings;
};

} // namespace Platform
