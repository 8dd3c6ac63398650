/*
 * Turns a text into what a view shows: each call looks the key up anew and caches nothing, while
 * verbatim and empty texts skip the lookup and come back unchanged.
 */
#include "Vistra/LocalizedString.h"

#include "Platform/Localization.h"

namespace Vistra {

LocalizedString LocalizedString::verbatim(QString text) {
    LocalizedString s(std::move(text));
    s._verbatim = true;
    return s;
}

LocalizedString LocalizedString::inTable(QString key, QString table) {
    LocalizedString s(std::move(key));
    s._table = std::move(table);
    return s;
}

QString LocalizedString::resolved() const {
    if (_verbatim || _text.isEmpty()) return _text;
    if (_table.isEmpty()) return Platform::localized(_text);
    return Platform::localized(_text, _table);
}

} // namespace Vistra
