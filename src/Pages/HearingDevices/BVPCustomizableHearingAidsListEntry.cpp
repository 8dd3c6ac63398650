/*
 * Answers the questions a view asks of a hearing device's entry: whether a group of controls has
 * anything to show, and which battery symbol fits a level. Each group answer is read from the
 * entry's current flags on every call, so nothing here needs resetting when they change.
 */
#include "Pages/HearingDevices/BVPCustomizableHearingAidsListEntry.h"

#include "Framework/BVPSymbolIcons.h"

#include <QHash>
#include <cmath>
#include <functional>

bool BVPCustomizableHearingAidsListEntry::showsAnyMixedVolume() const {
    return shouldShowMixedVolumeForCombinedHearingAids || shouldShowMixedVolumeForLeftHearingAids ||
           shouldShowMixedVolumeForRightHearingAids;
}
bool BVPCustomizableHearingAidsListEntry::showsAnyMicrophoneLevel() const {
    return shouldShowMicrophoneLevelForCombinedHearingAids || shouldShowMicrophoneLevelForLeftHearingAids ||
           shouldShowMicrophoneLevelForRightHearingAids;
}
bool BVPCustomizableHearingAidsListEntry::showsAnySensitivity() const {
    return shouldShowSensitivityForCombinedHearingAids || shouldShowSensitivityForLeftHearingAids ||
           shouldShowSensitivityForRightHearingAids;
}
bool BVPCustomizableHearingAidsListEntry::showsAnyStreamingVolume() const {
    return shouldShowStreamingVolumeForCombinedHearingAids || shouldShowStreamingVolumeForLeftHearingAids ||
           shouldShowStreamingVolumeForRightHearingAids;
}
bool BVPCustomizableHearingAidsListEntry::showsAnyPrograms() const {
    return shouldShowProgramsForCombinedHearingAids || shouldShowProgramsForLeftHearingAids ||
           shouldShowProgramsForRightHearingAids;
}
bool BVPCustomizableHearingAidsListEntry::showsAnyStreamingPrograms() const {
    return shouldShowStreamingProgramsForCombinedHearingAids || shouldShowStreamingProgramsForLeftHearingAids ||
           shouldShowStreamingProgramsForRightHearingAids;
}

size_t qHash(const HearingAidMode& mode, size_t seed) {
    // Hashes the program's address, the same thing operator== compares, so equal modes hash alike.
    // Hashing id() while comparing addresses would put different programs with one index in the
    // same bucket.
    return qHashMulti(seed, std::hash<const void*>()(mode.underlying.get()));
}

// A level between 0.1 and 0.11 is shown as empty too.
QString batterySymbolName(double level) {
    // Must come first: a negative level would otherwise pass the next test, and NaN, which fails
    // every comparison, would end as "battery.75". Bounds are exclusive, so 0.35 gives
    // "battery.50".
    if (std::isnan(level) || level < 0 || level >= 0.9) return QStringLiteral("battery.100");
    if (level < 0.11) return QStringLiteral("battery.0");
    if (level < 0.35) return QStringLiteral("battery.25");
    if (level < 0.65) return QStringLiteral("battery.50");
    return QStringLiteral("battery.75");
}

QIcon batterySymbolImage(double level) { return BVPSymbolIcons::icon(batterySymbolName(level)); }

#include "moc_BVPCustomizableHearingAidsListEntry.cpp"
