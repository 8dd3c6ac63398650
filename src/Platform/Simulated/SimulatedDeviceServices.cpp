/*
 * Hands out the simulated device services by filling one member slot per service. Each accessor
 * passes its slot to a shared helper, which constructs the object if the slot is empty and returns
 * what the slot holds, so repeated calls give the same object. Nothing here locks, so two threads
 * must not ask for a service at the same time.
 */
#include "Platform/Simulated/SimulatedDeviceServices.h"

#include "Platform/Simulated/SimulatedAccessoryManager.h"
#include "Platform/Simulated/SimulatedBackgroundSoundServer.h"
#include "Platform/Simulated/SimulatedBackgroundSoundSettings.h"
#include "Platform/Simulated/SimulatedBluetoothDiscovery.h"
#include "Platform/Simulated/SimulatedBluetoothManager.h"
#include "Platform/Simulated/SimulatedBluetoothPairing.h"
#include "Platform/Simulated/SimulatedHearingAids.h"
#include "Platform/Simulated/SimulatedPersonalAudio.h"
#include "Platform/Simulated/SimulatedTunePipSettingManager.h"

namespace Platform {

namespace {
// The parts matter only on the call that constructs; later calls ignore them. The slot is filled
// after the constructor returns, so a constructor that asks this set for its own service would
// find the slot empty and start a second one.
template <class T, class... Parts>
T& madeOnFirstUse(std::unique_ptr<T>& slot, Parts&... parts) {
    if (!slot) slot = std::make_unique<T>(parts...);
    return *slot;
}
} // namespace

// Defined here and not in the header because the slots are unique_ptrs to types the header only
// forward-declares, and destroying them needs the complete types.
SimulatedDeviceServices::SimulatedDeviceServices() = default;
SimulatedDeviceServices::~SimulatedDeviceServices() = default;

HearingAidServer& SimulatedDeviceServices::hearingAidServer() { return madeOnFirstUse(_hearingAidServer); }
HearingAidSettings& SimulatedDeviceServices::hearingAidSettings() { return madeOnFirstUse(_hearingAidSettings); }
BluetoothManager& SimulatedDeviceServices::bluetooth() { return madeOnFirstUse(_bluetooth); }
// Asking for the agent first creates the server too; a later hearingAidServer() returns that same
// object.
BluetoothPairingAgent& SimulatedDeviceServices::bluetoothPairingAgent() {
    // Its server is this set's, whatever set the installed services hold.
    return madeOnFirstUse(_pairingAgent, madeOnFirstUse(_hearingAidServer));
}
BluetoothDiscovery& SimulatedDeviceServices::bluetoothDiscovery() { return madeOnFirstUse(_discovery); }
AccessoryManager& SimulatedDeviceServices::accessories() { return madeOnFirstUse(_accessories); }
PersonalAudioSettings& SimulatedDeviceServices::personalAudio() { return madeOnFirstUse(_personalAudio); }
BackgroundSoundServer& SimulatedDeviceServices::backgroundSoundServer() { return madeOnFirstUse(_backgroundSoundServer); }
BackgroundSoundSettings& SimulatedDeviceServices::backgroundSoundSettings() {
    return madeOnFirstUse(_backgroundSoundSettings);
}
TunePipSettingManager& SimulatedDeviceServices::earbudSettings() { return madeOnFirstUse(_earbudSettings); }

} // namespace Platform
