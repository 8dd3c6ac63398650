#pragma once

#include "Platform/Bluetooth.h"
#include "Platform/BluetoothDeviceLookup.h"
#include "Platform/ScriptedDelivery.h"

#include <QList>
#include <QString>
#include <functional>
#include <atomic>
#include <mutex>
#include <optional>
#include <vector>

namespace Platform {

// Bluetooth device discovery, simulated: asks the installed
// BluetoothDeviceLookup for the devices whose address matches exactly and
// answers through delivery (on another thread unless scripted otherwise).
// A test may make every lookup fail with an error text. Discovery of
// connected devices by flags answers scripted devices per flags value, or an
// error.
class SimulatedBluetoothDiscovery : public BluetoothDiscovery {
public:
    // The discovery of the installed services.
    static SimulatedBluetoothDiscovery& shared();

    ScriptedDelivery delivery;

    // Non-empty: every lookup answers this error and no device.
    void setError(const QString& error);

    // completion receives the matching devices (none or one) and an error
    // text (empty without an error). A malformed address matches nothing.
    void devicesMatchingAddress(const QString& address,
                                std::function<void(const QList<BluetoothDevice>& devices, const QString& error)> completion) override;
    int lookups() const;

    // The devices for flags (none when nothing is scripted), or none with
    // error set.
    std::optional<std::vector<BluetoothDiscoveredDevice>> devicesForFlags(quint32 flags, QString* error) const override;
    void script(quint32 flags, std::vector<BluetoothDiscoveredDevice> devices);
    void scriptError(const QString& error);
    int queries() const { return _queries; }

private:
    mutable std::mutex _mutex;
    QString _error;
    int _lookups = 0;
    quint32 _flags = 0;
    std::optional<std::vector<BluetoothDiscoveredDevice>> _devices;
    QString _flagsError;
    mutable std::atomic<int> _queries{0};
};

} // namespace Platform
