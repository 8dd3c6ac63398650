/*
 * Holds one voice command, custom or built in, and answers its phrases for the current locale. A
 * custom item reads them from its stored dictionary, under a key whose value maps locale to
 * phrases; a built-in one reads its own phrase table. phrases() caches the list on first use, so a
 * change of locale or of the stored phrases drops the cache. storedCustomItem() and
 * storedDictionary() are the two ends of the trip from and to storage.
 */
#include "Platform/Dictation/DictationCommandItem.h"

#include "Platform/Dictation/DictationCommandKeys.h"
#include "Platform/Log.h"

#include <QUuid>

namespace Platform::Dictation {

namespace {

const QString& commandItemEnglishLocale() {
    static const QString locale = QStringLiteral("en_US");
    return locale;
}

} // namespace

std::shared_ptr<DictationCommandItem> DictationCommandItem::newCustomItem(const QString& locale) {
    // Values are filed by locale, so without one there is nothing to file them under; callers must
    // expect null.
    if (locale.isEmpty()) return nullptr;
    std::shared_ptr<DictationCommandItem> item(
        new DictationCommandItem(QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper(), true));
    item->_locale = locale;
    item->_stored.insert(QString::fromLatin1(kCommandCustomScopeKey), QString::fromLatin1(kSystemWideScope));
    return item;
}

std::shared_ptr<DictationCommandItem> DictationCommandItem::storedCustomItem(const QString& identifier,
                                                                             const QVariantMap& stored) {
    std::shared_ptr<DictationCommandItem> item(new DictationCommandItem(identifier, true));
    item->_stored = stored;
    // A dictionary without the enabled key counts as enabled.
    item->_enabled = stored.value(QString::fromLatin1(kCommandEnabledKey), true).toBool();
    item->_locale = stored.value(QString::fromLatin1(kCommandLocaleKey)).toString();
    // These three live in fields of the item; left in _stored they would be a second copy that
    // goes stale. storedDictionary() puts them back.
    for (const char* key : {kCommandEnabledKey, kCommandIsCustomKey, kCommandLocaleKey})
        item->_stored.remove(QString::fromLatin1(key));
    return item;
}

std::shared_ptr<DictationCommandItem> DictationCommandItem::builtInItem(const QString& identifier, bool enabled) {
    std::shared_ptr<DictationCommandItem> item(new DictationCommandItem(identifier, false));
    item->_enabled = enabled;
    return item;
}

std::shared_ptr<DictationCommandItem> DictationCommandItem::placeholderItem(const QString& identifier) {
    std::shared_ptr<DictationCommandItem> item(new DictationCommandItem(identifier, true));
    item->_enabled = false;
    return item;
}

QString DictationCommandItem::displayString() const {
    // A set display string wins; otherwise blank phrases are left out and the rest trimmed: " Go
    // back ", "", "Back" gives "Go back, Back".
    if (_displayString) return *_displayString;
    QStringList shown;
    for (const QString& phrase : phrases())
        if (!phrase.trimmed().isEmpty()) shown << phrase.trimmed();
    return shown.join(QStringLiteral(", "));
}

QStringList DictationCommandItem::phrases() const {
    // An empty result is cached too, so built-in phrases changed after the first call show up only
    // once the cache is reset.
    if (!_phrases) {
        if (_custom) _phrases = valueForKey(QString::fromLatin1(kCommandCustomCommandsKey), _locale).toStringList();
        else _phrases = _builtInPhrases.value(_locale);
    }
    return *_phrases;
}

void DictationCommandItem::resetPhrases() {
    _phrases.reset();
    _displayString.reset();
}

QString DictationCommandItem::primaryPhrase() const {
    for (const QString& phrase : phrases())
        if (!phrase.trimmed().isEmpty()) return phrase.trimmed();
    return {};
}

QString DictationCommandItem::primaryPhraseForLocale(const QString& locale) const {
    for (const QString& phrase : _builtInPhrases.value(locale))
        if (!phrase.trimmed().isEmpty()) return phrase.trimmed();
    return {};
}

QVariant DictationCommandItem::valueForKey(const QString& storedKey, const QString& locale) const {
    return _stored.value(storedKey).toMap().value(locale);
}

void DictationCommandItem::setValueForKey(const QString& storedKey, const QString& locale, const QVariant& value) {
    QVariantMap perLocale = _stored.value(storedKey).toMap();
    // An invalid value removes this locale alone; other locales keep theirs.
    if (value.isValid()) perLocale.insert(locale, value);
    else perLocale.remove(locale);
    _stored.insert(storedKey, perLocale);
    // Only the phrase cache goes: a display string that was set survives, whereas resetPhrases()
    // drops it as well.
    if (storedKey == QLatin1String(kCommandCustomCommandsKey)) _phrases.reset();
}

void DictationCommandItem::setLocale(const QString& locale) {
    if (locale == _locale) return;
    _locale = locale;
    resetPhrases();
}

QVariant DictationCommandItem::customProperty(const QString& property) const {
    const QString key = storedKeyForProperty(property);
    return key.isEmpty() ? QVariant() : _stored.value(key);
}

void DictationCommandItem::setCustomProperty(const QString& property, const QVariant& value) {
    const QString key = storedKeyForProperty(property);
    if (key.isEmpty()) {
        BVLOG_ERROR() << "Dictation: a command has no property " << property;
        return;
    }
    if (value.isValid()) _stored.insert(key, value);
    else _stored.remove(key);
    if (key == QLatin1String(kCommandCustomCommandsKey)) _phrases.reset();
}

QString DictationCommandItem::untranslatedDisplayString() const {
    // With de_DE current and without phrases, and en_US holding "Go back" and "Back", the result
    // is "Go back"; a custom item, or phrases in the current locale, give an empty string.
    if (_custom || !_builtInPhrases.value(_locale).isEmpty()) return {};
    const QStringList english = _builtInPhrases.value(commandItemEnglishLocale());
    return english.isEmpty() ? QString() : english.first();
}

QString DictationCommandItem::untranslatedLocale() const {
    return untranslatedDisplayString().isEmpty() ? QString() : commandItemEnglishLocale();
}

QVariantMap DictationCommandItem::storedDictionary() const {
    if (!_custom) return {{QString::fromLatin1(kCommandEnabledKey), _enabled}};
    QVariantMap stored = _stored;
    // Inserted into the copy last, so the item's fields win over equal keys in _stored.
    stored.insert(QString::fromLatin1(kCommandIsCustomKey), true);
    stored.insert(QString::fromLatin1(kCommandEnabledKey), _enabled);
    stored.insert(QString::fromLatin1(kCommandLocaleKey), _locale);
    return stored;
}

} // namespace Platform::Dictation
