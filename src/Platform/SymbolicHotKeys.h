#pragma once

#include <QString>
#include <cstdint>

namespace Platform {

// The desktop's system-wide keyboard shortcuts ("symbolic hot keys"), by
// number: 15 turns zoom on and off, 17 and 19 zoom in and out, 59 turns the
// screen reader on and off, 162 shows the accessibility shortcut options.
// Each has a combination (character code and key code, 0xFFFF for none, and
// modifier flags) and can be turned off. They live in the preference domain
// "com.orvelle.symbolichotkeys"; numbers never written answer their
// built-in defaults.
class SymbolicHotKeys {
public:
    static constexpr const char* domain = "com.orvelle.symbolichotkeys";

    // Writes the combination to the three results and answers true; answers
    // false, leaving them as they were, for a number without one.
    static bool value(std::uint32_t number, std::uint16_t* charCode, std::uint16_t* keyCode,
                      std::uint32_t* modifiers);
    static void setValue(std::uint32_t number, std::uint16_t charCode, std::uint16_t keyCode, std::uint32_t modifiers);
    static bool isEnabled(std::uint32_t number);
    static void setEnabled(std::uint32_t number, bool enabled);

    // The text of the hot key's combination ("Alt+Meta+8"); empty when it is
    // off or has none. With functionKeyNotation, a function key is written
    // with "Fn+" while the keyboard's top row needs Fn held for its function
    // keys (the "FunctionKeysAreStandard" switch of the domain is off).
    static QString displayText(std::uint32_t number, bool functionKeyNotation = true);

    // Whether global shortcuts act for this application: 0 normally, 1 while
    // a shortcut field records a combination (so the keys reach the field).
    static std::uint32_t operatingMode();
    static void setOperatingMode(std::uint32_t mode);
};

} // namespace Platform
