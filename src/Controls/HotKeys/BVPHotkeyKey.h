#pragma once

#include <QHashFunctions>
#include <cstdint>
#include <optional>

// A key combination of a shortcut: the character it types (one UTF-16 unit)
// and the key code of its key, each absent or 0xFFFF for none, and the
// modifier flags (Platform::KeyFlags; bit 17, 0x20000, is Shift).
struct BVPHotkeyKey {
    std::optional<std::uint16_t> charCode;
    std::optional<std::uint16_t> keyCode;
    std::uint32_t modifiers = 0;

    static constexpr std::uint16_t none = 0xFFFF;

    // No character, no key, no modifiers.
    static BVPHotkeyKey empty() { return {none, none, 0}; }

    std::uint16_t charCodeOrNone() const { return charCode.value_or(none); }
    std::uint16_t keyCodeOrNone() const { return keyCode.value_or(none); }

    bool operator==(const BVPHotkeyKey&) const = default;
};

inline std::size_t qHash(const BVPHotkeyKey& key, std::size_t seed = 0) {
    return qHashMulti(seed, key.charCode.has_value(), key.charCode.value_or(0), key.keyCode.has_value(),
                      key.keyCode.value_or(0), key.modifiers);
}

// Who owns a shortcut.
enum class BVPHotkeyProduct { zoom = 0, accessibilityReader = 1 };
