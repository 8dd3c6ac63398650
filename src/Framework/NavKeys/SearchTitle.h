#pragma once

#include "Framework/NavKeys/NavKey.h"

#include <QString>

// What search calls a navigation key: the localised title its row shows,
// taken from the strings entry the row itself uses, never from the key.
// Where one page titles two rows alike, the title comes with the text that
// tells them apart as the page shows it (the setting or sheet the row belongs
// to). A key whose row has no title of its own (a section, a sheet, a part
// of a row) carries the title of the row it belongs to or that opens it, or
// is found as its page.
//
// Each page lists its keys' titles beside its keys (<X>NavKeys.cpp):
//
//   {HoverTextNavKeys::AX_HOVER_TEXT_FONT_SIZE, titledBy("hoverText.fontSize").under("hoverText.settings")},
//   {ShortcutNavKeys::AX_SHORTCUT_DESC, foundAsPage()},

// A strings entry: a key in a strings table.
struct SearchText {
    const char* key = nullptr;
    const char* table = nullptr;  // the default table when null

    bool isEmpty() const { return key == nullptr; }
    QString text() const;  // the localised text; empty for an empty entry
};

struct SearchTitle {
    SearchText title;       // empty: the key is found as its page
    SearchText context;     // empty unless the page has another row titled alike
    SearchText otherTitle;  // the title of a second row that carries the same key, if any

    // The same title under the text that tells it apart.
    SearchTitle under(const char* contextKey, const char* contextTable = nullptr) const;
    // The same title, for a key that a second row, titled otherKey, carries too.
    SearchTitle alsoShownAs(const char* otherKey, const char* otherTable = nullptr) const;
};

// A key titled by the strings entry key of table (the default table when null).
inline SearchTitle titledBy(const char* key, const char* table = nullptr) { return SearchTitle{{key, table}, {}, {}}; }
// A key found as its page.
inline SearchTitle foundAsPage() { return {}; }

// One line of a page's title list.
struct SearchTitleLine {
    AnyNavKey key;
    SearchTitle title;
};
