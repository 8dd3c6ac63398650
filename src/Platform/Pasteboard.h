#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <utility>
#include <vector>

namespace Platform {

// A pasteboard: items, each holding data under MIME types in the order they
// were given. The general pasteboard is the system clipboard (QClipboard,
// one item); named pasteboards are in-process ones of ours, one per name
// for the installed services. Main thread only.
class Pasteboard {
public:
    struct Item {
        std::vector<std::pair<QString, QByteArray>> data;  // type -> data, in order
        QStringList types() const;
        bool hasType(const QString& type) const;
        QByteArray dataForType(const QString& type) const;
    };

    static inline const QString plainTextType = QStringLiteral("text/plain");
    // Rich text is HTML here (Qt reads and writes it).
    static inline const QString richTextType = QStringLiteral("text/html");

    // The system clipboard's contents now.
    static Pasteboard general();
    // Puts the pasteboard's first item on the system clipboard.
    void writeToGeneral() const;
    // The in-process pasteboard of that name.
    static Pasteboard& named(const QString& name);

    void clearContents() { _items.clear(); _declared.clear(); }
    // Declares the types the pasteboard offers (data may follow).
    void declareTypes(const QStringList& types);
    // Sets the data of a type on the first item (made when there is none).
    void setData(const QString& type, const QByteArray& data);
    void setItems(std::vector<Item> items) { _items = std::move(items); }

    const std::vector<Item>& items() const { return _items; }
    // Declared types, then the types of the items' data, each once.
    QStringList types() const;
    // The first item's data of a type (empty when none).
    QByteArray dataForType(const QString& type) const;
    bool hasData(const QString& type) const;
    // The plain text (UTF-8), when there is some.
    bool hasPlainText() const { return hasData(plainTextType); }
    QString plainText() const { return QString::fromUtf8(dataForType(plainTextType)); }

private:
    std::vector<Item> _items;
    QStringList _declared;
};

} // namespace Platform
