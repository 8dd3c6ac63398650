/*
 * Builds background sounds from a group number or a downloadable asset, refusing groups outside 1
 * to 16, and looks up their display names.
 */
#include "Platform/BackgroundSound.h"

#include "Platform/HearingLocalization.h"

namespace Platform {

namespace {
// The built-in sound of each group, in group order.
constexpr const char* kBackgroundSoundGroupDefaults[BackgroundSound::kGroupCount] = {
    "BalancedNoise", "BrightNoise", "DarkNoise", "Ocean",     "Rain",     "Stream",   "Night",      "Fire",
    "Babble",        "Steam",       "Airplane",  "Boat",      "Bus",      "Train",    "RainOnRoof", "QuietNight",
};
} // namespace

// The identifier completes the lookup key: "Ocean" asks for "ComfortSoundName_Ocean".
QString BackgroundSound::localizedName() const {
    return hearingLocalizedString(QStringLiteral("ComfortSoundName_") + identifier);
}

// Groups count from 1 but the table from 0, so group 4 reads entry 3, "Ocean".
std::optional<BackgroundSound> BackgroundSound::defaultSoundForGroup(int group) {
    if (group < 1 || group > kGroupCount) return std::nullopt;
    return BackgroundSound{QString::fromLatin1(kBackgroundSoundGroupDefaults[group - 1]), group, std::nullopt};
}

// An asset without an identifier yields none, since sounds compare equal by identifier alone.
std::optional<BackgroundSound> BackgroundSound::fromAsset(const BackgroundSoundAsset& asset) {
    if (asset.identifier.isEmpty() || asset.group < 1 || asset.group > kGroupCount) return std::nullopt;
    return BackgroundSound{asset.identifier, asset.group, asset};
}

} // namespace Platform
