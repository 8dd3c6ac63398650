/*
 * Answers two independent kinds of query from scripted state: by address, through the installed
 * device lookup and delivery, and by flags, returned directly. Each has its own error text, and
 * one mutex guards the scripted state of both.
 */
#include "Platform/Simulated/SimulatedBluetoothDiscovery.h"

#include "Platform/Services.h"
#include "Platform/Simulated/SimulatedService.h"

namespace Platform {

SimulatedBluetoothDiscovery& SimulatedBluetoothDiscovery::shared() {
    return simulatedService<SimulatedBluetoothDiscovery>(Services::current().bluetoothDiscovery());
}

void SimulatedBluetoothDiscovery::setError(const QString& error) {
    std::lock_guard lock(_mutex);
    _error = error;
}

void SimulatedBluetoothDiscovery::devicesMatchingAddress(
    const QString& address, std::function<void(const QList<BluetoothDevice>&, const QString&)> completion) {
    // The error is copied and the lock dropped before the lookup and the delivery, so a completion
    // run on this thread can call lookups() or setError() without deadlocking.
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

std::optional<std::vector<BluetoothDiscoveredDevice>> SimulatedBluetoothDiscovery::devicesForFlags(quint32 flags,
                                                                                                QString* error) const {
    ++_queries;
    std::lock_guard lock(_mutex);
    if (!_flagsError.isEmpty()) {
        if (error) *error = _flagsError;
        return std::nullopt;
    }
    // Flags are compared whole, not bit by bit: after script(3, ...), a query for 1 gets an empty
    // vector. That is still an answer; nullopt is kept for the scripted error.
    if (!_devices || flags != _flags) return std::vector<BluetoothDiscoveredDevice>{};
    return _devices;
}

void SimulatedBluetoothDiscovery::script(quint32 flags, std::vector<BluetoothDiscoveredDevice> devices) {
    std::lock_guard lock(_mutex);
    _flags = flags;
    _devices = std::move(devices);
    // Without this, an earlier scriptError would go on hiding the new devices.
    _flagsError.clear();
}

void SimulatedBluetoothDiscovery::scriptError(const QString& error) {
    std::lock_guard lock(_mutex);
    _flagsError = error;
}

} // namespace Platform
