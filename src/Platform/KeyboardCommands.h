#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <cstdint>
#include <memory>
#include <optional>

namespace Platform {

// The keyboard commands of full keyboard access (move the focus ring, act on
// what it holds), the key chords bound to them and the map that binds them.

// Key texts of chords: the modifiers and the keys that have no character.
namespace KeyGlyphs {
inline const QString Control = QStringLiteral("⌃");
inline const QString Option = QStringLiteral("⌥");
inline const QString Shift = QStringLiteral("⇧");
inline const QString Command = QStringLiteral("⌘");
inline const QString Tab = QStringLiteral("⇥");
inline const QString Return = QStringLiteral("↩");
inline const QString Space = QStringLiteral("␣");
inline const QString Delete = QStringLiteral("⌫");
inline const QString Escape = QStringLiteral("⎋");
inline const QString Up = QStringLiteral("↑");
inline const QString Down = QStringLiteral("↓");
inline const QString Left = QStringLiteral("←");
inline const QString Right = QStringLiteral("→");
// The key text of a key code without a character (Tab: "⇥"); empty for the others.
QString forKeyCode(std::uint16_t keyCode);
} // namespace KeyGlyphs

// A key chord: the key texts pressed together ("⌥", "⇥", "a"). Modifiers come
// first in one fixed order, then Tab, then the other keys, so two chords of
// the same keys are equal however they were typed. No keys is the null chord.
class KeyChord {
public:
    KeyChord() = default;
    explicit KeyChord(const QStringList& keys);

    const QStringList& keys() const { return _keys; }
    bool isNull() const { return _keys.isEmpty(); }
    bool containsKey(const QString& key) const { return _keys.contains(key); }

    // Display style 1: the keys' names joined with "+" ("Ctrl+Alt+A",
    // "Tab"); modifiers are named as everywhere in the pane. With a U.S.
    // keyboard a character key is named by its key on that layout.
    QString displayText(int style, bool usKeyboard) const;

    bool operator==(const KeyChord&) const = default;

private:
    QStringList _keys;
};

// The commands, by their standard identifier.
enum class KeyboardCommandIdentifier {
    Help,
    GoToNextElement,
    GoToPreviousElement,
    PerformDefaultAction,
    MoveUp,
    MoveDown,
    MoveLeft,
    MoveRight,
    MoveInsideNext,
    MoveInsidePrevious,
    TogglePassThroughMode,
};

class KeyboardCommand {
public:
    explicit KeyboardCommand(KeyboardCommandIdentifier identifier) : _identifier(identifier) {}

    // Every command, in the order of the identifiers.
    static QList<KeyboardCommand> all();
    // The command a stored name names ("help"); none for other names.
    static std::optional<KeyboardCommand> fromStoredName(const QString& name);

    KeyboardCommandIdentifier standardIdentifier() const { return _identifier; }
    QString storedName() const;
    QString localizedName() const;

    bool operator==(const KeyboardCommand&) const = default;

private:
    KeyboardCommandIdentifier _identifier;
};

// A group of commands under one name (basics, navigation).
class KeyboardCommandCategory {
public:
    // The categories holding any of commands, in their fixed order, each
    // with only those of its commands that are among commands.
    static QList<KeyboardCommandCategory> categoriesForCommands(const QList<KeyboardCommand>& commands);

    QString localizedName() const;
    const QList<KeyboardCommand>& commands() const { return _commands; }

private:
    const char* _nameKey = nullptr;
    QList<KeyboardCommand> _commands;
};

class KeyboardCommandMap;
// Maps are shared as they are: a map never changes once made, and whoever
// holds one can tell it from another by identity.
using KeyboardCommandMapRef = std::shared_ptr<const KeyboardCommandMap>;

// The chords of the available commands. A new map binds every command to its
// default chord; a map keeps only the chords that differ from the defaults (a
// cleared chord as the null chord), which is also its stored form.
class KeyboardCommandMap {
public:
    explicit KeyboardCommandMap(QList<KeyboardCommand> availableCommands = KeyboardCommand::all());
    // A map from its stored form: command name to the list of key texts (empty:
    // cleared). Entries for names we do not know are kept as they are; entries
    // that do not decode are skipped, each named in undecodable.
    static KeyboardCommandMap fromStoredForm(const QVariantMap& stored, QList<KeyboardCommand> availableCommands,
                                             QStringList* undecodable = nullptr);
    QVariantMap storedForm() const;

    const QList<KeyboardCommand>& availableCommands() const { return _available; }
    void setAvailableCommands(QList<KeyboardCommand> commands) { _available = std::move(commands); }

    // The command's chord; none when it has none (cleared, or no default) or
    // it is not available.
    std::optional<KeyChord> chordForCommand(const KeyboardCommand& command) const;
    // The available command holding chord; none for the null chord.
    std::optional<KeyboardCommand> commandForChord(const KeyChord& chord) const;
    // A new map in which command has chord; no chord gives it its default.
    KeyboardCommandMapRef mapBySettingChord(const KeyboardCommand& command, const std::optional<KeyChord>& chord) const;

    // The chord a new map gives the command; none for a command without one.
    static std::optional<KeyChord> defaultChord(const KeyboardCommand& command);

private:
    QList<KeyboardCommand> _available;
    QList<std::pair<KeyboardCommand, KeyChord>> _changed;
    QVariantMap _foreign;  // entries of commands we do not know, written back as read
};

// What the tap saw of one keyboard event, as a chord is made of it.
struct KeyboardEventRecord {
    std::uint16_t usbKeyCode = 0;
    QString character;        // lower case
    QString backupCharacter;  // the key's character on a U.S. layout, lower case
    bool isDown = false;
    bool isRepeat = false;
    bool isModifiersChanged = false;
    bool leftCommand = false, rightCommand = false;
    bool leftOption = false, rightOption = false;
    bool leftShift = false, rightShift = false;
    bool leftControl = false, rightControl = false;

    // The modifiers held, then the key: its glyph when it has one, else its
    // character (the backup character when that is not printable, or with
    // Command, Option or Control held). A modifiers-changed event forms a
    // chord of the modifiers alone.
    KeyChord chord() const;
};

// The USB usage of a key code (keyboard page); 0 for codes without one.
std::uint16_t usbKeyCodeForKeyCode(std::uint16_t keyCode);

} // namespace Platform
