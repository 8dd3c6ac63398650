/*
 * Turns locale identifiers into language entries with a readable title and sorts them by it.
 * Because the order comes from the titles, whether an item shows its country has to be settled
 * before sorting.
 */
#include "Platform/Dictation/DictationLanguageItem.h"

#include "Platform/LanguageNames.h"

#include <QCollator>
#include <QLocale>
#include <QRegularExpression>
#include <algorithm>

namespace Platform::Dictation {

std::optional<DictationLanguageItem> DictationLanguageItem::forLocale(const QString& localeIdentifier) {
    if (localeIdentifier.isEmpty()) return std::nullopt;
    const QLocale locale(localeIdentifier);
    // Qt falls back to the C locale for a name it does not recognise, so this refuses unknown
    // identifiers as well as "C" itself.
    if (locale.language() == QLocale::C || locale.language() == QLocale::AnyLanguage) return std::nullopt;
    return DictationLanguageItem(localeIdentifier);
}

QString DictationLanguageItem::title() const {
    static const QRegularExpression separator(QStringLiteral("[_-]"));
    // A plain "en" has no country to show, even when one is asked for. Without the country,
    // "en_US" is cut to "en".
    const bool withCountry = _showsCountry && _locale.contains(separator);
    const QString named = localizedLanguageName(withCountry ? _locale : _locale.section(separator, 0, 0));
    if (!named.isEmpty()) return named;
    // ICU's data names every language Qt knows; Qt's English name stands in all the same.
    const QLocale locale(_locale);
    const QString language = QLocale::languageToString(locale.language());
    if (!withCountry) return language;
    return QStringLiteral("%1 (%2)").arg(language, QLocale::territoryToString(locale.territory()));
}

std::vector<DictationLanguageItem> DictationLanguageItem::arranged(std::vector<DictationLanguageItem> items) {
    // Compares by the default locale's language rules instead of by character codes.
    QCollator collator;
    std::stable_sort(items.begin(), items.end(),
                     [&](const auto& a, const auto& b) { return collator.compare(a.title(), b.title()) < 0; });
    return items;
}

// Works on copies: "pt-BR" and "pt_br" are the same, "en" and "en_US" are not.
bool DictationLanguageItem::isSameLocale(const QString& a, const QString& b) {
    QString left = a, right = b;
    return left.replace(u'-', u'_').compare(right.replace(u'-', u'_'), Qt::CaseInsensitive) == 0;
}

} // namespace Platform::Dictation
