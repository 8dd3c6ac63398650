/*
 * Keeps the speech choices as entries of one preference domain, reached through the current
 * Services. The system language is a plain text value, while the voice and macro-language choices
 * are dictionaries that share two helpers, one to read a text and one to change a single entry. A
 * change of the system language or of a voice is announced after it has been handed to the store;
 * a macro-language change is not announced.
 */
#include "Platform/SpeechVoicePreferences.h"

#include "Platform/NotificationCenter.h"
#include "Platform/PreferenceStore.h"
#include "Platform/Services.h"

#include <QLocale>
#include <QVariantMap>

namespace Platform::SpeechVoicePreferences {

namespace {
QString speechPrefsDomain() { return QString::fromLatin1(kDomain); }

void speechPrefsPostVoiceChanged() {
    Services::current().distributedCenter().post(QString::fromLatin1(kDefaultVoiceChangedNotification));
}

// None when the stored value is no dictionary, when it lacks the key or when the entry is not
// text. Nothing is converted, so a number is not read as its digits.
std::optional<QString> speechPrefsTextIn(const char* dictionaryKey, const QString& key) {
    const QVariant stored = Services::current().preferences().value(speechPrefsDomain(), QString::fromLatin1(dictionaryKey));
    if (stored.typeId() != QMetaType::QVariantMap) return std::nullopt;
    const QVariant value = stored.toMap().value(key);
    if (value.typeId() != QMetaType::QString) return std::nullopt;
    return value.toString();
}

// Changes one entry inside the value the store hands over, so the choices for other languages are
// carried along.
void speechPrefsSetTextIn(const char* dictionaryKey, const QString& key, const QString& text) {
    Services::current().preferences().update(speechPrefsDomain(), QString::fromLatin1(dictionaryKey),
                                             [&](const QVariant& current) {
                                                 // A stored value that is no dictionary is replaced.
                                                 QVariantMap map = current.typeId() == QMetaType::QVariantMap
                                                                       ? current.toMap()
                                                                       : QVariantMap();
                                                 if (text.isEmpty()) map.remove(key);
                                                 else map.insert(key, text);
                                                 // Taking out the last entry gives an invalid value
                                                 // instead of an empty dictionary.
                                                 return map.isEmpty() ? QVariant() : QVariant(map);
                                             });
}
} // namespace

bool isSystemLanguageForced() {
    return Services::current().preferences().isForced(speechPrefsDomain(), QString::fromLatin1(kSystemLanguageKey));
}

// Asks about the dictionary as a whole, so the answer holds for all languages together.
bool areVoiceSelectionsForced() {
    return Services::current().preferences().isForced(speechPrefsDomain(), QString::fromLatin1(kVoiceSelectionsKey));
}

std::optional<QString> storedSystemLanguage() {
    const QVariant value =
        Services::current().preferences().value(speechPrefsDomain(), QString::fromLatin1(kSystemLanguageKey));
    if (value.typeId() != QMetaType::QString) return std::nullopt;
    return value.toString();
}

void setSystemLanguage(const std::optional<QString>& language) {
    auto& store = Services::current().preferences();
    if (language) store.setValue(speechPrefsDomain(), QString::fromLatin1(kSystemLanguageKey), *language);
    else store.remove(speechPrefsDomain(), QString::fromLatin1(kSystemLanguageKey));
    speechPrefsPostVoiceChanged();
}

// Gives the language without its region: a system locale of en_GB reads "en".
QString systemLocaleLanguage() {
    const QLocale locale = QLocale::system();
    if (locale.language() == QLocale::C || locale.language() == QLocale::AnyLanguage) return QStringLiteral("en");
    return QLocale::languageToCode(locale.language());
}

QString currentSystemLanguage() {
    const auto stored = storedSystemLanguage();
    // An empty stored text counts as no choice, so callers get a usable language.
    return stored && !stored->isEmpty() ? *stored : systemLocaleLanguage();
}

std::optional<QString> voiceIdentifier(const QString& language) {
    return speechPrefsTextIn(kVoiceSelectionsKey, language);
}

// The language is the key as spelled: choices for "en" and "en-US" are separate entries.
void setVoiceIdentifier(const QString& language, const QString& identifier) {
    speechPrefsSetTextIn(kVoiceSelectionsKey, language, identifier);
    speechPrefsPostVoiceChanged();
}

std::optional<QString> macroLanguageSelection(const QString& macroLanguage) {
    return speechPrefsTextIn(kMacroLanguageSelectionsKey, macroLanguage);
}

void setMacroLanguageSelection(const QString& macroLanguage, const QString& language) {
    speechPrefsSetTextIn(kMacroLanguageSelectionsKey, macroLanguage, language);
}

} // namespace Platform::SpeechVoicePreferences
