#pragma once

#include <QString>
#include <optional>

// HID system properties by name, as the HID system holds them: 32-bit
// integers, scroll accelerations in 16.16 fixed point (factor × 65536). Here
// they live in a host-scope store domain; tests script read and write
// failures (Platform::PointerDevices).
class BVIOHIDUtilities {
public:
    // The property's value; none with error set when the HID system cannot
    // be read. A property never written reads as its HID default.
    static std::optional<qint32> getNumberValueForProperty(const QString& property, QString* error);
    // False with error set when the write fails.
    static bool setNumberValueForProperty(qint32 value, const QString& property, QString* error);
};

// The scroll accelerations the pointer page sets.
inline constexpr char BVHIDMouseScrollAccelerationProperty[] = "HIDMouseScrollAcceleration";
inline constexpr char BVHIDTrackpadScrollAccelerationProperty[] = "HIDTrackpadScrollAcceleration";
