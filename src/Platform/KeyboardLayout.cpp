/*
 * Answers what a key types by asking xkbcommon, with the US table of KeyNames standing in where no
 * keymap can be had. An event is first turned into a stored key code, which characters() maps to a
 * native scan code and looks up in a compiled keymap. Each lookup uses a short-lived xkb_state,
 * while the context and the keymaps are kept under _mutex until the destructor releases them.
 */
#include "Platform/KeyboardLayout.h"

#include "Platform/KeyNames.h"
#include "Platform/KeyboardLayouts.h"
#include "Platform/Log.h"

#include <xkbcommon/xkbcommon.h>

namespace Platform {

namespace {

// The accent a dead key stands for, as a character of its own.
QString keyboardLayoutDeadKeyAccent(xkb_keysym_t sym) {
    static constexpr struct {
        xkb_keysym_t sym;
        char16_t accent;
    } kAccents[] = {
        {XKB_KEY_dead_grave, u'`'},        {XKB_KEY_dead_acute, u'\u00B4'},     {XKB_KEY_dead_circumflex, u'^'},
        {XKB_KEY_dead_tilde, u'~'},        {XKB_KEY_dead_macron, u'\u00AF'},    {XKB_KEY_dead_breve, u'\u02D8'},
        {XKB_KEY_dead_abovedot, u'\u02D9'}, {XKB_KEY_dead_diaeresis, u'\u00A8'}, {XKB_KEY_dead_abovering, u'\u02DA'},
        {XKB_KEY_dead_doubleacute, u'\u02DD'}, {XKB_KEY_dead_caron, u'\u02C7'}, {XKB_KEY_dead_cedilla, u'\u00B8'},
        {XKB_KEY_dead_ogonek, u'\u02DB'},
    };
    for (const auto& a : kAccents)
        if (a.sym == sym) return QString(QChar(a.accent));
    // A keysym outside the table gives an empty string, which characters() passes on as a key that
    // types nothing.
    return {};
}

} // namespace

std::optional<QString> KeyboardLayout::charactersWithRealModifiers(const QKeyEvent& event, std::uint32_t flags) {
    const std::optional<std::uint16_t> keyCode = KeyNames::keyCodeForEvent(event);
    if (!keyCode || KeyNames::hasLabel(*keyCode)) return std::nullopt;
    QString text = current().characters(*keyCode, flags);
    if (text.isEmpty()) return std::nullopt;
    return text;
}

XkbKeyboardLayout::XkbKeyboardLayout() = default;

XkbKeyboardLayout::XkbKeyboardLayout(const QString& layout, const QString& variant)
    : _fixed(true), _layout(layout), _variant(variant) {}

XkbKeyboardLayout::~XkbKeyboardLayout() {
    // Null entries stand for layouts that did not compile, and the context stays null until the
    // first keymap is wanted, so both are checked.
    for (const auto& [name, keymap] : _keymaps)
        if (keymap) xkb_keymap_unref(keymap);
    if (_context) xkb_context_unref(_context);
}

// Call with _mutex held: though const, this fills _context and _keymaps. The map keeps ownership
// of the result, so callers must not unref it. Layout "de" with variant "nodeadkeys" is cached as
// "de(nodeadkeys)".
xkb_keymap* XkbKeyboardLayout::keymapFor(const QString& layout, const QString& variant) const {
    const QString name = variant.isEmpty() ? layout : layout + u'(' + variant + u')';
    if (const auto known = _keymaps.find(name); known != _keymaps.end()) return known->second;
    if (!_context) _context = xkb_context_new(XKB_CONTEXT_NO_FLAGS);
    xkb_keymap* keymap = nullptr;
    if (_context) {
        // names holds bare pointers into these arrays, so they must live until the keymap is
        // compiled.
        const QByteArray layoutName = layout.toUtf8(), variantName = variant.toUtf8();
        xkb_rule_names names{};
        names.layout = layoutName.isEmpty() ? nullptr : layoutName.constData();
        names.variant = variantName.isEmpty() ? nullptr : variantName.constData();
        keymap = xkb_keymap_new_from_names(_context, &names, XKB_KEYMAP_COMPILE_NO_FLAGS);
    }
    if (!keymap) BVLOG_ERROR() << "Keyboard layout " << name << " does not compile; keys are named as on a US layout";
    // A failure is stored too, so a bad layout is compiled and logged once and not at every key.
    _keymaps.emplace(name, keymap);
    return keymap;
}

QString XkbKeyboardLayout::characters(std::uint16_t keyCode, std::uint32_t flags) const {
    const std::optional<std::uint32_t> scanCode = KeyNames::nativeScanCode(keyCode);
    if (!scanCode || KeyNames::hasLabel(keyCode)) return {};
    const auto [layout, variant] = _fixed ? std::pair(_layout, _variant) : sessionKeyboardLayoutAndVariant();
    std::lock_guard lock(_mutex);
    xkb_keymap* keymap = keymapFor(layout, variant);
    if (!keymap) return KeyNames::usLayoutCharacters(keyCode, flags);
    xkb_state* state = xkb_state_new(keymap);
    if (!state) return KeyNames::usLayoutCharacters(keyCode, flags);
    xkb_mod_mask_t mods = 0;
    const auto add = [&](const char* name) {
        // A modifier's bit depends on the keymap, and a name it lacks is skipped. With Shift at
        // index 0 and Mod5 at index 7, both held give the mask 0x81.
        const xkb_mod_index_t index = xkb_keymap_mod_get_index(keymap, name);
        if (index != XKB_MOD_INVALID) mods |= xkb_mod_mask_t(1) << index;
    };
    if (flags & KeyFlags::Shift) add(XKB_MOD_NAME_SHIFT);
    if (flags & KeyFlags::Option) add("Mod5");  // the third level (AltGr) of XKB layouts
    xkb_state_update_mask(state, mods, 0, 0, 0, 0, 0);
    char text[64] = {};
    xkb_state_key_get_utf8(state, *scanCode, text, sizeof text);
    QString out = QString::fromUtf8(text);
    // A dead key has a keysym but no text: dead_acute becomes U+00B4 here. The state is still
    // needed for this, so it is released afterwards.
    if (out.isEmpty()) out = keyboardLayoutDeadKeyAccent(xkb_state_key_get_one_sym(state, *scanCode));
    xkb_state_unref(state);
    // Control characters (a key that types none of its own) name nothing.
    if (out.size() == 1 && out.at(0).category() == QChar::Other_Control) return {};
    return out;
}

} // namespace Platform
