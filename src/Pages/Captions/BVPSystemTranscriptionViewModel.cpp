#include "Pages/Captions/BVPSystemTranscriptionViewModel.h"

#include "Pages/Captions/BVPSystemTranscriptionViewController.h"
#include "Platform/FontManager.h"
#include "Platform/Support/BVSystemTranscription.h"

#include <QSet>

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

QStringList BVPSystemTranscriptionViewModel::offeredFontFamilies(const QStringList& installed) {
    const QSet<QString> removed(fontsToRemove().cbegin(), fontsToRemove().cend());
    QStringList out;
    for (const QString& family : installed)
        if (!removed.contains(family)) out << family;
    return out;
}

BVPSystemTranscriptionViewModel::BVPSystemTranscriptionViewModel(QObject* parent)
    : BVPModel(parent),
      systemTranscriptionToggle{this, false, tells(&BVPSystemTranscriptionViewController::pressEnableSystemTranscription)},
      chatLensTranscriptionToggle{this, false,
                                  tells(&BVPSystemTranscriptionViewController::pressEnableChatLensTranscription)},
      systemTranscriptionTranscriptionViewFontFamily{
          this, QString::fromLatin1(kSystemTranscriptionDefaultKey),
          [](const QString& family) {
              BVPSystemTranscriptionViewController::setFontPreference(
                  family, kSystemTranscriptionFontFamilyAxId_transcriptionView);
          }},
      systemTranscriptionTranscriptionViewFontSize{
          this, 32.0, tells(&BVPSystemTranscriptionViewController::selectTranscriptionViewFontSize)},
      systemTranscriptionTranscriptionViewFontColor{this, std::nullopt,
                                                    [](const std::optional<QColor>& color) {
                                                        BVPSystemTranscriptionViewController::setColorPref(
                                                            color, kSystemTranscriptionFontColorAxId_transcriptionView);
                                                    }},
      systemTranscriptionTranscriptionViewBackgroundColor{
          this, std::nullopt,
          [](const std::optional<QColor>& color) {
              BVPSystemTranscriptionViewController::setColorPref(
                  color, kSystemTranscriptionBackgroundColorAxId_transcriptionView);
          }},
      selectedLocaleIdentifier{this, QString(), [](const QString& identifier) {
                                   BVSettingsSetSelectedLiveCaptionsLocaleIdentifier(identifier);
                               }} {
    updateProgrammatically([this] {
        using Controller = BVPSystemTranscriptionViewController;
        const Controller::ColorTable table = Controller::getColors();
        for (const QColor& color : Controller::getSortedColorKeys()) {
            for (const NamedColor& named : table) {
                if (named.color != color) continue;
                systemTranscriptionTextColors.append(named);
                systemTranscriptionBackgroundColors.append(named);
                break;
            }
        }
        systemTranscriptionFonts = offeredFontFamilies(Platform::FontManager::availableFontFamilies());
    });
    // No delegate yet: the size is only shown; the font and the colours are
    // written back in their stored forms by the fields' own actions.
    systemTranscriptionTranscriptionViewFontSize =
        BVPSystemTranscriptionViewController::getFontSizeForElement(kSystemTranscriptionFontSizeAxId_transcriptionView);
    const QString family =
        BVPSystemTranscriptionViewController::getFontForElement(kSystemTranscriptionFontFamilyAxId_transcriptionView);
    updateProgrammatically([&] { systemTranscriptionTranscriptionViewFontFamily = family; });
    BVPSystemTranscriptionViewController::setFontPreference(family, kSystemTranscriptionFontFamilyAxId_transcriptionView);
    const auto text =
        BVPSystemTranscriptionViewController::colorPrefForElement(kSystemTranscriptionFontColorAxId_transcriptionView);
    const auto background = BVPSystemTranscriptionViewController::colorPrefForElement(
        kSystemTranscriptionBackgroundColorAxId_transcriptionView);
    updateProgrammatically([&] {
        systemTranscriptionTranscriptionViewFontColor = text;
        systemTranscriptionTranscriptionViewBackgroundColor = background;
        selectedLocaleIdentifier = BVSettingsSelectedLiveCaptionsLocaleIdentifier();
    });
    BVPSystemTranscriptionViewController::setColorPref(text, kSystemTranscriptionFontColorAxId_transcriptionView);
    BVPSystemTranscriptionViewController::setColorPref(background,
                                                       kSystemTranscriptionBackgroundColorAxId_transcriptionView);
}
