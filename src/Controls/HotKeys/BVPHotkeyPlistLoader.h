#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

// One row of a default shortcut table.
struct HotkeyElement {
    QString identifier;                            // "identifier", required
    std::optional<std::uint16_t> key;              // "key": key code
    std::optional<std::int32_t> modifier;          // "modifier": modifier flags, never negative
    std::optional<std::uint16_t> charKey;          // "charKey": character code
    std::optional<bool> modifiersOnly;             // "modifiersOnly"
    std::optional<std::uint32_t> symbolicHotkey;   // "sybmolichotkey": the desktop shortcut it mirrors
};

// Reads the default shortcut tables bundled under ":/HotKeys/<name>.xml":
// an XML property list whose root is an array of dictionaries, one per row.
// A missing or unreadable table, or a single row that does not decode,
// gives an empty table.
class BVPHotkeyPlistLoader {
public:
    static std::vector<HotkeyElement> load(const QString& tableName);
    static std::vector<HotkeyElement> loadFile(const QString& path);
    // The rows of a table document; none when any part does not decode.
    static std::optional<std::vector<HotkeyElement>> decode(const QByteArray& xml);
};
