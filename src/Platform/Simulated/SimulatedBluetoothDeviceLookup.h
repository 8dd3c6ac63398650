#pragma once

#include "Platform/BluetoothDeviceLookup.h"

#include <QMap>

namespace Platform {

// Knows the devices a test or a simulation scenario adds, and no others.
class SimulatedBluetoothDeviceLookup final : public BluetoothDeviceLookup {
public:
    // The simulated lookup of the installed services; stops the process when
    // another one is installed.
    static SimulatedBluetoothDeviceLookup& shared();

    // Adds the device, or replaces the one at its address; false (and
    // nothing added) when the address is malformed.
    bool addDevice(BluetoothDevice device);
    void removeDevice(const QString& address);

    std::optional<BluetoothDevice> deviceForAddress(const QString& address) const override;

private:
    QMap<QString, BluetoothDevice> _devices;  // by canonical address
};

} // namespace Platform
