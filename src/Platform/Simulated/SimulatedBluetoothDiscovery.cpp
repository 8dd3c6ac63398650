#include "Platform/Simulated/SimulatedBluetoothDiscovery.h"

#include "Platform/ServicesBound.h"

namespace Platform {

SimulatedBluetoothDiscovery& SimulatedBluetoothDiscovery::shared() { return perServices<SimulatedBluetoothDiscovery>(); }

void SimulatedBluetoothDiscovery::setError(const QString& error) {
    std::lock_guard lock(_mutex);
    _error = error;
}

void SimulatedBluetoothDiscovery::devicesMatchingAddress(
    const QString& address, std::function<void(const QList<BluetoothDevice>&, const QString&)> completion) {
    QString error;
    {
        std::lock_guard lock(_mutex);
        ++_lookups;
        error = _error;
    }
    QList<BluetoothDevice> devices;
    if (error.isEmpty()) {
        if (const auto device = BluetoothDeviceLookup::current().deviceForAddress(address)) devices << *device;
    }
    delivery.deliver([completion = std::move(completion), devices, error] { completion(devices, error); });
}

int SimulatedBluetoothDiscovery::lookups() const {
    std::lock_guard lock(_mutex);
    return _lookups;
}

} // namespace Platform
