#pragma once

#include "Platform/KeyboardLayout.h"

#include <map>

namespace Platform {

// A layout given key by key, the one test services start with; every key
// not given types what it types on a US layout. Tests script layouts with it.
class ScriptedKeyboardLayout : public KeyboardLayout {
public:
    struct Key {
        QString plain, shifted, third;
    };
    // The key with keyCode types these (an empty text: nothing).
    void setKey(std::uint16_t keyCode, Key key) { _keys[keyCode] = std::move(key); }
    QString characters(std::uint16_t keyCode, std::uint32_t flags) const override;

private:
    std::map<std::uint16_t, Key> _keys;
};

} // namespace Platform
