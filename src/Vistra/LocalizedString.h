#pragma once

#include <QString>

namespace Vistra {

// Text given to a view: a localisation key looked up in a strings table when
// shown (a missing entry answers the key itself), or text shown verbatim.
class LocalizedString {
public:
    LocalizedString() = default;
    LocalizedString(const char* key) : _text(QString::fromUtf8(key)) {}
    LocalizedString(QString key) : _text(std::move(key)) {}

    static LocalizedString verbatim(QString text);
    static LocalizedString inTable(QString key, QString table);

    // The text to show.
    QString resolved() const;
    const QString& raw() const { return _text; }
    bool isVerbatim() const { return _verbatim; }
    bool isEmpty() const { return _text.isEmpty(); }

    bool operator==(const LocalizedString&) const = default;

private:
    QString _text;
    QString _table;
    bool _verbatim = false;
};

// Text shown as it is, never looked up.
inline LocalizedString verbatim(QString text) { return LocalizedString::verbatim(std::move(text)); }

} // namespace Vistra
