#pragma once

#include "Platform/HIDDeviceManager.h"

#include <mutex>

namespace Platform {

// The devices a test or a simulation adds; their button presses are
// delivered on the thread that presses them. Any thread.
class SimulatedHIDDeviceManager final : public HIDDeviceManager {
public:
    // The simulated manager of the installed services; stops the process
    // when another one is installed.
    static SimulatedHIDDeviceManager& shared();

    void setDelegate(HIDDeviceManagerDelegate* delegate) override;
    void setDeviceDetectionEnabled(bool enabled) override;
    bool deviceDetectionEnabled() const override;
    QList<HIDDevice> devices() const override;

    // Adds the device, or replaces the one with its identifier.
    void addDevice(const HIDDevice& device);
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
