/*
 * Holds typed data as items in memory and copies it from and to the system clipboard. A board is a
 * snapshot: later clipboard changes do not reach it, and its own changes reach the clipboard only
 * through writeToGeneral(). Declared types are kept apart from data, so a type can be listed
 * before it has any bytes.
 */
#include "Platform/Pasteboard.h"

#include "Platform/ServicesBound.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <map>

namespace Platform {

QStringList Pasteboard::Item::types() const {
    QStringList list;
    for (const auto& [type, bytes] : data) list << type;
    return list;
}

bool Pasteboard::Item::hasType(const QString& type) const {
    for (const auto& entry : data)
        if (entry.first == type) return true;
    return false;
}

// Empty bytes may mean a missing type or an empty value; hasType() tells them apart.
QByteArray Pasteboard::Item::dataForType(const QString& type) const {
    for (const auto& entry : data)
        if (entry.first == type) return entry.second;
    return {};
}

Pasteboard Pasteboard::general() {
    Pasteboard board;
    const QMimeData* mime = QGuiApplication::clipboard() ? QGuiApplication::clipboard()->mimeData() : nullptr;
    if (!mime) return board;
    Item item;
    // The bytes are copied now because the mime data belongs to the clipboard and goes when its
    // contents change. All formats land in one item.
    for (const QString& format : mime->formats()) item.data.emplace_back(format, mime->data(format));
    if (!item.data.empty()) board._items.push_back(std::move(item));
    return board;
}

// Writes the first item alone; declared types without data are left out. An empty board replaces
// the clipboard's contents with nothing.
void Pasteboard::writeToGeneral() const {
    auto* mime = new QMimeData;
    if (!_items.empty())
        for (const auto& [type, bytes] : _items.front().data) mime->setData(type, bytes);
    // The clipboard takes ownership of mime. This needs a running QGuiApplication.
    QGuiApplication::clipboard()->setMimeData(mime);
}

Pasteboard& Pasteboard::named(const QString& name) {
    struct NamedPasteboards {
        std::map<QString, Pasteboard> boards;
    };
    // The first use of a name creates an empty board. A std::map keeps the returned reference
    // valid as other names are added.
    return perServices<NamedPasteboards>().boards[name];
}

// Discards all data, so it has to come before setData().
void Pasteboard::declareTypes(const QStringList& types) {
    _declared = types;
    _items.clear();
}

void Pasteboard::setData(const QString& type, const QByteArray& data) {
    if (_items.empty()) _items.emplace_back();
    for (auto& entry : _items.front().data)
        if (entry.first == type) {
            entry.second = data;
            return;
        }
    _items.front().data.emplace_back(type, data);
}

// Declared types come first, then others in item order: A and B declared with data for B and C
// gives A, B, C.
QStringList Pasteboard::types() const {
    QStringList list = _declared;
    for (const Item& item : _items)
        for (const QString& type : item.types())
            if (!list.contains(type)) list << type;
    return list;
}

QByteArray Pasteboard::dataForType(const QString& type) const {
    for (const Item& item : _items)
        if (item.hasType(type)) return item.dataForType(type);
    return {};
}

// Looks at stored data only, so a type merely declared answers false although types() lists it.
bool Pasteboard::hasData(const QString& type) const {
    for (const Item& item : _items)
        if (item.hasType(type)) return true;
    return false;
}

} // namespace Platform
