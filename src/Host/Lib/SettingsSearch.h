#pragma once

#include "Framework/BVPPanel.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace Host {

// One thing search can find: a page, or a setting on a page named by one of
// the page's search keys.
struct SearchEntry {
    BVPPanel page;
    QString key;           // what revealElementForKey is given: the page's raw value or the navigation key
    QString pageTitle;
    QString settingTitle;  // empty for the page itself
    QString contextTitle;  // what tells the setting apart from another the page titles alike; mostly empty
    QStringList titleWords;  // folded words of the titles
    QStringList keyWords;    // folded words of the key (and of keys that share its title)
    QStringList foldedKeys;  // the key, and keys of the page that share its title
    QString foldedTitle;     // the setting's title (or the page's) as folded words

    // "Zoom › Invert colors", "Hover Text › Hover Typing › Text size", or the
    // page title alone.
    QString label() const;
};

// The host's search over the pages and settings this device offers now. A
// query is split into words; an entry matches when each word begins a word
// of its page title, its setting title or its key, in the singular or the
// plural ("phrases" finds "Phrase", "earbuds" "earbud"), and a word typed as
// one finds two written apart ("onscreen" finds "On-Screen"). A setting is
// titled as its row is on the page (searchTitle), never by its key, and
// without the colon of a label; keys without a title of their own are found
// as their page, and the pane's old help anchors ("Dictation") as what they
// lead to. Pages and rows whose gates are closed here are left out. Letter
// case, accents and the spaces or hyphens between words do not count.
class SettingsSearch {
public:
    // Every page offered, in its order, each followed by its offered search
    // keys in order.
    static SettingsSearch build();

    // Matching entries, best first: the entry whose key (or old anchor) is
    // the query, then those whose own title (the page's, or the setting's)
    // is the query, then those whose own title begins with it, then those
    // whose own title holds every word, then those whose titles with their
    // page and section do, then the rest: a word that names a page or a
    // setting finds it before titles that hold the word among others. Within
    // each group pages before settings, settings titled on their own before
    // those titled under a section or sheet, then in page and key order.
    std::vector<SearchEntry> matches(const QString& query) const;

    const std::vector<SearchEntry>& entries() const { return _entries; }

    // The page a reveal key opens, legacy anchors included; none for a key
    // no page knows. The empty key and "general" name the root page.
    static std::optional<BVPPanel> pageForRevealKey(const QString& key);
    static bool isKnownRevealKey(const QString& key);
    // The key a --reveal names: a page's title as the window shows it (any
    // letter case: "Hover Text") stands for its page's name ("hoverText");
    // anything else is the key itself.
    static QString revealKeyOf(const QString& given);

    // Lower-cased, accents removed, split at anything not a letter or digit
    // and between a lower-case letter and an upper-case one.
    static QStringList words(const QString& text);
    // The title of a navigation key's row (without a label's colon); empty
    // for a key found as its page.
    static QString titleForKey(const QString& key);

private:
    std::vector<SearchEntry> _entries;
    // What each entry is matched by, made once for every query: the words of
    // its own title and of all its titles with neighbours run together, its
    // key words, each also in the singular, and its own title and keys with
    // their words run together.
    struct EntryWords {
        QStringList own, ownSingular;
        QStringList title, titleSingular;
        QStringList key, keySingular;
        QString squashedOwn;
        QStringList squashedKeys;
    };
    std::vector<EntryWords> _words;
};

} // namespace Host
