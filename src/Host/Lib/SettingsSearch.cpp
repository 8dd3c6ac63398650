#include "Host/Lib/SettingsSearch.h"

#include "Extension/BrivelPrefClass.h"
#include "Extension/BrivelPrefSearchGates.h"
#include "Extension/BrivelPrefSettings.h"
#include "Framework/NavKeys/SearchTitles.h"
#include "Platform/Localization.h"

#include <QHash>
#include <algorithm>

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
    search._singulars.reserve(search._entries.size());
    for (const SearchEntry& entry : search._entries)
        search._singulars.push_back({singulars(entry.titleWords), singulars(entry.keyWords)});
    return search;
}

std::vector<SearchEntry> SettingsSearch::matches(const QString& query) const {
    const QStringList queryWords = words(query);
    if (queryWords.isEmpty()) return {};
    const QString foldedQuery = foldForSearch(query.trimmed());
    const QString joinedQuery = queryWords.join(u' ');
    std::vector<QueryWord> queried;
    queried.reserve(queryWords.size());
    for (const QString& word : queryWords) queried.push_back({word, singular(word)});
    std::vector<std::pair<int, const SearchEntry*>> ranked;
    for (std::size_t i = 0; i < _entries.size(); ++i) {
        const SearchEntry& entry = _entries[i];
        const SingularWords& singularWords = _singulars[i];
        const auto inTitle = [&](const QueryWord& q) { return beginsOne(q, entry.titleWords, singularWords.title); };
        const auto inTitleOrKey = [&](const QueryWord& q) {
            return inTitle(q) || beginsOne(q, entry.keyWords, singularWords.key);
        };
        int rank = -1;
        if (entry.foldedKeys.contains(foldedQuery)) rank = 0;
        else if (entry.foldedTitle == joinedQuery) rank = 1;
        else if (std::all_of(queried.begin(), queried.end(), inTitle)) rank = 2;
        else if (std::all_of(queried.begin(), queried.end(), inTitleOrKey)) rank = 3;
        if (rank >= 0) ranked.emplace_back(rank, &entry);
    }
    // Within a group, a setting titled on its own before one titled under
    // another text (a row of a section or sheet).
    std::stable_sort(ranked.begin(), ranked.end(), [](const auto& a, const auto& b) {
        return std::pair(a.first, !a.second->contextTitle.isEmpty()) < std::pair(b.first, !b.second->contextTitle.isEmpty());
    });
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
