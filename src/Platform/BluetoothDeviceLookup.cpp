/*
 * Reaches the installed lookup and brings an address into the one spelling used for comparing
 * devices.
 */
#include "Platform/BluetoothDeviceLookup.h"

#include "Platform/Services.h"

#include <QRegularExpression>

namespace Platform {

BluetoothDeviceLookup& BluetoothDeviceLookup::current() { return Services::current().bluetoothDevices(); }

QString BluetoothDeviceLookup::canonicalAddress(const QString& address) {
    // Group 1 captures the first separator and \1 demands it four more times, so an address mixing
    // colons and dashes is rejected.
    static const QRegularExpression pattern(
        QStringLiteral("^[0-9A-Fa-f]{2}([:-])[0-9A-Fa-f]{2}(\\1[0-9A-Fa-f]{2}){4}$"));
    if (!pattern.match(address).hasMatch()) return {};
    QString canonical = address.toUpper();
    canonical.replace(u'-', u':');
    return canonical;
}

} // namespace Platform
