#pragma once

#include "Pages/SpokenContent/BVPSpokenContentViewModel.h"
#include "Vistra/Binding.h"
#include "Vistra/View.h"

#include <QString>
#include <QStringList>
#include <vector>

// One speech language option: its display name and language code ("fr").
struct TTSLanguage {
    QString name;
    QString languageCode;
    bool operator==(const TTSLanguage&) const = default;
};

// The distinct language codes of the locales, named in the user's language
// (codes without a name are left out), sorted by name (case-insensitive,
// digit runs by value, in the user's locale).
std::vector<TTSLanguage> sortedTTSLanguages(const QStringList& locales);
// The stored system speech language, else the system's.
QString currentSystemTTSLanguage();

// The system speech language picker: "use the system language" (the empty
// text), then one option per language that has voices, once the model has
// them.
struct BVPTTSLanguagePickerView {
    Vistra::Binding<QString> language;
    const BVPSpokenContentViewModel& model;
    Vistra::View body() const;
    operator Vistra::View() const { return body(); }
};

// The same picker over a list of locales that have voices (none while
// they are being asked for), for pages without the spoken-content model.
Vistra::View BVPTTSLanguagePicker(const Vistra::Binding<QString>& language,
                                  const std::optional<QStringList>& voiceLocales);

// A voice picker: the voices of the language (with an extra first option
// when one is given, such as the system voice) over a selection binding;
// with allLanguages, the voices of every other language follow under their
// language's name. A selection no option has shows no choice.
struct BVPVoicePicker {
    Vistra::LocalizedString titleKey;
    QString language;
    const std::vector<Platform::SpeechVoice>& voices;
    Vistra::Binding<QString> selection;
    std::optional<std::pair<Vistra::LocalizedString, QString>> extraOption;
    bool allLanguages = false;
    // The name a chosen voice no option holds shows by (a stored voice no
    // installed voice answers to); none: it shows as itself.
    std::optional<Vistra::LocalizedString> unlistedName = std::nullopt;
    Vistra::View body() const;
    operator Vistra::View() const { return body(); }
};

// The system voice picker: the system speech language's voices; the choice
// is stored for that language.
Vistra::View BVPSystemVoicePicker(BVPSpokenContentViewModel& model);
