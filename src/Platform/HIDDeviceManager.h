#pragma once

#include <QList>
#include <QString>
#include <QVariantMap>
#include <cstdint>
#include <mutex>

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

// The shared device manager of the installed services. There is no device
// stack here: devices are the ones a test or a simulation adds, and their
// button presses are delivered on the thread that presses them. Presses
// reach the delegate only while device detection is on and the delegate
// monitors the device. Any thread.
class HIDDeviceManager {
public:
    static HIDDeviceManager& shared();

    // Not owned; a delegate clears itself before it goes (this waits for a
    // delivery under way to finish).
    void setDelegate(HIDDeviceManagerDelegate* delegate);
    void setDeviceDetectionEnabled(bool enabled);
    bool deviceDetectionEnabled() const;

    void addDevice(const HIDDevice& device);
    QList<HIDDevice> devices() const;
    // Delivers a press of that button of that device, on this thread; false
    // when no such device exists or nobody took it.
    bool pressButton(const QString& identifier, std::uint64_t button);

private:
    mutable std::recursive_mutex _mutex;
    HIDDeviceManagerDelegate* _delegate = nullptr;
    bool _detection = false;
    QList<HIDDevice> _devices;
};

} // namespace Platform
