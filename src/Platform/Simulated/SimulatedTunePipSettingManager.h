#pragma once

#include "Platform/ScriptedDelivery.h"
#include "Platform/TunePipSettings.h"

#include <QString>
#include <QVariant>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <vector>

namespace Platform {

// The earbud settings manager, simulated: the maker's earbuds paired with
// this computer, what each offers and its current values. There are no
// earbuds here: the list and every answer are what tests and scenarios set.
// The start callback runs through delivery (on another thread unless
// scripted otherwise), once when started and again after each change of the
// paired list. Every setter call is recorded. Any thread.
class SimulatedTunePipSettingManager : public TunePipSettingManager {
public:
    enum class Family { none, tunePip, kevra };

    // What one device offers and holds, by address.
    struct Device {
        Family family = Family::tunePip;
        bool supportsTapSpeed = true;
        bool supportsHoldDuration = true;
        bool supportsNoiseCancellation = true;
        bool supportsToneVolume = true;
        bool supportsVolumeSwipe = true;
        bool supportsCaseTones = true;
        bool supportsCaseTonesVolume = true;
        float tapSpeed = 0.25f;
        float holdDuration = 0.5f;
        float volumeSwipeDuration = 0.5f;
        bool noiseCancellationWithOneUnit = false;
        bool volumeSwipeEnabled = false;
        bool caseTonesEnabled = false;
        std::uint32_t toneVolume = 50;
        std::uint32_t defaultToneVolume = 50;
        std::uint32_t caseTonesVolume = 50;
        std::uint32_t defaultCaseTonesVolume = 50;
    };

    // One setter call: its name, the value and the address.
    struct SetCall {
        QString call;
        QVariant value;
        QString address;
        bool operator==(const SetCall&) const = default;
    };

    // The manager of the installed services.
    static SimulatedTunePipSettingManager& shared();

    ScriptedDelivery delivery;

    // Scripted state.
    void setPairedTunePips(std::vector<PairedTunePip> paired);
    // Pairs a device: lists it (once) and sets what it offers.
    void pair(const QString& address, const QString& name, const Device& device);
    void pair(const QString& address, const QString& name);
    void setDevice(const QString& address, const Device& device);
    // The heading of the list of devices (the manager's own until set).
    void setTitleForSettings(const QString& title);

    // Starts the manager: callback runs now and after each change of the
    // paired list. Starting again replaces the callback.
    void start(std::function<void()> callback) override;
    int starts() const;

    // The calls.
    std::vector<PairedTunePip> pairedTunePips() const override;
    bool isTunePipProduct(const PairedTunePip& tunePip) const override;
    bool isKevraProduct(const PairedTunePip& tunePip) const override;
    QString titleForSettings() const override;
    bool supportsTapSpeedForDeviceAddress(const QString& address) const override;
    bool supportsHoldDurationForDeviceAddress(const QString& address) const override;
    bool supportsNoiseCancellationEnabledForDeviceAddress(const QString& address) const override;
    bool supportsToneVolumeForDeviceAddress(const QString& address) const override;
    bool supportsVolumeSwipeForDeviceAddress(const QString& address) const override;
    bool supportsCaseTonesForDeviceAddress(const QString& address) const override;
    bool supportsCaseTonesVolumeForDeviceAddress(const QString& address) const override;
    float tapSpeedForDeviceAddress(const QString& address) const override;
    float holdDurationForDeviceAddress(const QString& address) const override;
    float volumeSwipeDurationForDeviceAddress(const QString& address) const override;
    bool noiseCancellationEnabledWithOneUnitForDeviceAddress(const QString& address) const override;
    bool volumeSwipeEnabledForDeviceAddress(const QString& address) const override;
    bool caseTonesEnabledForDeviceAddress(const QString& address) const override;
    std::uint32_t toneVolumeForDeviceAddress(const QString& address) const override;
    std::uint32_t defaultToneVolumeForDeviceAddress(const QString& address) const override;
    std::uint32_t caseTonesVolumeForDeviceAddress(const QString& address) const override;
    std::uint32_t defaultCaseTonesVolumeForDeviceAddress(const QString& address) const override;

    void setTapSpeed(float value, const QString& address) override;
    void setNoiseCancellationEnabledWithOneUnit(bool value, const QString& address) override;
    void setHoldDuration(float value, const QString& address) override;
    void setToneVolume(std::int32_t value, const QString& address) override;
    void setCaseTonesEnabled(bool value, const QString& address) override;
    void setCaseTonesVolume(std::int64_t value, const QString& address) override;
    void setVolumeSwipeEnabled(bool value, const QString& address) override;
    void setVolumeSwipeDuration(float value, const QString& address) override;

    // What was set, oldest first.
    std::vector<SetCall> setCalls() const;

private:
    // The device at address; a default one for an address never set.
    Device deviceAt(const QString& address) const;
    void changeDevice(const QString& address, const char* call, const QVariant& value,
                      const std::function<void(Device&)>& change);
    void tellStarted();

    mutable std::mutex _mutex;
    std::vector<PairedTunePip> _paired;
    std::map<QString, Device> _devices;
    QString _title = QStringLiteral("Headphones");
    std::function<void()> _callback;
    int _starts = 0;
    std::vector<SetCall> _setCalls;
};

} // namespace Platform
