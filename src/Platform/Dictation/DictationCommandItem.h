#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>
#include <memory>

namespace Platform::Dictation {

// One voice-control command as the command manager keeps it: a built-in
// command of the catalogue or a custom command in its stored form (a
// dictionary of the keys in DictationCommandKeys.h). Edits change only this
// object; the manager that holds it stores them on save.
class DictationCommandItem {
public:
    // A new custom command for locale, with a fresh identifier, enabled and
    // without phrase or action; null when no locale is given.
    static std::shared_ptr<DictationCommandItem> newCustomItem(const QString& locale);
    // A custom command read from its stored dictionary.
    static std::shared_ptr<DictationCommandItem> storedCustomItem(const QString& identifier, const QVariantMap& stored);
    // A built-in command; the manager gives it its phrases per locale.
    static std::shared_ptr<DictationCommandItem> builtInItem(const QString& identifier, bool enabled);
    // An item that stands for no command (custom, never stored).
    static std::shared_ptr<DictationCommandItem> placeholderItem(const QString& identifier);

    QString identifier() const { return _identifier; }
    bool isCustom() const { return _custom; }
    bool isGroup() const { return false; }

    // The text shown for the command: its phrases in its locale, joined by
    // ", " (empty ones left out), unless set since.
    QString displayString() const;
    void setDisplayString(const QString& text) { _displayString = text; }
    // The phrases of the command's locale, rebuilt from what is stored after resetPhrases().
    QStringList phrases() const;
    void resetPhrases();
    QString primaryPhrase() const;
    // The first phrase of a built-in command in locale (empty when it has none there).
    QString primaryPhraseForLocale(const QString& locale) const;
    QStringList searchAlternates() const { return _searchAlternates; }

    // Values kept per locale ("CustomCommands": the phrases).
    QVariant valueForKey(const QString& storedKey, const QString& locale) const;
    void setValueForKey(const QString& storedKey, const QString& locale, const QVariant& value);

    bool isEnabled() const { return _enabled; }
    void setEnabled(bool enabled) { _enabled = enabled; }
    QString locale() const { return _locale; }
    void setLocale(const QString& locale);

    // A custom property by its item name ("customType", "customScope", ...;
    // see storedKeyForProperty); invalid when unset or unknown.
    QVariant customProperty(const QString& property) const;
    // Sets (an invalid value removes) a custom property; unknown names are ignored (logged).
    void setCustomProperty(const QString& property, const QVariant& value);

    // For built-in commands: the phrases of each locale and, when the
    // command's locale has none, the phrase and locale shown instead.
    void setBuiltInPhrases(QMap<QString, QStringList> phrases) { _builtInPhrases = std::move(phrases); resetPhrases(); }
    QString untranslatedDisplayString() const;
    QString untranslatedLocale() const;

    // The dictionary a save stores for this command.
    QVariantMap storedDictionary() const;

private:
    DictationCommandItem(QString identifier, bool custom) : _identifier(std::move(identifier)), _custom(custom) {}

    QString _identifier;
    bool _custom;
    bool _enabled = true;
    QString _locale;
    QVariantMap _stored;  // custom: the stored keys other than Enabled, Custom and Locale
    QMap<QString, QStringList> _builtInPhrases;
    QStringList _searchAlternates;
    mutable std::optional<QStringList> _phrases;
    std::optional<QString> _displayString;
};

using DictationCommandItemPtr = std::shared_ptr<DictationCommandItem>;

} // namespace Platform::Dictation
