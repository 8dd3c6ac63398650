#pragma once

#include <QString>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace Platform {

// The earbud settings manager (Services::earbudSettings()): the maker's
// earbuds paired with this computer, what each offers and its current
// values. The start callback may run on another thread, once when started
// and again after each change of the paired list. Any thread.
class TunePipSettingManager {
public:
    // One paired earbud as the manager lists it; address and name may be
    // missing or empty.
    struct PairedTunePip {
        std::optional<QString> address;
        std::optional<QString> name;
    };

    virtual ~TunePipSettingManager() = default;

    // Starts the manager: callback runs now and after each change of the
    // paired list. Starting again replaces the callback.
    virtual void start(std::function<void()> callback) = 0;

    virtual std::vector<PairedTunePip> pairedTunePips() const = 0;
    virtual bool isTunePipProduct(const PairedTunePip& tunePip) const = 0;
    virtual bool isKevraProduct(const PairedTunePip& tunePip) const = 0;
    virtual QString titleForSettings() const = 0;
    virtual bool supportsTapSpeedForDeviceAddress(const QString& address) const = 0;
    virtual bool supportsHoldDurationForDeviceAddress(const QString& address) const = 0;
    virtual bool supportsNoiseCancellationEnabledForDeviceAddress(const QString& address) const = 0;
    virtual bool supportsToneVolumeForDeviceAddress(const QString& address) const = 0;
    virtual bool supportsVolumeSwipeForDeviceAddress(const QString& address) const = 0;
    virtual bool supportsCaseTonesForDeviceAddress(const QString& address) const = 0;
    virtual bool supportsCaseTonesVolumeForDeviceAddress(const QString& address) const = 0;
    virtual float tapSpeedForDeviceAddress(const QString& address) const = 0;
    virtual float holdDurationForDeviceAddress(const QString& address) const = 0;
    virtual float volumeSwipeDurationForDeviceAddress(const QString& address) const = 0;
    virtual bool noiseCancellationEnabledWithOneUnitForDeviceAddress(const QString& address) const = 0;
    virtual bool volumeSwipeEnabledForDeviceAddress(const QString& address) const = 0;
    virtual bool caseTonesEnabledForDeviceAddress(const QString& address) const = 0;
    virtual std::uint32_t toneVolumeForDeviceAddress(const QString& address) const = 0;
    virtual std::uint32_t defaultToneVolumeForDeviceAddress(const QString& address) const = 0;
    virtual std::uint32_t caseTonesVolumeForDeviceAddress(const QString& address) const = 0;
    virtual std::uint32_t defaultCaseTonesVolumeForDeviceAddress(const QString& address) const = 0;

    virtual void setTapSpeed(float value, const QString& address) = 0;
    virtual void setNoiseCancellationEnabledWithOneUnit(bool value, const QString& address) = 0;
    virtual void setHoldDuration(float value, const QString& address) = 0;
    virtual void setToneVolume(std::int32_t value, const QString& address) = 0;
    virtual void setCaseTonesEnabled(bool value, const QString& address) = 0;
    virtual void setCaseTonesVolume(std::int64_t value, const QString& address) = 0;
    virtual void setVolumeSwipeEnabled(bool value, const QString& address) = 0;
    virtual void setVolumeSwipeDuration(float value, const QString& address) = 0;
};

} // namespace Platform
