#pragma once

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace Platform::Dictation {

// One recognition language: its locale identifier ("en_US") and its title
// in the user's language, "English" or, showing the country, "English
// (United States)"; "Englisch (Vereinigte Staaten)" for a German user.
class DictationLanguageItem {
public:
    // Nothing for an identifier Qt does not know as a language.
    static std::optional<DictationLanguageItem> forLocale(const QString& localeIdentifier);

    QString localeIdentifier() const { return _locale; }
    bool showsCountry() const { return _showsCountry; }
    void setShowsCountry(bool shows) { _showsCountry = shows; }
    QString title() const;

    // Rows in title order (the current locale is not moved to the top).
    static std::vector<DictationLanguageItem> arranged(std::vector<DictationLanguageItem> items);
    // The same locale, whatever the separator ("en_US", "en-US").
    static bool isSameLocale(const QString& a, const QString& b);

private:
    explicit DictationLanguageItem(QString locale) : _locale(std::move(locale)) {}
    QString _locale;
    bool _showsCountry = false;
};

} // namespace Platform::Dictation
