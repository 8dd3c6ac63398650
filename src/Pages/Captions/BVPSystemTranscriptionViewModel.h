#pragma once

#include "Controls/NamedColor.h"
#include "Framework/BVPModel.h"

#include <QColor>
#include <QList>
#include <QLocale>
#include <QStringList>
#include <optional>

// What the live-captions page model tells its controller: the user changed
// a switch or the font size.
class BVPSystemTranscriptionViewModelDelegate {
public:
    virtual ~BVPSystemTranscriptionViewModelDelegate() = default;
    virtual void pressEnableSystemTranscription(QObject* sender) = 0;
    virtual void pressEnableChatLensTranscription(QObject* sender) = 0;
    virtual void selectTranscriptionViewFontSize(QObject* sender) = 0;
};

// The live-captions page model. The switches and the font size tell the
// controller; the font family, the two colours and the language are written
// by the model itself.
class BVPSystemTranscriptionViewModel : public BVPModelOf<BVPSystemTranscriptionViewModelDelegate> {
    Q_OBJECT
public:
    // Lists are built, then the stored font, size and colours are shown;
    // nothing is written.
    explicit BVPSystemTranscriptionViewModel(QObject* parent = nullptr);

    // Families the font picker never offers: emoji, symbol and braille
    // families and families made for other scripts.
    static const QStringList& fontsToRemove();
    // The installed families without those of fontsToRemove (exact names), in order.
    static QStringList offeredFontFamilies(const QStringList& installed);

    // One language of the live-captions language picker.
    struct LanguageEntry {
        QString name;
        QString locale;           // the identifier with "-" separators: what is stored
        QString localIdentifier;  // the identifier as the locale gives it
        bool downloaded = false;
        bool operator==(const LanguageEntry&) const = default;
    };

    // The device may choose the live-captions language (capability
    // "LiveCaptionsLanguageExpansion").
    static bool languagesAvailable();
    // The entry of a locale, named in the display locale; none without a name.
    static std::optional<LanguageEntry> languageEntry(const QString& identifier, bool downloaded,
                                                      const QLocale& displayLocale);
    // The picker's list: the installed languages (and the current one, first,
    // when supported) by name, then the other supported ones by name.
    static QList<LanguageEntry> languageEntries(const QStringList& supported, const QStringList& installed,
                                                const QLocale& current);
    // Loads the list in the background once (with the capability), then
    // shows the stored language, else the default one, without storing it.
    void loadLanguages();

    QList<NamedColor> systemTranscriptionTextColors;
    QList<NamedColor> systemTranscriptionBackgroundColors;
    QStringList systemTranscriptionFonts;

    BVField<bool> systemTranscriptionToggle;
    BVField<bool> chatLensTranscriptionToggle;
    BVField<QString> systemTranscriptionTranscriptionViewFontFamily;
    BVField<double> systemTranscriptionTranscriptionViewFontSize;
    BVField<std::optional<QColor>> systemTranscriptionTranscriptionViewFontColor;
    BVField<std::optional<QColor>> systemTranscriptionTranscriptionViewBackgroundColor;
    Platform::Published<QList<LanguageEntry>> languagesEntries{this};
    std::optional<QStringList> supportedLocales;
    std::optional<QString> defaultLocaleIdentifier;
    BVField<QString> selectedLocaleIdentifier;

private:
    bool _languagesRequested = false;
};
