#pragma once

#include <QString>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>

class QKeyEvent;

struct xkb_context;
struct xkb_keymap;

namespace Platform {

// What the keys type on a keyboard layout: the text a key with a stored key
// code (its place on the keyboard, Platform/KeyNames.h) types with some
// modifiers held.
class KeyboardLayout {
public:
    virtual ~KeyboardLayout() = default;

    // The one of the installed services: the session's layout
    // (XkbKeyboardLayout) for real services, a scripted one that starts as a
    // US layout under test services.
    static KeyboardLayout& current();
    // Replaces the one of the installed services.
    static void install(std::unique_ptr<KeyboardLayout> layout);

    // The characters the key of the event types on the current layout with
    // the modifier flags given in place of the event's own (0: the plain
    // character); none for named keys such as Return or F5, keys stored
    // combinations cannot name and keys that type nothing.
    static std::optional<QString> charactersWithRealModifiers(const QKeyEvent& event, std::uint32_t flags);

    // The text the key types with flags held (KeyFlags::Shift, and
    // KeyFlags::Option as the layout's third level; other flags change
    // nothing). Empty for named keys (Return, F5, …), codes no key has and
    // keys that type nothing; a dead key gives its accent as a character.
    virtual QString characters(std::uint16_t keyCode, std::uint32_t flags) const = 0;
};

// A layout compiled by xkbcommon from the layout names the session uses
// (KeyboardLayouts.h: XKB_DEFAULT_LAYOUT and XKB_DEFAULT_VARIANT, else the
// system's keyboard configuration; the first layout of a list), read again on
// each question so a changed configuration counts, or from the names given.
// Where no keymap compiles, a US layout answers.
class XkbKeyboardLayout : public KeyboardLayout {
public:
    XkbKeyboardLayout();
    XkbKeyboardLayout(const QString& layout, const QString& variant);
    ~XkbKeyboardLayout() override;
    XkbKeyboardLayout(const XkbKeyboardLayout&) = delete;
    XkbKeyboardLayout& operator=(const XkbKeyboardLayout&) = delete;

    QString characters(std::uint16_t keyCode, std::uint32_t flags) const override;

private:
    xkb_keymap* keymapFor(const QString& layout, const QString& variant) const;

    bool _fixed = false;
    QString _layout, _variant;
    mutable std::mutex _mutex;
    mutable xkb_context* _context = nullptr;
    // Compiled keymaps by "layout(variant)"; null where none compiles.
    mutable std::map<QString, xkb_keymap*> _keymaps;
};

} // namespace Platform
