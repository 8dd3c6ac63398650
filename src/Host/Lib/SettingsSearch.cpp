#include "Host/Lib/SettingsSearch.h"

#include "Extension/BrivelPrefClass.h"
#include "Extension/BrivelPrefSearchGates.h"
#include "Extension/BrivelPrefSettings.h"
#include "Framework/NavKeys/SearchTitles.h"
#include "Platform/Localization.h"

#include <QHash>
#include <algorithm>
#include <tuple>

namespace Host {

namespace {

// The pieces of text between separators and case changes, as written.
QStringList searchPieces(const QString& text) {
    QStringList pieces;
    QString current;
    QChar previous;
    for (const QChar c : text) {
        const bool part = c.isLetterOrNumber() || c.category() == QChar::Mark_NonSpacing;
        const bool boundary = !part || (c.isUpper() && previous.isLower()) ||
                              (c.isDigit() && previous.isLetter()) || (c.isLetter() && previous.isDigit());
        if (boundary && !current.isEmpty()) pieces << std::exchange(current, QString());
        if (part) current += c;
        previous = part ? c : QChar();
    }
    if (!current.isEmpty()) pieces << current;
    return pieces;
}

QString foldForSearch(const QString& text) {
    const QString decomposed = text.toCaseFolded().normalized(QString::NormalizationForm_KD);
    QString out;
    out.reserve(decomposed.size());
    for (const QChar c : decomposed)
        if (c.category() != QChar::Mark_NonSpacing) out += c;
    return out;
}

// A folded word in the singular, as English forms its plural: "phrases" is
// "phrase", "categories" "category", "switches" "switch". A word of three
// letters or fewer, or one that only ends like a plural ("class", "status"),
// stays as it is.
QString singular(const QString& word) {
    if (word.size() <= 3) return word;
    if (word.endsWith(QLatin1String("ies"))) return word.chopped(3) + u'y';
    for (const char* ending : {"sses", "shes", "ches", "xes", "zes"})
        if (word.endsWith(QLatin1String(ending))) return word.chopped(2);
    for (const char* ending : {"ss", "us", "is"})
        if (word.endsWith(QLatin1String(ending))) return word;
    return word.endsWith(u's') ? word.chopped(1) : word;
}

// Folded words run together, so that a word typed as one or as two finds
// both ("onscreen", "on screen", "on-screen").
QString squashed(const QStringList& words) { return words.join(QString()); }

// words, followed by each two neighbours run together ("on", "screen",
// "onscreen"): a query word typed as one finds a title written as two.
QStringList withCompounds(const QStringList& words) {
    QStringList out = words;
    for (qsizetype i = 0; i + 1 < words.size(); ++i) out << words[i] + words[i + 1];
    return out;
}

// A query word, as written and in the singular.
struct QueryWord {
    QString word;
    QString singular;
};

QStringList singulars(const QStringList& words) {
    QStringList out;
    out.reserve(words.size());
    for (const QString& word : words) out << singular(word);
    return out;
}

// The query word begins one of the words, in the singular or the plural of
// either; `singularWords` are `words` in the singular, in the same order.
bool beginsOne(const QueryWord& query, const QStringList& words, const QStringList& singularWords) {
    for (qsizetype i = 0; i < words.size(); ++i)
        if (words[i].startsWith(query.word) || singularWords[i].startsWith(query.singular)) return true;
    return false;
}

// A title as an element of a result's path: without the colon of a label
// that introduces its control.
QString withoutColon(QString text) {
    text = text.trimmed();
    while (text.endsWith(u':') || text.endsWith(u'\uFF1A')) text.chop(1);
    return text.trimmed();
}

// The same, and without the ellipsis of the button it names.
QString withoutEllipsis(QString text) {
    text = withoutColon(std::move(text));
    if (text.endsWith(u'\u2026')) text.chop(1);
    return text.trimmed();
}

// A key found through another entry: the entry's key words and keys grow.
void joinKey(SearchEntry& entry, const QString& key) {
    entry.keyWords += SettingsSearch::words(key);
    entry.foldedKeys << foldForSearch(key);
}

} // namespace

QString SearchEntry::label() const {
    if (settingTitle.isEmpty()) return pageTitle;
    if (contextTitle.isEmpty()) return Platform::localized("host.search.result").arg(pageTitle, settingTitle);
    return Platform::localized("host.search.result.context").arg(pageTitle, contextTitle, settingTitle);
}

QStringList SettingsSearch::words(const QString& text) {
    QStringList out;
    for (const QString& piece : searchPieces(text)) out << foldForSearch(piece);
    return out;
}

QString SettingsSearch::titleForKey(const QString& key) {
    const auto title = searchTitle(key);
    return title ? withoutColon(title->title.text()) : QString();
}

SettingsSearch SettingsSearch::build() {
    SettingsSearch search;
    for (BVPPanel page : BVPPanel::allCases()) {
        if (!BrivelPrefSearchGates::isPageShown(page)) continue;
        const QString pageTitle = page.localizedTitle();
        const QStringList pageWords = words(pageTitle);
        const std::size_t pageEntry = search._entries.size();
        search._entries.push_back(SearchEntry{page, page.rawValue(), pageTitle, {}, {}, pageWords, words(page.rawValue()),
                                              {foldForSearch(page.rawValue())}, pageWords.join(u' ')});
        // Keys of one page with one title (a sheet and the button that
        // opens it, a row and a part of it) are one result, found by any of
        // them; a key without a title of its own is found as its page.
        QHash<QString, std::size_t> byTitle;
        for (const AnyNavKey& key : BVPPanel::searchKeys(page)) {
            if (!BrivelPrefSearchGates::isKeyShown(key.text())) continue;
            const auto title = searchTitle(key.text());
            const QString setting = titleForKey(key.text());
            if (setting.isEmpty()) {
                joinKey(search._entries[pageEntry], key.text());
                continue;
            }
            const QString context = withoutEllipsis(title->context.text());
            const QStringList settingWords = words(setting);
            const QString group = settingWords.join(u' ') + u'\n' + words(context).join(u' ');
            if (const auto same = byTitle.constFind(group); same != byTitle.constEnd()) {
                joinKey(search._entries[*same], key.text());
                continue;
            }
            byTitle.insert(group, search._entries.size());
            search._entries.push_back(SearchEntry{page, key.text(), pageTitle, setting, context,
                                                  pageWords + words(context) + settingWords + words(title->otherTitle.text()),
                                                  words(key.text()),
                                                  {foldForSearch(key.text())}, settingWords.join(u' ')});
        }
    }
    // The names the pane has long answered to (its old help anchors:
    // "Dictation" for voice control, "Switch" for switch control) find what
    // they lead to, as its keys do.
    for (const auto& [anchor, replacement] : BrivelPrefClass::shared().urlParameterMapping()) {
        const QString target = foldForSearch(replacement);
        for (SearchEntry& entry : search._entries)
            if (entry.foldedKeys.contains(target)) {
                joinKey(entry, anchor);
                break;
            }
    }
    search._words.reserve(search._entries.size());
    for (const SearchEntry& entry : search._entries) {
        EntryWords w;
        w.own = withCompounds(entry.foldedTitle.split(u' ', Qt::SkipEmptyParts));
        w.ownSingular = singulars(w.own);
        w.title = withCompounds(entry.titleWords);
        w.titleSingular = singulars(w.title);
        w.key = entry.keyWords;
        w.keySingular = singulars(w.key);
        w.squashedOwn = entry.foldedTitle;
        w.squashedOwn.remove(u' ');
        for (const QString& key : entry.foldedKeys) w.squashedKeys << squashed(words(key));
        search._words.push_back(std::move(w));
    }
    return search;
}

std::vector<SearchEntry> SettingsSearch::matches(const QString& query) const {
    const QStringList queryWords = words(query);
    if (queryWords.isEmpty()) return {};
    const QString squashedQuery = squashed(queryWords);
    std::vector<QueryWord> queried;
    queried.reserve(queryWords.size());
    for (const QString& word : queryWords) queried.push_back({word, singular(word)});
    const auto every = [&queried](const auto& found) { return std::all_of(queried.begin(), queried.end(), found); };
    std::vector<std::pair<int, const SearchEntry*>> ranked;
    for (std::size_t i = 0; i < _entries.size(); ++i) {
        const SearchEntry& entry = _entries[i];
        const EntryWords& w = _words[i];
        const auto inOwnTitle = [&](const QueryWord& q) { return beginsOne(q, w.own, w.ownSingular); };
        const auto inTitles = [&](const QueryWord& q) { return beginsOne(q, w.title, w.titleSingular); };
        const auto inTitlesOrKey = [&](const QueryWord& q) { return inTitles(q) || beginsOne(q, w.key, w.keySingular); };
        int rank = -1;
        if (w.squashedKeys.contains(squashedQuery)) rank = 0;
        else if (w.squashedOwn == squashedQuery) rank = 1;
        else if (w.squashedOwn.startsWith(squashedQuery)) rank = 2;
        else if (every(inOwnTitle)) rank = 3;
        else if (every(inTitles)) rank = 4;
        else if (every(inTitlesOrKey)) rank = 5;
        if (rank >= 0) ranked.emplace_back(rank, &entry);
    }
    // Within a group, a page before a setting, and a setting titled on its
    // own before one titled under another text (a row of a section or sheet).
    const auto order = [](const std::pair<int, const SearchEntry*>& r) {
        return std::tuple(r.first, !r.second->settingTitle.isEmpty(), !r.second->contextTitle.isEmpty());
    };
    std::stable_sort(ranked.begin(), ranked.end(), [&order](const auto& a, const auto& b) { return order(a) < order(b); });
    std::vector<SearchEntry> out;
    out.reserve(ranked.size());
    for (const auto& [rank, entry] : ranked) out.push_back(*entry);
    return out;
}

std::optional<BVPPanel> SettingsSearch::pageForRevealKey(const QString& key) {
    const QString mapped = BrivelPrefClass::shared().mappedKey(key.toLower()).toLower();
    const auto& targets = BrivelPrefSettings::shared().navigationTargets();
    const auto found = targets.constFind(mapped.section(u'.', 0, 0));
    if (found == targets.constEnd()) return std::nullopt;
    return *found;
}

bool SettingsSearch::isKnownRevealKey(const QString& key) {
    const QString mapped = BrivelPrefClass::shared().mappedKey(key.toLower()).toLower();
    if (mapped.isEmpty() || mapped == QLatin1String("general") || mapped == QLatin1String("common")) return true;
    return pageForRevealKey(key).has_value();
}

QString SettingsSearch::revealKeyOf(const QString& given) {
    const QString wanted = given.simplified();
    for (const BVPPanel panel : BVPPanel::allCases())
        if (panel.localizedTitle().compare(wanted, Qt::CaseInsensitive) == 0) return panel.rawValue();
    return given;
}

} // namespace Host
