/*
 * Keeps a delegate, a detection switch and a device list under one mutex, and turns a button press
 * on a listed device into a call to the delegate.
 */
#include "Platform/HIDDeviceManager.h"

#include "Platform/ServicesBound.h"

namespace Platform {

HIDDeviceManager& HIDDeviceManager::shared() { return perServices<HIDDeviceManager>(); }

void HIDDeviceManager::setDelegate(HIDDeviceManagerDelegate* delegate) {
    std::lock_guard lock(_mutex);
    _delegate = delegate;
}

void HIDDeviceManager::setDeviceDetectionEnabled(bool enabled) {
    std::lock_guard lock(_mutex);
    _detection = enabled;
}

bool HIDDeviceManager::deviceDetectionEnabled() const {
    std::lock_guard lock(_mutex);
    return _detection;
}

void HIDDeviceManager::addDevice(const HIDDevice& device) {
    std::lock_guard lock(_mutex);
    // A known identifier is replaced, not doubled, and moves to the end of the list, so
    // pressButton() finds at most one match.
    _devices.removeIf([&](const HIDDevice& known) { return known.identifier == device.identifier; });
    _devices.append(device);
}

QList<HIDDevice> HIDDeviceManager::devices() const {
    std::lock_guard lock(_mutex);
    return _devices;
}

bool HIDDeviceManager::pressButton(const QString& identifier, std::uint64_t button) {
    std::lock_guard lock(_mutex);  // held through the delivery, so a delegate cannot go during it
    // False means the press reached no delegate: detection off, none set, device declined or
    // identifier unknown.
    if (!_detection || !_delegate) return false;
    for (const HIDDevice& device : _devices) {
        if (device.identifier != identifier) continue;
        if (!_delegate->shouldMonitorDevice(device)) return false;
        _delegate->deviceDidPostEvent(device, HIDDeviceEvent{button});
        return true;
    }
    return false;
}

} // namespace Platform
