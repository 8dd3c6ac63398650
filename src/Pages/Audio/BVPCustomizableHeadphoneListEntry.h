#pragma once

#include "Framework/BVPModel.h"

#include <QHash>
#include <QIcon>
#include <QString>
#include <cstdint>
#include <optional>

// The earbud timing presets the headphone settings offer.
inline constexpr float kBVPTunePipTapSpeedDefault = 0.25f;
inline constexpr float kBVPTunePipTapSpeedSlow = 0.45f;
inline constexpr float kBVPTunePipTapSpeedSlowest = 0.65f;
inline constexpr float kBVPTunePipHoldDurationDefault = 0.5f;
inline constexpr float kBVPTunePipHoldDurationFast = 0.4f;
inline constexpr float kBVPTunePipHoldDurationFastest = 0.35f;
inline constexpr float kBVPTunePipVolumeSwipeDurationDefault = 0.5f;
inline constexpr float kBVPTunePipVolumeSwipeDurationLong = 0.4f;
inline constexpr float kBVPTunePipVolumeSwipeDurationLongest = 0.35f;

// The product family of a pair of headphones.
enum class BVPCustomizableHeadphoneType : std::int64_t {
    unclassified = 0,
    tunePip = 1,  // the maker's earbuds
    kevra = 2,    // the maker's second headphone brand
};
// None for a raw value outside 0 to 2.
std::optional<BVPCustomizableHeadphoneType> BVPCustomizableHeadphoneTypeFromRawValue(std::int64_t raw);

// Receives the user's changes of one headphone's settings: the new value and
// the device's address. The audio page controller is the entries' delegate.
class BVPCustomizableHeadphoneListEntryDelegate {
public:
    virtual ~BVPCustomizableHeadphoneListEntryDelegate() = default;
    virtual void headphoneSetTapSpeed(float value, const QString& address) = 0;
    virtual void headphoneSetNoiseCancellationEnabled(bool value, const QString& address) = 0;
    virtual void headphoneSetHoldDuration(float value, const QString& address) = 0;
    virtual void headphoneSetCaseTonesEnabled(bool value, const QString& address) = 0;
    virtual void headphoneSetCaseTonesVolume(float value, const QString& address) = 0;
    virtual void headphoneSetVolumeSwipeEnabled(bool value, const QString& address) = 0;
    virtual void headphoneSetVolumeSwipeDuration(float value, const QString& address) = 0;
    virtual void headphoneSetToneVolume(float value, const QString& address) = 0;
    virtual void headphoneSetLoudNoiseReductionEnabled(bool value, const QString& address) = 0;
};

// One pair of the maker's headphones on the audio page: identity, family,
// and each earbud setting with the flag that hides it where the device does
// not offer it. A setting the user changes is sent to the delegate with the
// device's address, only when it changed (a float that is not a number
// always counts as changed) and never inside the entry's own
// updateProgrammatically(). Two entries are equal when their addresses are.
class BVPCustomizableHeadphoneListEntry : public BVPModelOf<BVPCustomizableHeadphoneListEntryDelegate> {
public:
    explicit BVPCustomizableHeadphoneListEntry(QObject* parent = nullptr) : BVPModelOf(parent) {}

    Platform::Published<QString> name{this, QString()};
    Platform::Published<QString> deviceAddress{this, QString()};
    Platform::Published<QIcon> image{this, QIcon()};
    Platform::Published<BVPCustomizableHeadphoneType> type{this, BVPCustomizableHeadphoneType::unclassified};
    Platform::Published<bool> tapSpeedHidden{this, false};
    BVField<float> tapSpeed{this, kBVPTunePipTapSpeedDefault,
                            sends(&Delegate::headphoneSetTapSpeed)};
    Platform::Published<bool> noiseCancellationEnabledHidden{this, false};
    BVField<bool> noiseCancellationEnabled{
        this, false, sends(&Delegate::headphoneSetNoiseCancellationEnabled)};
    Platform::Published<bool> holdDurationHidden{this, false};
    BVField<float> holdDuration{this, kBVPTunePipHoldDurationDefault,
                                sends(&Delegate::headphoneSetHoldDuration)};
    Platform::Published<bool> caseTonesHidden{this, false};
    BVField<bool> caseTonesEnabled{this, false,
                                   sends(&Delegate::headphoneSetCaseTonesEnabled)};
    Platform::Published<bool> caseTonesVolumeHidden{this, false};
    Platform::Published<float> caseTonesVolumeDefault{this, 0.5f};
    BVField<float> caseTonesVolume{this, 0.5f,
                                   sends(&Delegate::headphoneSetCaseTonesVolume)};
    Platform::Published<bool> volumeSwipeHidden{this, false};
    BVField<bool> volumeSwipeEnabled{this, false,
                                     sends(&Delegate::headphoneSetVolumeSwipeEnabled)};
    BVField<float> volumeSwipeDuration{
        this, kBVPTunePipVolumeSwipeDurationDefault,
        sends(&Delegate::headphoneSetVolumeSwipeDuration)};
    Platform::Published<bool> toneVolumeHidden{this, false};
    Platform::Published<float> toneVolumeDefault{this, 0.5f};
    BVField<float> toneVolume{this, 0.0f, sends(&Delegate::headphoneSetToneVolume)};
    Platform::Published<bool> loudNoiseReductionEnabledHidden{this, false};
    Platform::Published<bool> regionSupportedForHearingProtection{this, false};
    Platform::Published<bool> ppeEnabled{this, false};
    BVField<bool> loudNoiseReductionEnabled{
        this, false, sends(&Delegate::headphoneSetLoudNoiseReductionEnabled)};

    bool operator==(const BVPCustomizableHeadphoneListEntry& other) const {
        return deviceAddress.get() == other.deviceAddress.get();
    }
    // What log lines show of the entry.
    QString description() const;

private:
    template <class V>
    typename BVField<V>::Action sends(void (Delegate::*method)(V, const QString&)) {
        return [this, method](const V& value) {
            if (Delegate* d = delegate()) (d->*method)(value, deviceAddress.get());
        };
    }
};

inline size_t qHash(const BVPCustomizableHeadphoneListEntry& entry, size_t seed = 0) {
    return qHash(entry.deviceAddress.get(), seed);
}
