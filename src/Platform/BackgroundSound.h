#pragma once

#include <QString>
#include <optional>

namespace Platform {

// A downloadable sound asset as the hearing service reports it.
struct BackgroundSoundAsset {
    QString identifier;
    int group = 0;
    qint64 downloadSize = 0;  // bytes
    bool installed = false;
    bool downloading = false;
    bool operator==(const BackgroundSoundAsset&) const = default;
};

// One background sound: its identifier, its group (1 to 16) and, for a
// sound that must be downloaded, its asset. The group defaults are built in
// and have no asset.
struct BackgroundSound {
    QString identifier;
    int group = 0;
    std::optional<BackgroundSoundAsset> asset;

    // The hearing library's name of the sound.
    QString localizedName() const;
    bool operator==(const BackgroundSound& other) const { return identifier == other.identifier; }

    // The built-in sound of group 1 to 16; none for another group.
    static std::optional<BackgroundSound> defaultSoundForGroup(int group);
    // The sound an asset carries.
    static std::optional<BackgroundSound> fromAsset(const BackgroundSoundAsset& asset);
    static constexpr int kGroupCount = 16;
};

} // namespace Platform
