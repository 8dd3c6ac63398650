#pragma once

#include "Controls/NamedColor.h"
#include "Framework/BVPModel.h"
#include "Platform/Support/BVHoverText.h"

#include <QColor>
#include <QList>
#include <QString>
#include <cstdint>
#include <functional>
#include <optional>

// What the hover-text model asks of its owner (the zoom page controller).
class BVPHoverTextViewModelDelegate {
public:
    virtual ~BVPHoverTextViewModelDelegate() = default;
    // Runs one of the model's writes and answers whether the store took it,
    // and words the hover descriptions again.
    virtual bool writeHoverSetting(const std::function<bool()>& write) = 0;
};

// Model of the hover-text page and its three option sheets. Unlike other page
// models it writes its settings itself: every setting is a stored BVField, so
// a change is written at once however it is made (a binding, the page, the
// zoom page controller), and each field's canSet guard locks its row while
// management forces the key. Each write runs through the delegate when there
// is one.
//
// The model reads all its settings when it is made. Its owner, the zoom page
// controller, reads them again (readPreferences()) when
// BVDomainHoverTextSettingsDidChangeNotification arrives from someone else.
// Each read writes the hover-text and hover-typing switches back as read (a
// switch nothing stored holds is stored from then on); the store posts no
// notice for a write that changes nothing, so a read wakes no one to read
// again.
class BVPHoverTextViewModel : public BVPModelOf<BVPHoverTextViewModelDelegate> {
public:
    template <class T>
    using Setting = BVField<T>;
    using OptionalColor = std::optional<QColor>;
    // A colour stored under a slot identifier (kHover…ColorAxId); none is the
    // default colour.
    class ColorSetting : public BVField<OptionalColor> {
    public:
        ColorSetting(BVPHoverTextViewModel* model, const char* slot);
        using BVField<OptionalColor>::operator=;
    };

    explicit BVPHoverTextViewModel(QObject* parent = nullptr);

    Platform::Published<bool> showHoverColorOptionsSheet{this, false};
    Platform::Published<bool> showHoverTextOptionsSheet{this, false};
    Platform::Published<bool> showHoverTypingOptionsSheet{this, false};
    Setting<bool> enableHoverColor{this, BVHoverColorIsEnabledSetting()};
    Platform::Published<QString> hoverTextDescription{this};
    Setting<bool> enableHoverText{this, BVHoverTextIsEnabledSetting()};
    Platform::Published<QString> hoverColorDescription{this};
    Setting<bool> enableHoverTyping{this, BVHoverTypingIsEnabledSetting()};

    // Font sizes are kept within kHoverTextMinimumFontSize to
    // kHoverTextMaximumFontSize points: a stored value outside shows as the
    // nearest bound (not a finite number: the setting's default), a value
    // set outside is written as the nearest bound.
    Setting<double> hoverTextFontSize{this, fontSizeStorage(BVHoverTextFontSizeSetting()), 12,
                                      [this](const double& v) { keepFontSizeInBounds(hoverTextFontSize, v); }};
    Setting<QString> hoverTextFontFamily{this, fontFamilyStorage(BVHoverTextFontKey, false),
                                         QString::fromLatin1(kHoverTextDefaultKey)};
    Setting<BVHoverTextModifier> hoverTextModifier{this, BVHoverTextCurrentModifierSetting()};
    Setting<bool> hoverTextActivationLock{this, activationLockStorage(), false};
    ColorSetting hoverTextForegroundColor{this, kHoverTextForegroundColorAxId};
    ColorSetting hoverTextBackgroundColor{this, kHoverTextBackgroundColorAxId};
    ColorSetting hoverTextBorderColor{this, kHoverTextBorderColorAxId};
    ColorSetting hoverTextElementHighlightColor{this, kHoverTextElementHighlightColorAxId};
    Setting<BVHoverTextModifier> hoverColorModifier{this, BVHoverColorCurrentModifierSetting()};
    Setting<BVHoverColorPreview> hoverColorPreview{this, BVHoverColorCurrentPreviewSetting()};
    Setting<BVHoverColorColorValue> hoverColorColorValue{this, BVHoverColorCurrentColorValueSetting()};
    Setting<double> hoverTypingFontSize{this, fontSizeStorage(BVHoverTypingFontSizeSetting()), 60,
                                        [this](const double& v) { keepFontSizeInBounds(hoverTypingFontSize, v); }};
    Setting<QString> hoverTypingFontFamily{this, fontFamilyStorage(BVHoverTypingFontKey, true),
                                           QString::fromLatin1(kHoverTextDefaultKey)};
    Setting<BVHoverTextTypingWindowPosition> hoverTextEntryLocation{this, BVHoverTextCurrentTypingWindowPositionSetting()};
    ColorSetting hoverTypingForegroundColor{this, kHoverTypingForegroundColorAxId};
    ColorSetting hoverTypingBackgroundColor{this, kHoverTypingBackgroundColorAxId};
    ColorSetting hoverTextInsertionPointColor{this, kHoverTextInsertionPointColorAxId};
    ColorSetting hoverTypingBorderColor{this, kHoverTypingBorderColorAxId};
    ColorSetting hoverTypingElementHighlightColor{this, kHoverTypingElementHighlightColorAxId};

    // The colours every colour picker of the sheets offers, in name order;
    // built at the first sheet load and kept.
    const QList<NamedColor>& curatedColors() const { return _curatedColors; }

    // Reads every setting again, then writes the hover-text and hover-typing
    // switches back as read.
    void readPreferences();
    // Writes one of the three switches (enableHoverText, enableHoverTyping,
    // enableHoverColor) as it is held, whatever updatingProgrammatically
    // says; nothing while management forces it (the write would be refused).
    void writeBack(const Setting<bool>& enableSwitch);
    // What a sheet needs before it opens: the curated colours, and its
    // settings read again.
    void readHoverTextSheetPreferences();
    void readHoverTypingSheetPreferences();
    void readHoverColorSheetPreferences();

protected:
    bool runFieldWrite(const std::function<bool()>& write) override;

private:
    static BVFieldStorage<double> fontSizeStorage(const BVSetting<double>& setting);
    static BVFieldStorage<QString> fontFamilyStorage(const char* key, bool typing);
    static BVFieldStorage<bool> activationLockStorage();
    void keepFontSizeInBounds(Setting<double>& field, double value);
    void loadCuratedColors();

    QList<NamedColor> _curatedColors;
};
