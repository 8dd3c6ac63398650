#pragma once

#include "Controls/NamedColor.h"
#include "Framework/BVPOptionsViewController.h"
#include "Pages/Captions/BVPSystemTranscriptionViewModel.h"

#include <QColor>
#include <QString>
#include <memory>
#include <optional>

// The elements the class operations act on: the page's accessibility
// identifiers. Callers pass these constants.
extern const char* const kSystemTranscriptionDefaultKey;
extern const char* const kSystemTranscriptionFontFamilyAxId_transcriptionView;
extern const char* const kSystemTranscriptionFontSizeAxId_transcriptionView;
extern const char* const kSystemTranscriptionFontColorAxId_transcriptionView;
extern const char* const kSystemTranscriptionBackgroundColorAxId_transcriptionView;

// The live-captions page controller: reads the live-captions settings into
// its model, writes the switches and the font size (around refreshes of the
// live-captions service) and re-reads on the live-captions and call-captions
// notifications.
class BVPSystemTranscriptionViewController : public BVPOptionsViewController {
    Q_OBJECT
public:
    using ColorTable = QList<NamedColor>;

    explicit BVPSystemTranscriptionViewController(QObject* parent = nullptr);
    ~BVPSystemTranscriptionViewController() override;

    BVPSystemTranscriptionViewModel* model() const { return _pageModel.get(); }
    BVPModel* _model() const override { return _pageModel.get(); }

    void readPreferences(QObject* sender) override;
    void pressEnableSystemTranscription(QObject* sender);
    void pressEnableChatLensTranscription(QObject* sender);
    void selectTranscriptionViewFontSize(QObject* sender);

    // The page's stored forms (element: one of the constants above, or null).
    static void setFontPreference(const QString& family, const char* element);
    static void setFontSize(double size, const char* element);
    static QString getFontForElement(const char* element);
    static double getFontSizeForElement(const char* element);
    static void setColorPref(const std::optional<QColor>& color, const char* element);
    static std::optional<QColor> colorPrefForElement(const char* element);
    // The size the page shows for a stored one: at least 14, cut to a whole
    // number; a stored value that is not a finite number shows 14.
    static double shownFontSize();

    // The page's named colours. The live-captions pickers offer only the
    // default and a custom colour, so the table is empty.
    static ColorTable getColors();
    // The colours of getColors, ordered by their names as the user's locale sorts them.
    static QList<QColor> getSortedColorKeys();
    // The page is listed: live captions run here, or every page shows for debugging.
    static bool shouldShowUI();

private:
    void _updateUIFromPreferences();
    void _setTranscriptionEnable(bool on);
    void _setChatLensTranscriptionEnable(bool on);

    std::unique_ptr<BVPSystemTranscriptionViewModel> _pageModel;
};
