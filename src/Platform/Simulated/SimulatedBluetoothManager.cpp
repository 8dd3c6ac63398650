/*
 * Holds Bluetooth state in plain members and posts to the local notification center when
 * availability, power, deny listing or a connection changes. State is written before the post, so
 * an observer reading it back sees the new value. Connection changes of devices already listed go
 * through setConnected, which posts the general status change first and the specific one second.
 */
#include "Platform/Simulated/SimulatedBluetoothManager.h"

#include "Platform/HearingNotifications.h"
#include "Platform/NotificationCenter.h"
#include "Platform/Services.h"
#include "Platform/Simulated/SimulatedService.h"

#include <QVariantMap>
#include <algorithm>

namespace Platform {

SimulatedBluetoothManager& SimulatedBluetoothManager::shared() {
    return simulatedService<SimulatedBluetoothManager>(Services::current().bluetooth());
}

void SimulatedBluetoothManager::post(const char* name, const QString& address) {
    QVariantMap info;
    if (!address.isEmpty()) info.insert(QStringLiteral("address"), address);
    Services::current().localCenter().post(QString::fromLatin1(name), info);
}

void SimulatedBluetoothManager::setAvailable(bool available) {
    if (std::exchange(_available, available) != available) post(kBluetoothAvailabilityChangedNotification);
}

void SimulatedBluetoothManager::setPowered(bool powered) {
    if (std::exchange(_powered, powered) != powered) post(kBluetoothPowerChangedNotification);
}

void SimulatedBluetoothManager::setDenyListed(bool denyListed) {
    if (std::exchange(_denyListed, denyListed) != denyListed) post(kBluetoothDenyListChangedNotification);
}

// Ignores letter case. The pointer leads into _paired, so adding or erasing a device may
// invalidate it.
SimulatedBluetoothManager::PairedDevice* SimulatedBluetoothManager::find(const QString& address) {
    auto it = std::find_if(_paired.begin(), _paired.end(),
                           [&](const PairedDevice& d) { return d.address.compare(address, Qt::CaseInsensitive) == 0; });
    return it == _paired.end() ? nullptr : &*it;
}

void SimulatedBluetoothManager::addPairedDevice(const PairedDevice& device) {
    const bool connected = device.connected;
    if (PairedDevice* known = find(device.address)) {
        const bool was = known->connected;
        *known = device;
        if (was != connected) {
            // The copy above already set the new state, and setConnected returns early when
            // nothing differs. Putting the old one back lets it see the change: a disconnected
            // device added again as connected goes to true, back to false, then to true with both
            // posts.
            known->connected = was;
            setConnected(device.address, connected);
        }
        return;
    }
    _paired.push_back(device);
    if (connected) {
        post(kBluetoothConnectionStatusChangedNotification, device.address);
        post(kBluetoothDeviceConnectedNotification, device.address);
    }
}

void SimulatedBluetoothManager::removePairedDevice(const QString& address) {
    // Disconnecting comes before erasing because setConnected has to find the entry; a connected
    // device thus posts its disconnection, and an unknown address does nothing.
    setConnected(address, false);
    std::erase_if(_paired, [&](const PairedDevice& d) { return d.address.compare(address, Qt::CaseInsensitive) == 0; });
}

void SimulatedBluetoothManager::setConnected(const QString& address, bool connected) {
    PairedDevice* device = find(address);
    if (!device || device->connected == connected) return;
    device->connected = connected;
    // Posts carry the address as stored, whatever letter case the caller used.
    const QString canonical = device->address;
    post(kBluetoothConnectionStatusChangedNotification, canonical);
    post(connected ? kBluetoothDeviceConnectedNotification : kBluetoothDeviceDisconnectedNotification, canonical);
}

void SimulatedBluetoothManager::setSpatialAudioAllowed(const QString& address, bool allowed) {
    if (PairedDevice* device = find(address)) device->spatialAudioAllowed = allowed;
}

} // namespace Platform
