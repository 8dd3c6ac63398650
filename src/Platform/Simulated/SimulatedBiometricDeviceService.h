#pragma once

#include "Platform/BiometricDeviceService.h"

namespace Platform {

// A fingerprint sensor (descriptor type 1) that exists once a test or a
// simulation scenario adds an accessory to it; no other device type exists.
// A test may make one step of the lookup fail.
class SimulatedBiometricDeviceService final : public BiometricDeviceService {
public:
    enum class Failure { none, descriptor, device, accessories };

    // Adds an accessory to the fingerprint sensor, which then exists.
    void addFingerprintAccessory(BiometricAccessory accessory);
    // A sensor with no accessory connected.
    void addFingerprintSensor() { _hasSensor = true; }
    // No sensor, no accessories, no failure.
    void clear();
    void setFailure(Failure failure) { _failure = failure; }

    std::optional<BiometricDeviceDescriptor> deviceDescriptor(int type, QString* error) const override;
    std::optional<BiometricDevice> device(const BiometricDeviceDescriptor& descriptor, QString* error) const override;
    std::optional<QList<BiometricAccessory>> connectedAccessories(const BiometricDevice& device,
                                                                  QString* error) const override;

private:
    bool _hasSensor = false;
    QList<BiometricAccessory> _accessories;
    Failure _failure = Failure::none;
};

} // namespace Platform
