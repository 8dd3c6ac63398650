#pragma once

namespace Platform {

class AccessoryManager;
class BackgroundSoundServer;
class BackgroundSoundSettings;
class BluetoothDiscovery;
class BluetoothManager;
class BluetoothPairingAgent;
class HearingAidServer;
class HearingAidSettings;
class PersonalAudioSettings;
class TunePipSettingManager;

// The hearing and audio device services of one Services object: hearing
// aids, Bluetooth, the accessory manager, personal audio, background sounds
// and the earbud settings. Pages reach them through Services; a back end
// supplies all of them as one set (Services::setDevices()). Each service may
// be made when first asked for, under the installed services.
class DeviceServices {
public:
    virtual ~DeviceServices() = default;

    virtual HearingAidServer& hearingAidServer() = 0;
    virtual HearingAidSettings& hearingAidSettings() = 0;
    virtual BluetoothManager& bluetooth() = 0;
    virtual BluetoothPairingAgent& bluetoothPairingAgent() = 0;
    virtual BluetoothDiscovery& bluetoothDiscovery() = 0;
    virtual AccessoryManager& accessories() = 0;
    virtual PersonalAudioSettings& personalAudio() = 0;
    virtual BackgroundSoundServer& backgroundSoundServer() = 0;
    virtual BackgroundSoundSettings& backgroundSoundSettings() = 0;
    virtual TunePipSettingManager& earbudSettings() = 0;
};

} // namespace Platform
