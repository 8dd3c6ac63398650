#pragma once

#include "Platform/BluetoothDeviceLookup.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

// Bluetooth as the pages reach it through Services: the manager's state and
// paired devices, discovery, and the shared pairing agent of the central
// managers.
namespace Platform {

class HearingAidDevice;
class Services;

// Whether Bluetooth is available and powered, whether this machine is on
// the Bluetooth deny list, and the paired devices with their connection and
// whether spatial audio is allowed for them (Services::bluetooth()). Every
// change is posted in-process (HearingNotifications.h). Main thread only.
class BluetoothManager {
public:
    struct PairedDevice {
        QString address;
        QString name;
        bool connected = false;
        bool spatialAudioAllowed = false;
    };

    virtual ~BluetoothManager() = default;

    virtual bool available() const = 0;
    virtual bool powered() const = 0;
    virtual void setPowered(bool powered) = 0;
    virtual bool denyListed() const = 0;
    virtual void setDenyListed(bool denyListed) = 0;
    virtual const std::vector<PairedDevice>& pairedDevices() const = 0;
};

// A connected device as discovery by flags reports it.
struct BluetoothDiscoveredDevice {
    int vendorIDSource = 0;  // 1: Bluetooth numbering, 2: USB numbering
    quint16 vendorID = 0;
    quint32 productID = 0;
};

// Bluetooth device discovery (Services::bluetoothDiscovery()).
class BluetoothDiscovery {
public:
    virtual ~BluetoothDiscovery() = default;

    // completion receives the matching devices (none or one) and an error
    // text (empty without an error), possibly on another thread. A
    // malformed address matches nothing.
    virtual void devicesMatchingAddress(
        const QString& address,
        std::function<void(const QList<BluetoothDevice>& devices, const QString& error)> completion) = 0;
    // The connected devices for flags, or none with error set.
    virtual std::optional<std::vector<BluetoothDiscoveredDevice>> devicesForFlags(quint32 flags, QString* error) const = 0;
};

// A remote peer asking to pair.
struct BluetoothPeer {
    bool isPeripheral = true;
    QStringList tags;  // "IsHearingAid" marks a hearing aid
    QString identifier;
    bool hasTag(const QString& tag) const { return tags.contains(tag); }
};

// Told of pairing requests and failures (on the thread that reports them).
class BluetoothPairingAgentDelegate {
public:
    virtual ~BluetoothPairingAgentDelegate() = default;
    virtual void pairingAgentPeerDidRequestPairing(const BluetoothPeer& peer, int type, const QString& passkey) = 0;
    virtual void pairingAgentPeerDidFailToCompletePairing(const BluetoothPeer& peer, const QString& error) = 0;
};

// The shared pairing agent of the central managers
// (Services::bluetoothPairingAgent()).
class BluetoothPairingAgent {
public:
    // How long connecting a hearing device that is not paired may take: by
    // then the agent has told its delegate of each of the device's hearing
    // aids that failed to pair.
    static constexpr int kHearingDeviceConnectAttemptMs = 8000;

    virtual ~BluetoothPairingAgent() = default;

    virtual BluetoothPairingAgentDelegate* delegate() const = 0;
    virtual void setDelegate(BluetoothPairingAgentDelegate* delegate) = 0;
    virtual void respondToPairingRequest(const BluetoothPeer& peer, int type, bool accept, const QString& data) = 0;
    // Starts connecting a hearing device the hearing-aid server listed. A
    // device that is not paired reports itself connecting; its hearing aids
    // then ask to pair through this agent, or fail to
    // (pairingAgentPeerDidFailToCompletePairing). Main thread.
    virtual void connectHearingDevice(const std::shared_ptr<HearingAidDevice>& device) = 0;
};

// A central manager: made with no delegate, no queue and no options; its
// pairing agent is the shared one of the services it is made for (handed to
// work that makes it off the main thread).
class BluetoothCentralManager {
public:
    explicit BluetoothCentralManager(Services& services);
    BluetoothPairingAgent& sharedPairingAgent();
    // Central managers made under the installed services so far.
    static int madeCount();

private:
    Services* _services;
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
