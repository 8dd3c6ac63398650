/*
 * Walks from the sensor's descriptor to the opened device to its accessories; each step needs the
 * one before, so the first that answers none ends the search with false.
 */
#include "Platform/BiometricDeviceService.h"

namespace Platform {

bool hasBuiltInFingerprintSensor(const BiometricDeviceService& service) {
    const auto descriptor = service.deviceDescriptor(kBiometricFingerprintDescriptorType, nullptr);
    if (!descriptor) return false;
    const auto device = service.device(*descriptor, nullptr);
    if (!device) return false;
    const auto accessories = service.connectedAccessories(*device, nullptr);
    if (!accessories) return false;
    for (const BiometricAccessory& accessory : *accessories)
        if (!accessory.removable) return true;
    return false;
}

} // namespace Platform
