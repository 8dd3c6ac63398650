#include "Platform/Simulated/SimulatedBluetoothPairing.h"

#include "Platform/ServicesBound.h"

namespace Platform {

namespace {
struct BluetoothPairingCounts {
    std::atomic<int> centrals{0};
    std::atomic<int> peripherals{0};
};
BluetoothPairingCounts& bluetoothPairingCounts() { return perServices<BluetoothPairingCounts>(); }
} // namespace

SimulatedBluetoothPairingAgent& SimulatedBluetoothPairingAgent::shared() {
    return perServices<SimulatedBluetoothPairingAgent>();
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

BluetoothCentralManager::BluetoothCentralManager() { ++bluetoothPairingCounts().centrals; }
int BluetoothCentralManager::madeCount() { return bluetoothPairingCounts().centrals; }

BluetoothPeripheralManager::BluetoothPeripheralManager(void* delegate) : _delegate(delegate) {
    ++bluetoothPairingCounts().peripherals;
}
int BluetoothPeripheralManager::madeCount() { return bluetoothPairingCounts().peripherals; }

} // namespace Platform
