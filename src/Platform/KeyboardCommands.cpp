/*
 * Keeps which chord triggers which keyboard command, and turns chords to and from stored data,
 * display text and key events. The command table supplies names and default chords; a
 * KeyboardCommandMap records only departures from those defaults, plus stored entries it does not
 * recognise. KeyChord puts modifiers and Tab in a fixed order, so chords from defaults, storage
 * and events can be compared. A key press goes from KeyboardEventRecord to a chord and on to
 * commandForChord, while an edit yields a new map and leaves the old one as it was.
 */
#include "Platform/KeyboardCommands.h"

#include "Platform/KeyNames.h"
#include "Platform/Localization.h"

#include <algorithm>
#include <iterator>

namespace Platform {

namespace {

// Ties a stored key code to its USB key code and its glyph. The glyph is held by address, so its
// text is read when a lookup runs, not when the table is built.
struct KbdCommandNamedKey {
    std::uint16_t keyCode;
    std::uint16_t usb;
    const QString* glyph;
};

// The arrows are written as numbers because KeyCodes has no names for them; they must match the
// arrow rows of kKeys in KeyNames.cpp.
const KbdCommandNamedKey kKbdCommandNamedKeys[] = {
    {KeyCodes::Tab, 0x2B, &KeyGlyphs::Tab},       {KeyCodes::Return, 0x28, &KeyGlyphs::Return},
    {KeyCodes::Space, 0x2C, &KeyGlyphs::Space},   {KeyCodes::Delete, 0x2A, &KeyGlyphs::Delete},
    {KeyCodes::Escape, 0x29, &KeyGlyphs::Escape}, {124, 0x4F, &KeyGlyphs::Right},
    {123, 0x50, &KeyGlyphs::Left},                {125, 0x51, &KeyGlyphs::Down},
    {126, 0x52, &KeyGlyphs::Up},
};

// The glyphs that name modifiers, in the order chords keep them, with the
// flag that names them for display.
struct KbdCommandModifier {
    const QString* glyph;
    std::uint32_t flag;
};
// The position in this array is the modifier's rank in kbdChordRank, so moving a row changes the
// key order of chords and of the forms stored from them.
const KbdCommandModifier kKbdCommandModifiers[] = {
    {&KeyGlyphs::Control, KeyFlags::Control},
    {&KeyGlyphs::Option, KeyFlags::Option},
    {&KeyGlyphs::Shift, KeyFlags::Shift},
    {&KeyGlyphs::Command, KeyFlags::Command},
};

// Modifiers rank 0 to 3, Tab 10 and other keys 20. Tab stands before ordinary keys because it can
// act as a held key, as in the default Help chord of Tab and "h".
int kbdChordRank(const QString& key) {
    for (std::size_t i = 0; i < std::size(kKbdCommandModifiers); ++i)
        if (*kKbdCommandModifiers[i].glyph == key) return int(i);
    if (key == KeyGlyphs::Tab) return 10;
    return 20;
}

struct KbdCommandInfo {
    KeyboardCommandIdentifier identifier;
    // The key of this command in stored maps. Changing it would make entries already stored under
    // the old name count as foreign.
    const char* storedName;
    const char* nameKey;
    QStringList defaultKeys;  // empty: no default chord
};

const std::vector<KbdCommandInfo>& kbdCommandTable() {
    using Id = KeyboardCommandIdentifier;
    // Built on the first call, when the glyph strings are copied into the default chords, and kept
    // for the rest of the run, so references to its rows stay valid.
    static const std::vector<KbdCommandInfo> table{
        {Id::Help, "help", "keyboard.access.command.help", {KeyGlyphs::Tab, QStringLiteral("h")}},
        {Id::GoToNextElement, "goToNextElement", "keyboard.access.command.next", {KeyGlyphs::Tab}},
        {Id::GoToPreviousElement, "goToPreviousElement", "keyboard.access.command.previous",
         {KeyGlyphs::Shift, KeyGlyphs::Tab}},
        {Id::PerformDefaultAction, "performDefaultAction", "keyboard.access.command.activate", {KeyGlyphs::Space}},
        {Id::MoveUp, "moveUp", "keyboard.access.command.moveUp", {KeyGlyphs::Up}},
        {Id::MoveDown, "moveDown", "keyboard.access.command.moveDown", {KeyGlyphs::Down}},
        {Id::MoveLeft, "moveLeft", "keyboard.access.command.moveLeft", {KeyGlyphs::Left}},
        {Id::MoveRight, "moveRight", "keyboard.access.command.moveRight", {KeyGlyphs::Right}},
        {Id::MoveInsideNext, "moveInsideNext", "keyboard.access.command.insideNext",
         {KeyGlyphs::Option, KeyGlyphs::Tab}},
        {Id::MoveInsidePrevious, "moveInsidePrevious", "keyboard.access.command.insidePrevious",
         {KeyGlyphs::Option, KeyGlyphs::Shift, KeyGlyphs::Tab}},
        {Id::TogglePassThroughMode, "togglePassThroughMode", "keyboard.access.command.passThrough",
         {KeyGlyphs::Control, KeyGlyphs::Option, KeyGlyphs::Command, QStringLiteral("p")}},
    };
    return table;
}

const KbdCommandInfo& kbdCommandInfo(KeyboardCommandIdentifier identifier) {
    for (const KbdCommandInfo& info : kbdCommandTable())
        if (info.identifier == identifier) return info;
    // An identifier without a row gets the first one, Help, so the returned reference is valid for
    // any value.
    return kbdCommandTable().front();
}

// The categories in their order.
struct KbdCategoryInfo {
    const char* nameKey;
    std::vector<KeyboardCommandIdentifier> commands;
};
const std::vector<KbdCategoryInfo>& kbdCategoryTable() {
    using Id = KeyboardCommandIdentifier;
    // A command has to be listed here as well as in kbdCommandTable, or categoriesForCommands
    // leaves it out.
    static const std::vector<KbdCategoryInfo> table{
        {"keyboard.access.category.basics",
         {Id::Help, Id::GoToNextElement, Id::GoToPreviousElement, Id::PerformDefaultAction, Id::TogglePassThroughMode}},
        {"keyboard.access.category.navigation",
         {Id::MoveUp, Id::MoveDown, Id::MoveLeft, Id::MoveRight, Id::MoveInsideNext, Id::MoveInsidePrevious}},
    };
    return table;
}

// Tries modifiers, then named keys, then Qt's name for the character when the keyboard is a US
// one. What is left, including a key textForCharacter cannot name, is shown in upper case.
QString kbdKeyName(const QString& key, bool usKeyboard) {
    for (const auto& m : kKbdCommandModifiers)
        if (*m.glyph == key) return KeyNames::modifierName(m.flag);
    for (const auto& k : kKbdCommandNamedKeys)
        if (*k.glyph == key) return KeyNames::label(k.keyCode);
    if (usKeyboard) {
        const QString named = KeyNames::textForCharacter(key, 0);
        if (!named.isEmpty()) return named;
    }
    return key.toUpper();
}

} // namespace

QString KeyGlyphs::forKeyCode(std::uint16_t keyCode) {
    for (const auto& k : kKbdCommandNamedKeys)
        if (k.keyCode == keyCode) return *k.glyph;
    return {};
}

// Drops empty and repeated keys, then sorts by rank: "h", Tab, Tab becomes Tab, "h". The sort is
// stable, so keys of equal rank stay in the order given.
KeyChord::KeyChord(const QStringList& keys) {
    for (const QString& key : keys)
        if (!key.isEmpty() && !_keys.contains(key)) _keys << key;
    std::stable_sort(_keys.begin(), _keys.end(),
                     [](const QString& a, const QString& b) { return kbdChordRank(a) < kbdChordRank(b); });
}

// Control, Option, Command and "p" on a US keyboard read "Ctrl+Alt+Super+P".
QString KeyChord::displayText(int /*style*/, bool usKeyboard) const {
    QStringList names;
    for (const QString& key : _keys) names << kbdKeyName(key, usKeyboard);
    return names.join(u'+');
}

QList<KeyboardCommand> KeyboardCommand::all() {
    QList<KeyboardCommand> out;
    for (const KbdCommandInfo& info : kbdCommandTable()) out << KeyboardCommand(info.identifier);
    return out;
}

std::optional<KeyboardCommand> KeyboardCommand::fromStoredName(const QString& name) {
    for (const KbdCommandInfo& info : kbdCommandTable())
        if (name == QLatin1String(info.storedName)) return KeyboardCommand(info.identifier);
    return std::nullopt;
}

QString KeyboardCommand::storedName() const { return QString::fromLatin1(kbdCommandInfo(_identifier).storedName); }

QString KeyboardCommand::localizedName() const { return localized(kbdCommandInfo(_identifier).nameKey); }

// Categories and the commands in them follow the category table, not the order of the argument. A
// category with none of the given commands is left out.
QList<KeyboardCommandCategory> KeyboardCommandCategory::categoriesForCommands(const QList<KeyboardCommand>& commands) {
    QList<KeyboardCommandCategory> out;
    for (const KbdCategoryInfo& info : kbdCategoryTable()) {
        KeyboardCommandCategory category;
        category._nameKey = info.nameKey;
        for (KeyboardCommandIdentifier identifier : info.commands)
            if (commands.contains(KeyboardCommand(identifier))) category._commands << KeyboardCommand(identifier);
        if (!category._commands.isEmpty()) out << category;
    }
    return out;
}

// The name key is null in a category that categoriesForCommands did not fill, which gives an empty
// name.
QString KeyboardCommandCategory::localizedName() const { return _nameKey ? localized(_nameKey) : QString(); }

KeyboardCommandMap::KeyboardCommandMap(QList<KeyboardCommand> availableCommands)
    : _available(std::move(availableCommands)) {}

// Sorts each stored entry one of three ways: an unknown command name is kept as it is, a malformed
// value is reported through undecodable if that is given, and a readable chord is recorded when it
// differs from the default.
KeyboardCommandMap KeyboardCommandMap::fromStoredForm(const QVariantMap& stored, QList<KeyboardCommand> availableCommands,
                                                      QStringList* undecodable) {
    KeyboardCommandMap map(std::move(availableCommands));
    for (auto it = stored.begin(); it != stored.end(); ++it) {
        const std::optional<KeyboardCommand> command = KeyboardCommand::fromStoredName(it.key());
        if (!command) {
            // Kept so that storedForm writes it back unchanged.
            map._foreign.insert(it.key(), it.value());
            continue;
        }
        const QVariant& value = it.value();
        bool decodes = value.typeId() == QMetaType::QVariantList || value.typeId() == QMetaType::QStringList;
        QStringList keys;
        if (decodes) {
            for (const QVariant& key : value.toList()) {
                // One key that is empty or not a string rejects the whole entry; a chord with a
                // key missing would be a different chord.
                if (key.typeId() != QMetaType::QString || key.toString().isEmpty()) decodes = false;
                keys << key.toString();
            }
        }
        if (!decodes) {
            if (undecodable) *undecodable << it.key();
            continue;
        }
        const KeyChord chord(keys);
        // An empty list is a valid value: it differs from a default chord and so is recorded as a
        // command with no chord.
        if (chord != defaultChord(*command).value_or(KeyChord())) map._changed.append({*command, chord});
    }
    return map;
}

// Commands on their default chord are not written, so they follow the table if a default changes
// later.
QVariantMap KeyboardCommandMap::storedForm() const {
    QVariantMap out = _foreign;
    for (const auto& [command, chord] : _changed) {
        QVariantList keys;
        for (const QString& key : chord.keys()) keys << key;
        out.insert(command.storedName(), keys);
    }
    return out;
}

std::optional<KeyChord> KeyboardCommandMap::defaultChord(const KeyboardCommand& command) {
    const QStringList& keys = kbdCommandInfo(command.standardIdentifier()).defaultKeys;
    if (keys.isEmpty()) return std::nullopt;
    return KeyChord(keys);
}

// A recorded empty chord answers none instead of falling back to the default; that is how a
// command stays without a chord. Commands outside the available list have none either.
std::optional<KeyChord> KeyboardCommandMap::chordForCommand(const KeyboardCommand& command) const {
    if (!_available.contains(command)) return std::nullopt;
    for (const auto& [changed, chord] : _changed)
        if (changed == command) return chord.isNull() ? std::nullopt : std::optional<KeyChord>(chord);
    return defaultChord(command);
}

// When two available commands share a chord, the one earlier in the available list answers.
std::optional<KeyboardCommand> KeyboardCommandMap::commandForChord(const KeyChord& chord) const {
    if (chord.isNull()) return std::nullopt;
    for (const KeyboardCommand& command : _available)
        if (chordForCommand(command) == chord) return command;
    return std::nullopt;
}

// Works on a copy, so this map is unchanged. No chord given means back to the default, while an
// empty chord takes the default away.
KeyboardCommandMapRef KeyboardCommandMap::mapBySettingChord(const KeyboardCommand& command,
                                                            const std::optional<KeyChord>& chord) const {
    auto map = std::make_shared<KeyboardCommandMap>(*this);
    // The old entry goes first, so a command has at most one; setting the default chord again then
    // leaves no entry at all.
    map->_changed.removeIf([&](const auto& entry) { return entry.first == command; });
    const KeyChord wanted = chord.value_or(defaultChord(command).value_or(KeyChord()));
    if (wanted != defaultChord(command).value_or(KeyChord())) map->_changed.append({command, wanted});
    return map;
}

// Left and right modifiers count as the same key, and an event that only changes modifiers yields
// modifiers alone.
KeyChord KeyboardEventRecord::chord() const {
    QStringList keys;
    if (leftControl || rightControl) keys << KeyGlyphs::Control;
    if (leftOption || rightOption) keys << KeyGlyphs::Option;
    if (leftShift || rightShift) keys << KeyGlyphs::Shift;
    if (leftCommand || rightCommand) keys << KeyGlyphs::Command;
    if (!isModifiersChanged) {
        QString key;
        for (const auto& k : kKbdCommandNamedKeys)
            if (k.usb == usbKeyCode) key = *k.glyph;
        const auto printable = [](const QString& text) { return !text.isEmpty() && text.at(0).isPrint(); };
        // With Command, Option or Control held the typed character is another
        // (Option-A types "å"): the key is named by its own character then.
        const bool composing = leftCommand || rightCommand || leftOption || rightOption || leftControl || rightControl;
        // Option-A has character "å" and backup "a", so the chord gets "a". If the backup is not
        // printable, a printable typed character is used even then.
        if (key.isEmpty()) key = printable(character) && !(composing && printable(backupCharacter)) ? character : backupCharacter;
        if (printable(key)) keys << key;
    }
    return KeyChord(keys);
}

// Named keys come from the table; others are worked out from their one-character label. Code 35 is
// "P", so 0x04 + 15 gives 0x13. Longer labels such as "F5", and punctuation, give 0.
std::uint16_t usbKeyCodeForKeyCode(std::uint16_t keyCode) {
    for (const auto& k : kKbdCommandNamedKeys)
        if (k.keyCode == keyCode) return k.usb;
    const QString label = KeyNames::label(keyCode);
    if (label.size() != 1) return 0;
    const char16_t c = label.at(0).toLower().unicode();
    if (c >= u'a' && c <= u'z') return std::uint16_t(0x04 + (c - u'a'));
    if (c >= u'1' && c <= u'9') return std::uint16_t(0x1E + (c - u'1'));
    // Zero follows 9 in USB order, so it cannot be counted from u'1' like the other digits.
    if (c == u'0') return 0x27;
    return 0;
}

} // namespace Platform
