/*
 * Holds what the live-captions page shows and turns the user's picks into stored settings.
 * Construction builds the colour and font lists, shows the stored values, writes the font and
 * colours back in the page's own form, and then asks for the languages. After that a user's change
 * leaves through the handler given to its field: the switches and the size go to the delegate, the
 * rest straight to the settings. The language list is worked out in a background job from copied
 * inputs, and its result is put into the fields by the job's second function.
 */
#include "Pages/Captions/BVPSystemTranscriptionViewModel.h"

#include "Pages/Captions/BVPSystemTranscriptionStoredForms.h"
#include "Platform/FontManager.h"
#include "Platform/Support/BVSystemTranscription.h"

#include "Platform/BackgroundJob.h"
#include "Platform/FeatureFlagService.h"
#include "Platform/LanguageNames.h"
#include "Platform/LiveCaptionsLocaleProvider.h"
#include "Platform/PreferenceStore.h"
#include "Platform/Log.h"
#include "Platform/Services.h"

#include <QSet>
#include <algorithm>

// The list is built on the first call and shared by later ones. Its repeated name has no effect,
// because offeredFontFamilies puts the names into a set.
const QStringList& BVPSystemTranscriptionViewModel::fontsToRemove() {
    static const QStringList names = {
        // Emoji, symbols, ornaments and braille.
        QStringLiteral("Noto Color Emoji"), QStringLiteral("Noto Emoji"), QStringLiteral("Twemoji"),
        QStringLiteral("Symbola"), QStringLiteral("Symbol"), QStringLiteral("Noto Sans Symbols"),
        QStringLiteral("Noto Sans Symbols2"), QStringLiteral("Noto Sans Math"), QStringLiteral("Noto Music"),
        QStringLiteral("OpenSymbol"), QStringLiteral("Standard Symbols PS"), QStringLiteral("D050000L"),
        QStringLiteral("Dingbats"), QStringLiteral("Webdings"), QStringLiteral("Wingdings"),
        QStringLiteral("Wingdings 2"), QStringLiteral("Wingdings 3"), QStringLiteral("Braille"),
        QStringLiteral("Noto Sans Braille"),
        // Families made for other scripts.
        QStringLiteral("Noto Naskh Arabic"), QStringLiteral("Noto Sans Arabic"), QStringLiteral("Noto Kufi Arabic"),
        QStringLiteral("KacstOne"), QStringLiteral("Noto Sans Hebrew"), QStringLiteral("Noto Serif Hebrew"),
        QStringLiteral("Noto Sans Armenian"), QStringLiteral("Noto Serif Armenian"), QStringLiteral("Noto Serif Tibetan"),
        QStringLiteral("Jomolhari"), QStringLiteral("Noto Sans Devanagari"), QStringLiteral("Noto Serif Devanagari"),
        QStringLiteral("Lohit Devanagari"), QStringLiteral("Noto Sans Gujarati"), QStringLiteral("Lohit Gujarati"),
        QStringLiteral("Noto Sans Gurmukhi"), QStringLiteral("Lohit Gurmukhi"), QStringLiteral("Noto Sans Kannada"),
        QStringLiteral("Lohit Kannada"), QStringLiteral("Noto Sans Oriya"), QStringLiteral("Lohit Odia"),
        QStringLiteral("Noto Sans Myanmar"), QStringLiteral("Padauk"), QStringLiteral("Noto Nastaliq Urdu"),
        QStringLiteral("Noto Sans Urdu"), QStringLiteral("WenQuanYi Bitmap Song"), QStringLiteral("Noto Sans Tibetan"),
        QStringLiteral("Noto Serif Gujarati"), QStringLiteral("Noto Serif Kannada"), QStringLiteral("Noto Serif Myanmar"),
        QStringLiteral("Noto Serif Gurmukhi"),
        // Listed twice, as the platform's list has it.
        QStringLiteral("Noto Color Emoji"),
    };
    return names;
}

