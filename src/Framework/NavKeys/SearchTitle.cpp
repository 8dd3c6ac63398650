/*
 * Resolves search titles to localised text and derives variants of them. under and alsoShownAs
 * change a copy and leave the other parts alone, so they can be chained on titledBy in either
 * order.
 */
#include "Framework/NavKeys/SearchTitle.h"

#include "Platform/Localization.h"

QString SearchText::text() const {
    if (!key) return {};
    return Platform::localized(QString::fromUtf8(key),
                               QString::fromLatin1(table ? table : Platform::kDefaultStringsTable));
}

SearchTitle SearchTitle::alsoShownAs(const char* otherKey, const char* otherTable) const {
    SearchTitle out = *this;
    out.otherTitle = SearchText{otherKey, otherTable};
    return out;
}

SearchTitle SearchTitle::under(const char* contextKey, const char* contextTable) const {
    SearchTitle out = *this;
    out.context = SearchText{contextKey, contextTable};
    return out;
}
