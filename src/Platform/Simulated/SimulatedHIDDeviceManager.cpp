/*
 * Keeps a list of simulated devices and turns a button press into a delegate call. A press gets
 * through only when detection is on, a delegate is set, the identifier is listed and the delegate
 * agrees to monitor that device.
 */
#include "Platform/Simulated/SimulatedHIDDeviceManager.h"

#include "Platform/Simulated/SimulatedService.h"

namespace Platform {

SimulatedHIDDeviceManager& SimulatedHIDDeviceManager::shared() {
    return simulatedService<SimulatedHIDDeviceManager>(HIDDeviceManager::shared());
}

void SimulatedHIDDeviceManager::setDelegate(HIDDeviceManagerDelegate* delegate) {
    std::lock_guard lock(_mutex);
    _delegate = delegate;
}

void SimulatedHIDDeviceManager::setDeviceDetectionEnabled(bool enabled) {
    std::lock_guard lock(_mutex);
    _detection = enabled;
}

bool SimulatedHIDDeviceManager::deviceDetectionEnabled() const {
    std::lock_guard lock(_mutex);
    return _detection;
}

void SimulatedHIDDeviceManager::addDevice(const HIDDevice& device) {
    std::lock_guard lock(_mutex);
    // Removing before appending keeps identifiers unique, so pressButton() can stop at the first
    // match. A replaced device moves to the end of the list.
    _devices.removeIf([&](const HIDDevice& known) { return known.identifier == device.identifier; });
    _devices.append(device);
}

QList<HIDDevice> SimulatedHIDDeviceManager::devices() const {
    std::lock_guard lock(_mutex);
    return _devices;
}

bool SimulatedHIDDeviceManager::pressButton(const QString& identifier, std::uint64_t button) {
    std::lock_guard lock(_mutex);  // held through the delivery, so a delegate cannot go during it
    if (!_detection || !_delegate) return false;
    for (const HIDDevice& device : _devices) {
        if (device.identifier != identifier) continue;
        // The delegate runs under the lock; the mutex is recursive, so it can read devices() or
        // deviceDetectionEnabled() from its callbacks without deadlocking.
        if (!_delegate->shouldMonitorDevice(device)) return false;
        _delegate->deviceDidPostEvent(device, HIDDeviceEvent{button});
        return true;
    }
    return false;
}

} // namespace Platform
