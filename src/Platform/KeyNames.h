#pragma once

#include <QString>
#include <QtCore/qnamespace.h>
#include <cstddef>
#include <cstdint>
#include <optional>

class QKeyEvent;

namespace Platform {

// Modifier flags of a stored key combination.
namespace KeyFlags {
inline constexpr std::uint32_t Shift = 0x20000;
inline constexpr std::uint32_t Control = 0x40000;
inline constexpr std::uint32_t Option = 0x80000;      // Alt
inline constexpr std::uint32_t Command = 0x100000;    // Meta (the logo key)
inline constexpr std::uint32_t NumericPad = 0x200000;
inline constexpr std::uint32_t Function = 0x800000;
} // namespace KeyFlags

// Key codes of a stored key combination: a key's place on the keyboard,
// whatever the layout prints on it. The ones code refers to by name.
namespace KeyCodes {
inline constexpr std::uint16_t A = 0;
inline constexpr std::uint16_t Return = 36;
inline constexpr std::uint16_t Tab = 48;
inline constexpr std::uint16_t Space = 49;
inline constexpr std::uint16_t Delete = 51;         // backspace
inline constexpr std::uint16_t Escape = 53;
inline constexpr std::uint16_t F17 = 64;
inline constexpr std::uint16_t Clear = 71;
inline constexpr std::uint16_t KeypadEnter = 76;
inline constexpr std::uint16_t F18 = 79;
inline constexpr std::uint16_t F19 = 80;
inline constexpr std::uint16_t F5 = 96;
inline constexpr std::uint16_t F16 = 106;
inline constexpr std::uint16_t Home = 115;
inline constexpr std::uint16_t PageUp = 116;
inline constexpr std::uint16_t ForwardDelete = 117;
inline constexpr std::uint16_t End = 119;
inline constexpr std::uint16_t PageDown = 121;
} // namespace KeyCodes

// A modifier key as this desktop's keyboards label it.
struct ModifierKeyName {
    std::uint32_t flag;
    const char* name;
};

// Names of keys and key combinations for display ("Ctrl+Alt+P", "F5",
// "Shift+Super+Del"): modifiers by the one table below, in its order, the key
// by Qt's own key name; and the translation between Qt key events and stored
// combinations.
class KeyNames {
public:
    // Every modifier that texts name, in the order they are written: Fn,
    // Ctrl, Alt, Shift, Super (the logo key, Qt's Meta), Num (numeric pad).
    // Every page that names a modifier key takes its name from here.
    static const ModifierKeyName* modifierNames(std::size_t* count);
    // The name of one modifier flag ("Ctrl"); empty for anything else.
    static QString modifierName(std::uint32_t flag);

    // The key code of a key event: from the event's native scan code when it
    // has one (an X keyboard code, as xcb and Wayland report them), else from
    // its Qt key read on a US layout. None for keys stored combinations
    // cannot name (media keys, bare modifiers).
    static std::optional<std::uint16_t> keyCodeForEvent(const QKeyEvent& event);
    // What the key types on a US layout with Shift (KeyFlags::Shift) or
    // without; empty for named keys and codes no key has.
    static QString usLayoutCharacters(std::uint16_t keyCode, std::uint32_t flags);
    // The X keyboard code (evdev + 8) of the key; none for codes no key has.
    static std::optional<std::uint32_t> nativeScanCode(std::uint16_t keyCode);

    static std::uint32_t flagsForModifiers(Qt::KeyboardModifiers modifiers);
    // The flag a modifier key (Qt::Key_Shift, …, the logo keys) stands for;
    // 0 for any other key.
    static std::uint32_t flagForModifierKey(int qtKey);
    static Qt::KeyboardModifiers modifiersForFlags(std::uint32_t flags);

    // Whether the key has a name of its own (Return, Tab, Space, F5, the
    // arrows...) rather than the character it types.
    static bool hasLabel(std::uint16_t keyCode);
    // F1 to F20.
    static bool isFunctionKey(std::uint16_t keyCode);
    // The key's name or, for a character key, its character on a US layout
    // (upper case); empty for codes no key has.
    static QString label(std::uint16_t keyCode);

    // "Ctrl+Alt+P": the key with the modifiers; empty for codes no key has.
    static QString textForKey(std::uint16_t keyCode, std::uint32_t flags);
    // The same for the key that types character; empty when the character
    // names no key (control and private-use characters).
    static QString textForCharacter(const QString& character, std::uint32_t flags);
    // "Ctrl+Alt": the modifiers alone; empty for none.
    static QString textForModifiers(std::uint32_t flags);
    // A stored combination: by its character when it has one (0xFFFF: none),
    // else by its key code; empty when it has neither.
    static QString textForCombination(std::uint16_t charCode, std::uint16_t keyCode, std::uint32_t flags);
};

} // namespace Platform
