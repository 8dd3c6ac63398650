#pragma once

#include <QList>
#include <QString>
#include <QVariantMap>
#include <cstdint>
#include <memory>

namespace Platform {

// An input device other than the keyboard and mouse (a switch box, a
// pedal): an identifier and its properties ("Product", "Manufacturer",
// "VendorID", "ProductID", "LocationID", "Built-In", …).
struct HIDDevice {
    QString identifier;
    QVariantMap properties;
};

// A button press of a device.
struct HIDDeviceEvent {
    std::uint64_t buttonNumber = 0;
};

// Told of device events, on the thread the manager delivers them on.
class HIDDeviceManagerDelegate {
public:
    virtual ~HIDDeviceManagerDelegate() = default;
    virtual bool shouldMonitorDevice(const HIDDevice&) { return true; }
    virtual bool shouldSeizeMonitoredDevice(const HIDDevice&) { return false; }
    virtual void deviceDidPostEvent(const HIDDevice& device, const HIDDeviceEvent& event) = 0;
};

// The device manager of the installed services. There is no device stack
// here: the installed manager is simulated (SimulatedHIDDeviceManager), its
// devices the ones a test or a simulation adds. Presses reach the delegate
// only while device detection is on and the delegate monitors the device.
// Any thread.
class HIDDeviceManager {
public:
    virtual ~HIDDeviceManager() = default;

    static HIDDeviceManager& shared();
    // Replaces the manager of the installed services (before anything uses it).
    static void install(std::unique_ptr<HIDDeviceManager> manager);

    // Not owned; a delegate clears itself before it goes (this waits for a
    // delivery under way to finish).
    virtual void setDelegate(HIDDeviceManagerDelegate* delegate) = 0;
    virtual void setDeviceDetectionEnabled(bool enabled) = 0;
    virtual bool deviceDetectionEnabled() const = 0;
    virtual QList<HIDDevice> devices() const = 0;
};

} // namespace Platform