// Matches whole names, case included, so a family whose name merely begins like a removed one
// stays. For example, "DejaVu Sans", "Symbola", "Lato" gives "DejaVu Sans", "Lato". An empty input
// gives an empty list.
QStringList BVPSystemTranscriptionViewModel::offeredFontFamilies(const QStringList& installed) {
    // The two iterators come from separate calls and form a valid range only because both calls
    // return the same static list. Returning the list by value would break this.
    const QSet<QString> removed(fontsToRemove().cbegin(), fontsToRemove().cend());
    QStringList out;
    for (const QString& family : installed)
        if (!removed.contains(family)) out << family;
    return out;
}

// The values given to the fields here, such as false and 32.0, are only starting values. The
// constructor body replaces the size, the family and the colours with the stored ones, while the
// two switches keep false until the controller fills them.
BVPSystemTranscriptionViewModel::BVPSystemTranscriptionViewModel(QObject* parent)
    : BVPModelOf(parent),
      systemTranscriptionToggle{this, false, tells(&Delegate::pressEnableSystemTranscription)},
      chatLensTranscriptionToggle{this, false,
                                  tells(&Delegate::pressEnableChatLensTranscription)},
      systemTranscriptionTranscriptionViewFontFamily{
          this, QString::fromLatin1(kSystemTranscriptionDefaultKey),
          [](const QString& family) {
              BVPSystemTranscriptionStoredForms::setFontPreference(
                  family, kSystemTranscriptionFontFamilyAxId_transcriptionView);
          }},
      systemTranscriptionTranscriptionViewFontSize{
          this, 32.0, tells(&Delegate::selectTranscriptionViewFontSize)},
      systemTranscriptionTranscriptionViewFontColor{this, std::nullopt,
                                                    [](const std::optional<QColor>& color) {
                                                        BVPSystemTranscriptionStoredForms::setColorPref(
                                                            color, kSystemTranscriptionFontColorAxId_transcriptionView);
                                                    }},
      systemTranscriptionTranscriptionViewBackgroundColor{
          this, std::nullopt,
          [](const std::optional<QColor>& color) {
              BVPSystemTranscriptionStoredForms::setColorPref(
                  color, kSystemTranscriptionBackgroundColorAxId_transcriptionView);
          }},
      selectedLocaleIdentifier{this, QString(), [](const QString& identifier) {
                                   BVSettingsSetSelectedLiveCaptionsLocaleIdentifier(identifier);
                               }} {
    using Forms = BVPSystemTranscriptionStoredForms;
    // Both colour lists follow the order of the sorted keys, not that of the table. If the keys
    // are black, white and the table holds white, black, the pickers get black, white. The break
    // takes only the first table entry of a colour, so a second name for it is not offered, and a
    // key with no entry in the table is skipped.
    updateProgrammatically([this] {
        const Forms::ColorTable table = Forms::getColors();
        for (const QColor& color : Forms::getSortedColorKeys()) {
            for (const NamedColor& named : table) {
                if (named.color != color) continue;
                systemTranscriptionTextColors.append(named);
                systemTranscriptionBackgroundColors.append(named);
                break;
            }
        }
        systemTranscriptionFonts = offeredFontFamilies(Platform::FontManager::availableFontFamilies());
    });
    // The size is shown as stored. The family and the two colours are shown
    // and written back in the forms the page stores: a stored font again
    // with the size stored now (the default stores no font), a colour as its
    // components (the default as the empty dictionary). A stored value the
    // page cannot read (of another type, a font without its family, an
    // incomplete colour) shows the default and stays as stored until the
    // user picks. A write that changes nothing posts nothing; a setting
    // management forces is not written. These are write-backs: a refusal is
    // logged, not told as the user's change.
    const QString family = Forms::getFontForElement(kSystemTranscriptionFontFamilyAxId_transcriptionView);
    // Text and background colours are each read once and used twice, for showing and for writing
    // back, so both steps work from the same value. No value here means the default colour.
    const auto text = Forms::colorPrefForElement(kSystemTranscriptionFontColorAxId_transcriptionView);
    const auto background = Forms::colorPrefForElement(kSystemTranscriptionBackgroundColorAxId_transcriptionView);
    updateProgrammatically([&] {
        systemTranscriptionTranscriptionViewFontSize =
            Forms::getFontSizeForElement(kSystemTranscriptionFontSizeAxId_transcriptionView);
        systemTranscriptionTranscriptionViewFontFamily = family;
        systemTranscriptionTranscriptionViewFontColor = text;
        systemTranscriptionTranscriptionViewBackgroundColor = background;
    });
    // Whether a setting may be written back: not forced, and nothing stored,
    // the empty dictionary, or a value the page read.
    const auto writesBack = [](const BVSetting<QVariantMap>& setting, bool read) {
        if (setting.isForced()) return false;
        // The raw value tells "nothing stored" apart from "stored but not readable", which both
        // reach the page as the default. With nothing stored, or an empty dictionary, the default
        // may be written. With a string, or a dictionary that has entries but could not be read,
        // the result is false and the stored value survives.
        const QVariant raw = BVSettingStore::value(setting.key, setting.domain);
        return read || !raw.isValid() || (raw.typeId() == QMetaType::QVariantMap && raw.toMap().isEmpty());
    };
    // Works by its lifetime: it has to exist before the first write below, and it lasts until the
    // constructor returns.
    const Platform::PreferenceStore::WriteBack writingBack;
    // The family has no optional form, so the default key stands for "not read". A readable stored
    // font gives another name and is written back even though its dictionary is not empty.
    if (writesBack(BVSystemTranscriptionTranscriptionViewCopyFontSetting(),
                   family != QLatin1String(kSystemTranscriptionDefaultKey)))
        Forms::setFontPreference(family, kSystemTranscriptionFontFamilyAxId_transcriptionView);
    if (writesBack(BVSystemTranscriptionTranscriptionViewCopyCustomFontColorSetting(), text.has_value()))
        Forms::setColorPref(text, kSystemTranscriptionFontColorAxId_transcriptionView);
    if (writesBack(BVSystemTranscriptionTranscriptionViewCopyCustomBackgroundColorSetting(), background.has_value()))
        Forms::setColorPref(background, kSystemTranscriptionBackgroundColorAxId_transcriptionView);
    loadLanguages();
}

