#include "Platform/Simulated/SimulatedBluetoothPairing.h"

#include "Platform/Services.h"
#include "Platform/Simulated/SimulatedService.h"

namespace Platform {

SimulatedBluetoothPairingAgent& SimulatedBluetoothPairingAgent::shared() {
    return simulatedService<SimulatedBluetoothPairingAgent>(Services::current().bluetoothPairingAgent());
}

BluetoothPairingAgentDelegate* SimulatedBluetoothPairingAgent::delegate() const {
    std::lock_guard lock(_mutex);
    return _delegate;
}

void SimulatedBluetoothPairingAgent::setDelegate(BluetoothPairingAgentDelegate* delegate) {
    std::lock_guard lock(_mutex);
    _delegate = delegate;
    if (delegate) ++_registrations;
}

void SimulatedBluetoothPairingAgent::respondToPairingRequest(const BluetoothPeer& peer, int type, bool accept,
                                                             const QString& data) {
    std::lock_guard lock(_mutex);
    _answers.push_back({peer.identifier, type, accept, data});
}

std::vector<SimulatedBluetoothPairingAgent::Answer> SimulatedBluetoothPairingAgent::answers() const {
    std::lock_guard lock(_mutex);
    return _answers;
}

void SimulatedBluetoothPairingAgent::simulatePairingRequest(const BluetoothPeer& peer, int type) {
    if (BluetoothPairingAgentDelegate* d = delegate()) d->pairingAgentPeerDidRequestPairing(peer, type, QString());
}

void SimulatedBluetoothPairingAgent::simulatePairingFailure(const BluetoothPeer& peer, const QString& error) {
    if (BluetoothPairingAgentDelegate* d = delegate()) d->pairingAgentPeerDidFailToCompletePairing(peer, error);
}

} // namespace Platform
