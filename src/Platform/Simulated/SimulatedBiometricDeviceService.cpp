/*
 * Simulates a three-step lookup: a type yields a descriptor, the descriptor a device, and the
 * device its connected accessories. Each step checks the failure scripted for it first and the
 * sensor second, so a scripted failure wins even when no sensor exists. The later steps check the
 * sensor again, so a descriptor or device obtained before clear() is refused after it, until a
 * sensor is added again.
 */
#include "Platform/Simulated/SimulatedBiometricDeviceService.h"

namespace Platform {

namespace {
const QString kSimulatedFingerprintSensorId = QStringLiteral("simulated-fingerprint-sensor");

// T is named at each call because the arguments don't reveal it. error may be null; on success it
// is left as it was, so the optional tells the outcome, not the text.
template <class T>
std::optional<T> biometricFailure(QString* error, const char* why) {
    if (error) *error = QString::fromUtf8(why);
    return std::nullopt;
}
} // namespace

void SimulatedBiometricDeviceService::addFingerprintAccessory(BiometricAccessory accessory) {
    _hasSensor = true;
    _accessories << std::move(accessory);
}

void SimulatedBiometricDeviceService::clear() {
    _hasSensor = false;
    _accessories.clear();
    _failure = Failure::none;
}

std::optional<BiometricDeviceDescriptor> SimulatedBiometricDeviceService::deviceDescriptor(int type,
                                                                                           QString* error) const {
    if (_failure == Failure::descriptor)
        return biometricFailure<BiometricDeviceDescriptor>(error, "the biometric service did not answer");
    if (type != kBiometricFingerprintDescriptorType || !_hasSensor)
        return biometricFailure<BiometricDeviceDescriptor>(error, "no biometric device of that type");
    return BiometricDeviceDescriptor{type, kSimulatedFingerprintSensorId};
}

std::optional<BiometricDevice> SimulatedBiometricDeviceService::device(const BiometricDeviceDescriptor& descriptor,
                                                                       QString* error) const {
    if (_failure == Failure::device) return biometricFailure<BiometricDevice>(error, "the biometric device did not open");
    if (!_hasSensor || descriptor.identifier != kSimulatedFingerprintSensorId)
        return biometricFailure<BiometricDevice>(error, "no such biometric device");
    return BiometricDevice{descriptor};
}

std::optional<QList<BiometricAccessory>> SimulatedBiometricDeviceService::connectedAccessories(
    const BiometricDevice& device, QString* error) const {
    if (_failure == Failure::accessories)
        return biometricFailure<QList<BiometricAccessory>>(error, "the accessories could not be listed");
    if (!_hasSensor || device.descriptor.identifier != kSimulatedFingerprintSensorId)
        return biometricFailure<QList<BiometricAccessory>>(error, "no such biometric device");
    // A sensor without accessories gives an optional holding an empty list, unlike the nullopt of
    // a failed step.
    return _accessories;
}

} // namespace Platform