bool BVPSystemTranscriptionViewModel::languagesAvailable() {
    return Platform::Services::current().featureFlags().hasCapability(QStringLiteral("LiveCaptionsLanguageExpansion"));
}

// Looks for a name in the display locale first, then in the language itself, and gives up only
// when both are empty. The names are looked up for the disambiguated locale, while the entry keeps
// the identifier it was given.
std::optional<BVPSystemTranscriptionViewModel::LanguageEntry> BVPSystemTranscriptionViewModel::languageEntry(
    const QString& identifier, bool downloaded, const QLocale& displayLocale) {
    const QString disambiguated = Platform::LiveCaptionsLocaleProvider::disambiguatedLocale(identifier);
    BVLOG_AREA_ERROR("LiveTranscription") << "LiveCaptions Settings: Fetching display name for locale " << identifier
                                          << " disambiguated locale: " << disambiguated;
    QString name = Platform::localizedLanguageName(disambiguated, displayLocale);
    if (name.isEmpty()) {
        BVLOG_AREA_ERROR("LiveTranscription")
            << "LiveCaptions Settings: Couldn't get localized name for disambiguated locale " << disambiguated;
        // The language's own name for itself.
        name = Platform::localizedLanguageName(disambiguated, QLocale(disambiguated));
    }
    if (name.isEmpty()) {
        BVLOG_AREA_ERROR("LiveTranscription") << "LiveCaptions Settings: Couldn't get a name for locale " << identifier
                                              << " disambiguated locale: " << disambiguated;
        return std::nullopt;
    }
    // Each underscore is replaced, so "zh_Hant_TW" is stored as "zh-Hant-TW" while localIdentifier
    // keeps "zh_Hant_TW". The picker compares the dashed form with the selection.
    QString stored = identifier;
    stored.replace(u'_', u'-');
    return LanguageEntry{name, stored, identifier, downloaded};
}

