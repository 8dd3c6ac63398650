/*
 * Turns a bundled XML property list into shortcut rows. load builds the resource path, loadFile
 * reads the bytes, and decode parses them and checks each row strictly. A failure in decode is
 * reported as nullopt, which loadFile turns into an empty table, so its callers cannot tell a
 * broken table from an empty one.
 */
#include "Controls/HotKeys/BVPHotkeyPlistLoader.h"

#include "Platform/PropertyList.h"

#include <QFile>
#include <QVariantMap>
#include <limits>

namespace {

// A present key decodes only as an integer in range; an absent key is none.
template <class T>
bool decodeInteger(const QVariantMap& row, const char* name, std::optional<T>& out) {
    // An absent key succeeds and leaves out unset, so a false result means only a bad value. The
    // limit comes from the target type: a key code of 70000 exceeds 65535 and fails.
    const QString key = QString::fromLatin1(name);
    if (!row.contains(key)) return true;
    const auto n = Platform::PropertyList::integer(row, key, qlonglong(std::numeric_limits<T>::max()));
    if (!n) return false;
    out = T(*n);
    return true;
}

std::optional<HotkeyElement> decodeRow(const QVariant& value) {
    if (value.typeId() != QMetaType::QVariantMap) return std::nullopt;
    const QVariantMap row = value.toMap();
    const QVariant identifier = row.value(QStringLiteral("identifier"));
    if (identifier.typeId() != QMetaType::QString) return std::nullopt;
    HotkeyElement element;
    element.identifier = identifier.toString();
    // The key names must match the table's spelling exactly, since a key under another spelling
    // counts as absent and raises no error.
    if (!decodeInteger(row, "key", element.key) || !decodeInteger(row, "modifier", element.modifier) ||
        !decodeInteger(row, "charKey", element.charKey) ||
        !decodeInteger(row, "sybmolichotkey", element.symbolicHotkey))
        return std::nullopt;
    if (row.contains(QStringLiteral("modifiersOnly"))) {
        const QVariant flag = row.value(QStringLiteral("modifiersOnly"));
        // Only a real boolean is accepted; an integer 1 fails the row.
        if (flag.typeId() != QMetaType::Bool) return std::nullopt;
        element.modifiersOnly = flag.toBool();
    }
    return element;
}

} // namespace

std::vector<HotkeyElement> BVPHotkeyPlistLoader::load(const QString& tableName) {
    return loadFile(QStringLiteral(":/HotKeys/") + tableName + QStringLiteral(".xml"));
}

std::vector<HotkeyElement> BVPHotkeyPlistLoader::loadFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    return decode(file.readAll()).value_or(std::vector<HotkeyElement>{});
}

std::optional<std::vector<HotkeyElement>> BVPHotkeyPlistLoader::decode(const QByteArray& xml) {
    const Platform::PlistResult result = Platform::PropertyList::read(xml);
    if (!result.ok() || result.value.typeId() != QMetaType::QVariantList) return std::nullopt;
    std::vector<HotkeyElement> elements;
    for (const QVariant& value : result.value.toList()) {
        auto element = decodeRow(value);
        if (!element) return std::nullopt;
        elements.push_back(std::move(*element));
    }
    return elements;
}
