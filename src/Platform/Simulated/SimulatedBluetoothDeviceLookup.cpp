/*
 * Keeps scripted devices in a map keyed by canonical address; adding, removing and finding all
 * canonicalize first, so spellings of an address with the same canonical form reach the same
 * entry.
 */
#include "Platform/Simulated/SimulatedBluetoothDeviceLookup.h"

#include "Platform/Services.h"
#include "Platform/Simulated/SimulatedService.h"

namespace Platform {

SimulatedBluetoothDeviceLookup& SimulatedBluetoothDeviceLookup::shared() {
    return simulatedService<SimulatedBluetoothDeviceLookup>(Services::current().bluetoothDevices());
}

bool SimulatedBluetoothDeviceLookup::addDevice(BluetoothDevice device) {
    device.address = canonicalAddress(device.address);
    // A malformed address has an empty canonical form; stopping here keeps an empty key out of the
    // map.
    if (device.address.isEmpty()) return false;
    _devices.insert(device.address, std::move(device));
    return true;
}

void SimulatedBluetoothDeviceLookup::removeDevice(const QString& address) { _devices.remove(canonicalAddress(address)); }

std::optional<BluetoothDevice> SimulatedBluetoothDeviceLookup::deviceForAddress(const QString& address) const {
    const auto found = _devices.constFind(canonicalAddress(address));
    if (found == _devices.constEnd()) return std::nullopt;
    return *found;
}

} // namespace Platform
