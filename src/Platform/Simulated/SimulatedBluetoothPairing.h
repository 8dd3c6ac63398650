#pragma once

#include "Platform/Simulated/SimulatedBluetoothDiscovery.h"

#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <atomic>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

// Bluetooth pairing and discovery, simulated: a peripheral manager, a central
// manager whose shared pairing agent meets scripted peers and records its
// answers, and discovery of connected devices by flags. No Bluetooth stack
// runs here.
namespace Platform {

// A remote peer asking to pair.
struct BluetoothPeer {
    bool isPeripheral = true;
    QStringList tags;  // "IsHearingAid" marks a hearing aid
    QString identifier;
    bool hasTag(const QString& tag) const { return tags.contains(tag); }
};

// Told of pairing requests and failures (on the thread that simulates them).
class BluetoothPairingAgentDelegate {
public:
    virtual ~BluetoothPairingAgentDelegate() = default;
    virtual void pairingAgentPeerDidRequestPairing(const BluetoothPeer& peer, int type, const QString& passkey) = 0;
    virtual void pairingAgentPeerDidFailToCompletePairing(const BluetoothPeer& peer, const QString& error) = 0;
};

// The shared pairing agent of the central managers of the installed services.
class SimulatedBluetoothPairingAgent {
public:
    struct Answer {
        QString peer;
        int type = 0;
        bool accepted = false;
        QString data;
    };

    static SimulatedBluetoothPairingAgent& shared();

    BluetoothPairingAgentDelegate* delegate() const;
    void setDelegate(BluetoothPairingAgentDelegate* delegate);
    // How many times a delegate was set (not cleared).
    int delegateRegistrations() const { return _registrations; }

    void respondToPairingRequest(const BluetoothPeer& peer, int type, bool accept, const QString& data);
    std::vector<Answer> answers() const;

    // Scripting: a peer asks to pair, or fails to; the delegate is told on
    // the calling thread.
    void simulatePairingRequest(const BluetoothPeer& peer, int type = 1);
    void simulatePairingFailure(const BluetoothPeer& peer, const QString& error);

private:
    mutable std::mutex _mutex;
    BluetoothPairingAgentDelegate* _delegate = nullptr;
    std::atomic<int> _registrations{0};
    std::vector<Answer> _answers;
};

// A central manager: made with no delegate, no queue and no options; its
// pairing agent is the shared one.
class BluetoothCentralManager {
public:
    BluetoothCentralManager();
    SimulatedBluetoothPairingAgent& sharedPairingAgent() { return SimulatedBluetoothPairingAgent::shared(); }
    // Central managers made under the installed services so far.
    static int madeCount();
};

// A peripheral manager with its delegate (told nothing here).
class BluetoothPeripheralManager {
public:
    explicit BluetoothPeripheralManager(void* delegate);
    static int madeCount();

private:
    void* _delegate;
};

} // namespace Platform
