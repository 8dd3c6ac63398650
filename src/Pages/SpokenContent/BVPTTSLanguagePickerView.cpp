/*
 * Builds the speech language picker and the voice pickers from lists of locales and installed
 * voices. Locales are reduced to bare language codes, which tag the language options and decide
 * which voices belong to a language. The system voice picker reads and stores its choice per
 * language, then bumps a counter in the model.
 */
#include "Pages/SpokenContent/BVPTTSLanguagePickerView.h"

#include "Platform/LanguageNames.h"
#include "Platform/SpeechVoicePreferences.h"
#include "Vistra/LocalizedString.h"
#include "Vistra/Picker.h"

#include <QCollator>
#include <QSet>
#include <algorithm>

using namespace Vistra;

std::vector<TTSLanguage> sortedTTSLanguages(const QStringList& locales) {
    std::vector<TTSLanguage> languages;
    QSet<QString> seen;
    for (QString locale : locales) {
        // Works on a copy, since replace changes the string. "en_GB" becomes "en-GB" and then
        // "en", so "en_GB", "en-US" and "fr_FR" yield just "en" and "fr".
        const QString code = locale.replace(u'_', u'-').section(u'-', 0, 0).toLower();
        if (code.isEmpty() || seen.contains(code)) continue;
        // Recorded before the name lookup, so a code without a name is looked up once only.
        seen.insert(code);
        const QString name = Platform::localizedLanguageName(code);
        if (name.isEmpty()) continue;
        languages.push_back({name, code});
    }
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    collator.setNumericMode(true);
    // Stable, so languages whose names compare equal keep the order of the incoming locales.
    std::stable_sort(languages.begin(), languages.end(),
                     [&](const TTSLanguage& a, const TTSLanguage& b) { return collator.compare(a.name, b.name) < 0; });
    return languages;
}

QString currentSystemTTSLanguage() { return Platform::SpeechVoicePreferences::currentSystemLanguage(); }

View BVPTTSLanguagePickerView::body() const { return BVPTTSLanguagePicker(language, model.voiceLocales.get()); }

View BVPTTSLanguagePicker(const Binding<QString>& language, const std::optional<QStringList>& voiceLocales) {
    // The option for the system language carries the empty text as its tag, and it is the sole
    // option until the locales arrive.
    std::vector<PickerItem> options{Option(LocalizedString("spokenContent.useSystemLanguage"), QString())};
    if (voiceLocales)
        for (const TTSLanguage& entry : sortedTTSLanguages(*voiceLocales))
            options.push_back(Option(verbatim(entry.name), entry.languageCode));
    return Picker(LocalizedString("spokenContent.systemVoiceLanguage"), language, std::move(options));
}

View BVPVoicePicker::body() const {
    std::vector<PickerItem> options;
    if (extraOption) options.push_back(Option(extraOption->first, extraOption->second));
    // Only the primary code counts: for "en-GB" the voices of every English variety are listed.
    const QString code = language.section(u'-', 0, 0).toLower();
    const auto addVoicesOf = [&](const QString& languageCode) {
        for (const Platform::SpeechVoice& voice : voices)
            if (voice.languageCode() == languageCode) options.push_back(Option(verbatim(voice.name), voice.identifier));
    };
    addVoicesOf(code);
    if (allLanguages) {
        // The other languages' voices follow, under their language's name;
        // voices of a language nothing names come last.
        QSet<QString> listed{code};
        // Starting with the picker's own language in the set keeps its voices from being listed
        // twice. Languages without a name are absent from this loop, so their codes stay out of
        // the set and the last loop picks their voices up.
        for (const TTSLanguage& other : sortedTTSLanguages(Platform::SpeechService::localesOf(voices))) {
            if (listed.contains(other.languageCode)) continue;
            listed.insert(other.languageCode);
            options.push_back(PickerSectionTitle(verbatim(other.name)));
            addVoicesOf(other.languageCode);
        }
        for (const Platform::SpeechVoice& voice : voices)
            if (!listed.contains(voice.languageCode())) options.push_back(Option(verbatim(voice.name), voice.identifier));
    }
    const QString chosen = selection.get();
    // Runs after all options are gathered, otherwise a listed voice could be taken for an unlisted
    // one. An empty selection adds nothing.
    if (unlistedName && !chosen.isEmpty() && std::none_of(options.begin(), options.end(), [&chosen](const PickerItem& item) {
            return item.kind == PickerItem::Option && item.tag == QVariant(chosen);
        }))
        options.insert(options.begin(), Option(*unlistedName, chosen));
    return Picker(titleKey, selection, std::move(options));
}

View BVPSystemVoicePicker(BVPSpokenContentViewModel& model) {
    const QString language = model.systemTTSLanguage.get().value_or(QString());
    const QString spoken = language.isEmpty() ? currentSystemTTSLanguage() : language;
    BVPSpokenContentViewModel* m = &model;
    // The language is captured by value, so reading and storing use the language this picker was
    // built for.
    const Binding<QString> selection(
        m, [m, spoken] {
            if (const auto chosen = Platform::SpeechVoicePreferences::voiceIdentifier(spoken)) return *chosen;
            // Nothing chosen: the voice the language speaks with, its main variety.
            const auto voice = Platform::SpeechService::mainVoiceForLanguage(m->installedVoices.get(), spoken);
            return voice ? voice->identifier : QString();
        },
        [m, spoken](const QString& identifier) {
            Platform::SpeechVoicePreferences::setVoiceIdentifier(spoken, identifier);
            // Bumped after storing, so whoever reacts to the change reads the new choice.
            m->voiceChoices = m->voiceChoices.get() + 1;
        });
    // The picker struct holds the voices by reference only; its body runs during the conversion to
    // a view in this statement.
    return BVPVoicePicker{LocalizedString("spokenContent.systemVoice"), spoken, model.installedVoices.get(), selection,
                          std::nullopt};
}