// With current de_DE, supported en-US, de-DE, fr-FR and installed fr-FR, de-DE, the first loop
// takes fr-FR and passes over de-DE. The current language is then put in front, and en-US is left
// for the second part, giving de-DE, fr-FR, en-US. An installed current language that is not
// supported gets no entry.
QList<BVPSystemTranscriptionViewModel::LanguageEntry> BVPSystemTranscriptionViewModel::languageEntries(
    const QStringList& supported, const QStringList& installed, const QLocale& current) {
    const auto byName = [](const LanguageEntry& a, const LanguageEntry& b) { return a.name < b.name; };
    QString currentIdentifier = current.name();
    BVLOG_AREA_INFO("LiveTranscription") << "LiveCaptions Settings: currentIdentifier: " << currentIdentifier;
    // QLocale names use an underscore, as in "de_DE". The comparisons below are exact, so the
    // current language is found only in lists that write it with a dash.
    currentIdentifier.replace(u'_', u'-');
    QList<LanguageEntry> installedPart;
    QSet<QString> listed;
    for (const QString& identifier : installed) {
        if (identifier == currentIdentifier) continue;
        if (auto entry = languageEntry(identifier, true, current)) installedPart.append(*entry);
        // Marked as listed even when no name was found, so the second loop does not look the same
        // language up again.
        listed.insert(identifier);
    }
    // Sorting has to come before the current language is prepended, or that language would lose
    // its first place. Names are compared by character code, not by the rules of a language, so
    // "É" sorts after "Z". Equal names keep their incoming order.
    std::stable_sort(installedPart.begin(), installedPart.end(), byName);
    if (supported.contains(currentIdentifier)) {
        if (auto entry = languageEntry(current.name(), true, current)) {
            installedPart.prepend(*entry);
            listed.insert(currentIdentifier);
        }
    }
    QList<LanguageEntry> others;
    for (const QString& identifier : supported) {
        if (listed.contains(identifier)) continue;
        if (auto entry = languageEntry(identifier, false, current)) others.append(*entry);
    }
    std::stable_sort(others.begin(), others.end(), byName);
    return installedPart + others;
}

void BVPSystemTranscriptionViewModel::loadLanguages() {
    // The flag is set only after the capability check has passed, so a call made without the
    // capability does not use up the single load. It is set before the job starts, so the page's
    // own call cannot start a second one while the first is running.
    if (_languagesRequested || !languagesAvailable()) return;
    _languagesRequested = true;
    const QString storedSelection = BVSettingsSelectedLiveCaptionsLocaleIdentifier();
    updateProgrammatically([&] { selectedLocaleIdentifier = storedSelection; });
    struct Loaded {
        QStringList supported;
        QString defaultIdentifier;
        QList<LanguageEntry> entries;
    };
    Platform::LiveCaptionsLocaleProvider& provider = Platform::LiveCaptionsLocaleProvider::shared();
    // Copies are taken here so that the background function does not touch the model's fields. It
    // captures no pointer to the model, and languageEntries is static for the same use.
    const std::optional<QStringList> knownSupported = supportedLocales;
    const std::optional<QString> knownDefault = defaultLocaleIdentifier;
    Platform::runBackgroundJob(
        this,
        [&provider, knownSupported, knownDefault] {
            Loaded out;
            out.supported = knownSupported.value_or(provider.supportedLocales());
            BVLOG_AREA_INFO("LiveTranscription") << "LiveCaptions Settings: supportedLocales: " << out.supported.size();
            // Brought to the dashed form so that it can equal an entry's locale: "en_US" becomes
            // "en-US". Without this the default would match no option in the picker.
            out.defaultIdentifier = knownDefault.value_or(QString(provider.defaultLocale()).replace(u'_', u'-'));
            BVLOG_AREA_INFO("LiveTranscription")
                << "LiveCaptions Settings: defaultLocaleIdentifier: " << out.defaultIdentifier;
            out.entries = languageEntries(out.supported, provider.installedLocales(), QLocale());
            return out;
        },
        [this, storedSelection](const Loaded& loaded) {
            // The fields are filled in one programmatic update, so falling back to the default
            // language does not store it as if the user had picked it.
            updateProgrammatically([&] {
                supportedLocales = loaded.supported;
                defaultLocaleIdentifier = loaded.defaultIdentifier;
                languagesEntries = loaded.entries;
                selectedLocaleIdentifier = !storedSelection.isEmpty() ? storedSelection : loaded.defaultIdentifier;
            });
        });
}

#include "moc_BVPSystemTranscriptionViewModel.cpp"
