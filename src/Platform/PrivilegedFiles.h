#pragma once

// The machine-wide flag files the privileged writer may create or remove.
// The writer takes one of these names, never a path; the paths below are
// relative to the system root fixed when the project is built.

#include <array>
#include <optional>
#include <string_view>

namespace Platform {

enum class PrivilegedFile { SecureTap, PlatformSwitching };

struct PrivilegedFileEntry {
    PrivilegedFile file;
    std::string_view name;          // what the writer is told
    std::string_view relativePath;  // below the system root
};

inline constexpr std::array<PrivilegedFileEntry, 2> kPrivilegedFiles{{
    {PrivilegedFile::SecureTap, "secure-tap", "var/db/.AccessibilitySecureTap"},
    {PrivilegedFile::PlatformSwitching, "platform-switching",
     "var/db/Accessibility/.SwitchControlPlatformSwitchingAllowed"},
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

} // namespace Platform
