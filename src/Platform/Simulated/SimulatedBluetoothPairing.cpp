/*
 * Passes scripted pairing events to one registered delegate, records the answers it gives back,
 * and plays out connection attempts that end in failure unless the device is paired in time. The
 * mutex guards the delegate, the answers and the request counts, and is released before the server
 * or the delegate is called.
 */
#include "Platform/Simulated/SimulatedBluetoothPairing.h"

#include "Platform/HearingAids.h"
#include "Platform/Log.h"
#include "Platform/Scheduler.h"
#include "Platform/Services.h"
#include "Platform/Simulated/SimulatedHearingAids.h"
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
    // Setting the same delegate again counts again; null only clears it.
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

void SimulatedBluetoothPairingAgent::connectHearingDevice(const std::shared_ptr<HearingAidDevice>& device) {
    if (!device) return;
    {
        std::lock_guard lock(_mutex);
        ++_connectRequests[device->identifier];
    }
    // A paired device is counted as asked but starts no attempt.
    if (device->paired) return;
    // The server's nearby list carries the device's connecting state: a
    // change of it is reported as a new list, as a real server does.
    device->connecting = true;
    _server.reportNearbyChange(*device);
    // A weak pointer keeps the pending timer from extending the device's life.
    const std::weak_ptr<HearingAidDevice> weak = device;
    Scheduler::main().postAfter(kHearingDeviceConnectAttemptMs, [this, alive = _lifeline.token(), weak] {
        const std::shared_ptr<HearingAidDevice> d = weak.lock();
        // The token is tested before any member is used because the agent may be gone when the
        // timer fires. An attempt that ended or led to pairing meanwhile gets no failure report.
        if (!alive || !d || !d->connecting || d->paired) return;
        d->connecting = false;
        BVLOG_AREA_INFO(kHearingAidsLogArea) << "No hearing aid of " << d->identifier << " answered";
        _server.reportNearbyChange(*d);
        // One failure per side that has a peripheral: a device with only a left one reports one, a
        // device with both reports two.
        for (const QString& peripheral : {d->left.peripheral, d->right.peripheral})
            if (!peripheral.isEmpty())
                simulatePairingFailure(BluetoothPeer{true, {QStringLiteral("IsHearingAid")}, peripheral},
                                       QStringLiteral("Pairing timed out"));
    });
}

int SimulatedBluetoothPairingAgent::connectRequests(const QString& deviceIdentifier) const {
    std::lock_guard lock(_mutex);
    return _connectRequests.value(deviceIdentifier);
}

void SimulatedBluetoothPairingAgent::simulatePairingRequest(const BluetoothPeer& peer, int type) {
    // delegate() has let go of the lock by now, so the delegate can answer from inside this call
    // through respondToPairingRequest, which takes the same non-recursive mutex.
    if (BluetoothPairingAgentDelegate* d = delegate()) d->pairingAgentPeerDidRequestPairing(peer, type, QString());
}

void SimulatedBluetoothPairingAgent::simulatePairingFailure(const BluetoothPeer& peer, const QString& error) {
    if (BluetoothPairingAgentDelegate* d = delegate()) d->pairingAgentPeerDidFailToCompletePairing(peer, error);
}

} // namespace Platform
