#pragma once

#include <QList>
#include <QString>
#include <optional>

namespace Platform {

// The descriptor type of a fingerprint sensor.
inline constexpr int kBiometricFingerprintDescriptorType = 1;

// Names one biometric device of the machine.
struct BiometricDeviceDescriptor {
    int type = 0;
    QString identifier;
};

// A biometric device, opened from its descriptor.
struct BiometricDevice {
    BiometricDeviceDescriptor descriptor;
};

// Something a biometric device is connected through: a built-in sensor is
// not removable, a keyboard with a sensor is.
struct BiometricAccessory {
    QString name;
    bool removable = true;
};

// The machine's biometric devices. There is no biometric stack here: every
// run uses the simulated service, which has no device unless a test or a
// simulation scenario adds one. Each call may fail; a failure answers none
// and says why in error (when given).
class BiometricDeviceService {
public:
    virtual ~BiometricDeviceService() = default;

    // The descriptor of the device of that type; none when there is none.
    virtual std::optional<BiometricDeviceDescriptor> deviceDescriptor(int type, QString* error) const = 0;
    // The device the descriptor names; none when it cannot be opened.
    virtual std::optional<BiometricDevice> device(const BiometricDeviceDescriptor& descriptor,
                                                  QString* error) const = 0;
    // The device's connected accessories, in the order the device reports them.
    virtual std::optional<QList<BiometricAccessory>> connectedAccessories(const BiometricDevice& device,
                                                                          QString* error) const = 0;
};

// True when the fingerprint sensor has a connected accessory that is not
// removable, scanning in order (a built-in sensor); false when there is no
// sensor, no accessory, only removable ones, or when any step fails (its
// error is ignored).
bool hasBuiltInFingerprintSensor(const BiometricDeviceService& service);

} // namespace Platform
