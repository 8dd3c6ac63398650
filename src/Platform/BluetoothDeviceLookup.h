#pragma once

#include <QIcon>
#include <QString>
#include <optional>

namespace Platform {

// A classic Bluetooth device this computer knows.
struct BluetoothDevice {
    QString address;  // canonical: "AA:BB:CC:DD:EE:FF"
    QString name;
    QIcon image;      // what the device looks like; may be null
};

// Finds the classic Bluetooth devices this computer knows by address. There
// is no Bluetooth stack here to ask: every run uses the simulated lookup,
// which knows the devices that a test or a simulation scenario adds.
class BluetoothDeviceLookup {
public:
    virtual ~BluetoothDeviceLookup() = default;

    // The lookup of the installed services.
    static BluetoothDeviceLookup& current();

    // The device at address, written with colons or dashes in either case;
    // none when no such device is known or the address is malformed.
    virtual std::optional<BluetoothDevice> deviceForAddress(const QString& address) const = 0;

    // Six hexadecimal pairs, upper case, joined by colons; empty when address
    // is not six pairs joined by colons or dashes.
    static QString canonicalAddress(const QString& address);
};

} // namespace Platform
