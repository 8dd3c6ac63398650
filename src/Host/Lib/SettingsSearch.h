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
    QStringList titleWords;  // folded words of the titles
    QStringList keyWords;    // folded words of the key (and of keys that share its title)
    QStringList foldedKeys;  // the key, and keys of the page that share its title
    QString foldedTitle;     // the setting's title (or the page's) as folded words

    // "Zoom › Invert colors", or the page title alone.
    QString label() const;
};

// The host's search over every page and every page's search keys. A query
// is split into words; an entry matches when each word begins a word of its
// page title, its setting title or its key. A setting's title is the
// localisation of its navigation key where a strings table has one, else
// the key's own words ("AX_REDUCE_TRANSPARENCY": "Reduce transparency").
// Letter case and accents do not count.
class SettingsSearch {
public:
    // Every page in its order, each followed by its search keys in order.
    static SettingsSearch build();

    // Matching entries, best first: the entry whose key is the query, then
    // entries whose title is the query, then those whose titles hold every
    // word, then the rest; in page and key order within each group.
    std::vector<SearchEntry> matches(const QString& query) const;

    const std::vector<SearchEntry>& entries() const { return _entries; }

    // The page a reveal key opens, legacy anchors included; none for a key
    // no page knows. The empty key and "general" name the root page.
    static std::optional<BVPPanel> pageForRevealKey(const QString& key);
    static bool isKnownRevealKey(const QString& key);

    // Lower-cased, accents removed, split at anything not a letter or digit
    // and between a lower-case letter and an upper-case one.
    static QStringList words(const QString& text);
    // The title of a navigation key, as described above.
    static QString titleForKey(const QString& key);

private:
    std::vector<SearchEntry> _entries;
};

} // namespace Host
