#pragma once

#include <QtGlobal>
#include <array>

// The maker's identifiers the hearing-devices page looks for among connected
// Bluetooth devices. These are this project's own values, standing in for the
// maker's registered numbers.
namespace Platform::HearingDeviceIdentifiers {

// Vendor-ID sources of a discovered device.
inline constexpr int kVendorIDSourceBluetooth = 1;
inline constexpr int kVendorIDSourceUSB = 2;

// The maker's Bluetooth company identifier and USB vendor identifier.
inline constexpr quint16 kMakerBluetoothCompanyIdentifier = 0x7B1E;
inline constexpr quint16 kMakerUSBVendorIdentifier = 0x3C5D;

// The first-generation hearing devices (older batteries): two product
// identifiers checked one by one, and six more checked as a set.
inline constexpr std::array<quint32, 2> kFirstGenerationProductsChecked = {0x9A01, 0x9A02};
inline constexpr std::array<quint32, 6> kFirstGenerationProductsOthers = {0x9A03, 0x9A04, 0x9A05,
                                                                           0x9A06, 0x9A07, 0x9A08};

// The discovery flags that list connected hearing-capable devices.
inline constexpr quint32 kHearingDiscoveryFlags = 0x200000;

} // namespace Platform::HearingDeviceIdentifiers
