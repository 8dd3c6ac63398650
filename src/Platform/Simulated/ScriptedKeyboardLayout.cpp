/*
 * Looks a key up among the scripted ones and falls back to the US layout.
 */
#include "Platform/Simulated/ScriptedKeyboardLayout.h"

#include "Platform/KeyNames.h"

namespace Platform {

QString ScriptedKeyboardLayout::characters(std::uint16_t keyCode, std::uint32_t flags) const {
    const auto key = _keys.find(keyCode);
    if (key == _keys.end()) return KeyNames::usLayoutCharacters(keyCode, flags);
    // Option is tested first, so with Shift also held the third text is given.
    if (flags & KeyFlags::Option) return key->second.third;
    return flags & KeyFlags::Shift ? key->second.shifted : key->second.plain;
}

} // namespace Platform
