/*
 * Converts raw numbers to headphone types and renders an entry as a single line of text for the
 * log, without changing the entry.
 */
#include "Pages/Audio/BVPCustomizableHeadphoneListEntry.h"

// The enum has a fixed underlying type, so the cast would accept any number and yield a value
// without an enumerator. The range check prevents that: 2 gives kevra, while 3 and -1 give none. A
// new enumerator needs the upper bound raised with it.
std::optional<BVPCustomizableHeadphoneType> BVPCustomizableHeadphoneTypeFromRawValue(std::int64_t raw) {
    if (raw < 0 || raw > 2) return std::nullopt;
    return BVPCustomizableHeadphoneType(raw);
}

QString BVPCustomizableHeadphoneListEntry::description() const {
    // Flags are written as 1 or 0 and floats with six decimals, so a tap speed of 0.25 reads
    // "0.250000".
    const auto i = [](bool v) { return QString::number(v ? 1 : 0); };
    const auto f = [](float v) { return QString::number(double(v), 'f', 6); };
    // Each value is filled into its own piece before the pieces are joined; with one long format,
    // a device name containing "%1" could be taken for a placeholder by a later arg().
    return QStringLiteral("<BVPCustomizableHeadphoneListEntry: %1>").arg(quintptr(this), 0, 16) +
           QStringLiteral("name: %1, ").arg(name.get()) + QStringLiteral("deviceAddress: %1, ").arg(deviceAddress.get()) +
           QStringLiteral("tapSpeedHidden: %1, ").arg(i(tapSpeedHidden)) + QStringLiteral("tapSpeed: %1, ").arg(f(tapSpeed)) +
           QStringLiteral("noiseCancellationEnabledHidden: %1, ").arg(i(noiseCancellationEnabledHidden)) +
           QStringLiteral("loudNoiseReductionEnabledHidden: %1, ").arg(i(loudNoiseReductionEnabledHidden)) +
           QStringLiteral("isRegionSupported: %1, ").arg(i(regionSupportedForHearingProtection)) +
           QStringLiteral("noiseCancellationEnabled: %1, ").arg(i(noiseCancellationEnabled)) +
           QStringLiteral("holdDurationHidden: %1, ").arg(i(holdDurationHidden)) +
           QStringLiteral("holdDuration: %1, ").arg(f(holdDuration)) +
           QStringLiteral("volumeSwipeHidden: %1, ").arg(i(volumeSwipeHidden)) +
           QStringLiteral("volumeSwipeEnabled: %1, ").arg(i(volumeSwipeEnabled)) +
           QStringLiteral("volumeSwipeDuration %1, ").arg(f(volumeSwipeDuration)) +
           QStringLiteral("toneVolumeHidden: %1, ").arg(i(toneVolumeHidden)) +
           QStringLiteral("toneVolumeDefault: %1, ").arg(f(toneVolumeDefault)) +
           QStringLiteral("toneVolume: %1").arg(f(toneVolume)) + QStringLiteral("caseTonesHidden: %1").arg(i(caseTonesHidden)) +
           QStringLiteral("caseTonesVolumeHidden: %1").arg(i(caseTonesVolumeHidden));
}
