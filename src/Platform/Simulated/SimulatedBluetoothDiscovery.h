#pragma once

#include "Platform/BluetoothDeviceLookup.h"
#include "Platform/ScriptedDelivery.h"

#include <QList>
#include <QString>
#include <functional>
#include <mutex>

namespace Platform {

// Bluetooth device discovery, simulated: asks the installed
// BluetoothDeviceLookup for the devices whose address matches exactly and
// answers through delivery (on another thread unless scripted otherwise).
// A test may make every lookup fail with an error text.
class SimulatedBluetoothDiscovery {
public:
    // The discovery of the installed services.
    static SimulatedBluetoothDiscovery& shared();

    ScriptedDelivery delivery;

    // Non-empty: every lookup answers this error and no device.
    void setError(const QString& error);

    // completion receives the matching devices (none or one) and an error
    // text (empty without an error). A malformed address matches nothing.
    void devicesMatchingAddress(const QString& address,
                                std::function<void(const QList<BluetoothDevice>& devices, const QString& error)> completion);
    int lookups() const;

private:
    mutable std::mutex _mutex;
    QString _error;
    int _lookups = 0;
};

} // namespace Platform
