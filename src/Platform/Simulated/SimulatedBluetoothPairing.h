#pragma once

#include "Platform/Bluetooth.h"
#include "Platform/Lifeline.h"
#include "Platform/Simulated/SimulatedBluetoothDiscovery.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <atomic>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

// The shared pairing agent, simulated: it meets scripted peers and records
// its answers. No Bluetooth stack runs here.
namespace Platform {

class SimulatedHearingAidServer;

class SimulatedBluetoothPairingAgent : public BluetoothPairingAgent {
public:
    struct Answer {
        QString peer;
        int type = 0;
        bool accepted = false;
        QString data;
    };

    // Reports a device's connecting state through server's nearby list.
    explicit SimulatedBluetoothPairingAgent(SimulatedHearingAidServer& server) : _server(server) {}

    static SimulatedBluetoothPairingAgent& shared();

    BluetoothPairingAgentDelegate* delegate() const override;
    void setDelegate(BluetoothPairingAgentDelegate* delegate) override;
    // How many times a delegate was set (not cleared).
    int delegateRegistrations() const { return _registrations; }

    void respondToPairingRequest(const BluetoothPeer& peer, int type, bool accept, const QString& data) override;
    std::vector<Answer> answers() const;

    // No hearing aid answers from this machine: a device that is not paired
    // connects (the server's nearby list reports it) and stops connecting
    // kHearingDeviceConnectAttemptMs later, unless paired by then; the list
    // reports that too, and each of its hearing aids fails to pair.
    void connectHearingDevice(const std::shared_ptr<HearingAidDevice>& device) override;
    // How many times a device was asked to connect.
    int connectRequests(const QString& deviceIdentifier) const;

    // Scripting: a peer asks to pair, or fails to; the delegate is told on
    // the calling thread.
    void simulatePairingRequest(const BluetoothPeer& peer, int type = 1);
    void simulatePairingFailure(const BluetoothPeer& peer, const QString& error);

private:
    SimulatedHearingAidServer& _server;
    mutable std::mutex _mutex;
    BluetoothPairingAgentDelegate* _delegate = nullptr;
    std::atomic<int> _registrations{0};
    std::vector<Answer> _answers;
    QHash<QString, int> _connectRequests;
    Lifeline _lifeline;
};

} // namespace Platform
