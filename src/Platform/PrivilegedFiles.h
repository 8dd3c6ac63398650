#pragma once

// The machine-wide files the privileged writer may change: flag files it
// creates or removes, and the machine-wide preferences of the accessibility
// domain, which it writes whole with the system-sound keys. The writer takes
// one of these names, never a path; the paths below are relative to the
// system root fixed when the project is built.

#include <array>
#include <optional>
#include <string_view>

namespace Platform {

enum class PrivilegedFile { SecureTap, PlatformSwitching, SystemSoundPreferences };

struct PrivilegedFileEntry {
    PrivilegedFile file;
    std::string_view name;          // what the writer is told
    std::string_view relativePath;  // below the system root
    bool isFlagFile = true;         // created and removed; else a preferences file
};

inline constexpr std::array<PrivilegedFileEntry, 3> kPrivilegedFiles{{
    {PrivilegedFile::SecureTap, "secure-tap", "var/db/.AccessibilitySecureTap"},
    {PrivilegedFile::PlatformSwitching, "platform-switching",
     "var/db/Accessibility/.SwitchControlPlatformSwitchingAllowed"},
    {PrivilegedFile::SystemSoundPreferences, "system-sounds", "etc/brivel/Preferences/com.orvelle.brivel.plist", false},
}};

inline constexpr const PrivilegedFileEntry& privilegedFileEntry(PrivilegedFile file) {
    for (const auto& e : kPrivilegedFiles)
        if (e.file == file) return e;
    return kPrivilegedFiles[0];
}

inline constexpr std::optional<PrivilegedFileEntry> privilegedFileNamed(std::string_view name) {
    for (const auto& e : kPrivilegedFiles)
        if (e.name == name) return e;
    return std::nullopt;
}

// The one-byte content and the mode of a created flag file.
inline constexpr std::string_view kFlagFileContent = "a";
inline constexpr unsigned kFlagFileMode = 0444;

// The machine-wide system-sound keys, in the order they are written; the
// writer's system-sounds request gives all of them one value.
inline constexpr std::array<std::string_view, 6> kSystemSoundKeys{
    "SystemSoundEnabledGlobal",        "SystemSoundEnabledScreenOn",        "SystemSoundEnabledScreenOff",
    "SystemSoundEnabledSystemDidLock", "SystemSoundEnabledSystemDidUnlock", "SystemSoundEnabledSystemUnlockFailed",
};
// The mode of the machine-wide preferences file.
inline constexpr unsigned kSystemPreferencesFileMode = 0644;

} // namespace Platform
