#include "Host/Lib/SettingsSearch.h"

#include "Extension/BrivelPrefClass.h"
#include "Extension/BrivelPrefSettings.h"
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

// Every query word begins one of the words.
bool allWordsBegin(const QStringList& query, const QStringList& words) {
    return std::all_of(query.begin(), query.end(), [&words](const QString& q) {
        return std::any_of(words.begin(), words.end(), [&q](const QString& w) { return w.startsWith(q); });
    });
}

} // namespace

QString SearchEntry::label() const {
    if (settingTitle.isEmpty()) return pageTitle;
    return Platform::localized("host.search.result").arg(pageTitle, settingTitle);
}

QStringList SettingsSearch::words(const QString& text) {
    QStringList out;
    for (const QString& piece : searchPieces(text)) out << foldForSearch(piece);
    return out;
}

QString SettingsSearch::titleForKey(const QString& key) {
    if (Platform::hasLocalization(key)) return Platform::localized(key);
    QStringList pieces = searchPieces(key);
    if (!pieces.isEmpty() && pieces.first() == QLatin1String("AX")) pieces.removeFirst();
    QString title = pieces.join(u' ').toLower();
    if (!title.isEmpty()) title[0] = title.at(0).toUpper();
    return title;
}

SettingsSearch SettingsSearch::build() {
    SettingsSearch search;
    for (BVPPanel page : BVPPanel::allCases()) {
        const QString pageTitle = page.localizedTitle();
        const QStringList pageWords = words(pageTitle);
        search._entries.push_back(SearchEntry{page, page.rawValue(), pageTitle, {}, pageWords, words(page.rawValue()),
                                              {foldForSearch(page.rawValue())}, pageWords.join(u' ')});
        // Keys of one page with one title (a sheet and the button that
        // opens it) are one result, found by either key.
        QHash<QString, std::size_t> byTitle;
        for (const AnyNavKey& key : BVPPanel::searchKeys(page)) {
            const QString title = titleForKey(key.text());
            if (title.isEmpty()) continue;
            const auto same = byTitle.constFind(title);
            if (same != byTitle.constEnd()) {
                SearchEntry& kept = search._entries[*same];
                kept.keyWords += words(key.text());
                kept.foldedKeys << foldForSearch(key.text());
                continue;
            }
            byTitle.insert(title, search._entries.size());
            const QStringList titleWords = words(title);
            search._entries.push_back(SearchEntry{page, key.text(), pageTitle, title, pageWords + titleWords,
                                                  words(key.text()), {foldForSearch(key.text())},
                                                  titleWords.join(u' ')});
        }
    }
    return search;
}

std::vector<SearchEntry> SettingsSearch::matches(const QString& query) const {
    const QStringList queryWords = words(query);
    if (queryWords.isEmpty()) return {};
    const QString foldedQuery = foldForSearch(query.trimmed());
    const QString joinedQuery = queryWords.join(u' ');
    std::vector<std::pair<int, const SearchEntry*>> ranked;
    for (const SearchEntry& entry : _entries) {
        int rank = -1;
        if (entry.foldedKeys.contains(foldedQuery)) rank = 0;
        else if (entry.foldedTitle == joinedQuery) rank = 1;
        else if (allWordsBegin(queryWords, entry.titleWords)) rank = 2;
        else if (allWordsBegin(queryWords, entry.titleWords + entry.keyWords)) rank = 3;
        if (rank >= 0) ranked.emplace_back(rank, &entry);
    }
    std::stable_sort(ranked.begin(), ranked.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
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

} // namespace Host
