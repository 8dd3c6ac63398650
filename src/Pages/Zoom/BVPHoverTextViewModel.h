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

// Model of the hover-text page and its three option sheets. Unlike other page
// models it writes its settings itself: each setting has a write rule that
// runs after every change of the field, however it is made (a binding, the
// page, the zoom page controller). Most rules write nothing while
// updatingProgrammatically is set, which here means "loading from storage";
// the three switches are written whenever they change, loading or not.
//
// The model re-reads its switches, and the settings of a sheet that is shown,
// when BVDomainHoverTextSettingsDidChangeNotification arrives. Its delegate
// (the zoom page controller) is never messaged.
class BVPHoverTextViewModel : public BVPModel {
public:
    // A published field whose rule runs after each change of its value, so a
    // plain binding to it writes through too.
    template <class T>
    class Setting : public Platform::Published<T> {
    public:
        using Rule = std::function<void(const T&)>;
        Setting(BVPHoverTextViewModel* model, T initial, Rule rule) : Platform::Published<T>(model, std::move(initial)) {
            this->onChange(model, std::move(rule));
        }
        using Platform::Published<T>::operator=;
    };
    using OptionalColor = std::optional<QColor>;
    // A colour stored under a slot identifier (kHover…ColorAxId); none is the
    // default colour.
    class ColorSetting : public Setting<OptionalColor> {
    public:
        ColorSetting(BVPHoverTextViewModel* model, const char* slot);
        using Setting<OptionalColor>::operator=;
        // Takes the slot's stored colour (none without one).
        void load();

    private:
        const char* _slot;
    };

    explicit BVPHoverTextViewModel(QObject* parent = nullptr);
    ~BVPHoverTextViewModel() override;

    Platform::Published<bool> showHoverColorOptionsSheet{this, false};
    Platform::Published<bool> showHoverTextOptionsSheet{this, false};
    Platform::Published<bool> showHoverTypingOptionsSheet{this, false};
    Setting<bool> enableHoverColor{this, false, switchRule(BVHoverColorIsEnabled, BVHoverColorSetEnabled)};
    Platform::Published<QString> hoverTextDescription{this};
    Setting<bool> enableHoverText{this, false, switchRule(BVHoverTextIsEnabled, BVHoverTextSetEnabled)};
    Platform::Published<QString> hoverColorDescription{this};
    Setting<bool> enableHoverTyping{this, false, switchRule(BVHoverTypingIsEnabled, BVHoverTypingSetEnabled)};

    // Font sizes are kept within 12 to 400 points: a value outside is stored
    // and written as the nearest bound.
    Setting<double> hoverTextFontSize{
        this, 12, [this](const double& v) { applyFontSizeRule(hoverTextFontSize, v, BVHoverTextSetFontSize); }};
    Setting<QString> hoverTextFontFamily{this, QString::fromLatin1(kHoverTextDefaultKey),
                                         unlessLoading<QString>(setHoverTextFont)};
    Setting<BVHoverTextModifier> hoverTextModifier{this, kBVHoverTextModifierControl,
                                                   unlessLoading<BVHoverTextModifier>(BVHoverTextSetModifier)};
    Setting<bool> hoverTextActivationLock{this, false, unlessLoading<bool>(setActivationLock)};
    ColorSetting hoverTextForegroundColor{this, kHoverTextForegroundColorAxId};
    ColorSetting hoverTextBackgroundColor{this, kHoverTextBackgroundColorAxId};
    ColorSetting hoverTextBorderColor{this, kHoverTextBorderColorAxId};
    ColorSetting hoverTextElementHighlightColor{this, kHoverTextElementHighlightColorAxId};
    Setting<BVHoverTextModifier> hoverColorModifier{this, kBVHoverTextModifierOption,
                                                    unlessLoading<BVHoverTextModifier>(BVHoverColorSetModifier)};
    Setting<BVHoverColorPreview> hoverColorPreview{this, 1, unlessLoading<BVHoverColorPreview>(BVHoverColorSetPreview)};
    Setting<BVHoverColorColorValue> hoverColorColorValue{
        this, 0, unlessLoading<BVHoverColorColorValue>(BVHoverColorSetColorValue)};
    Setting<double> hoverTypingFontSize{
        this, 60, [this](const double& v) { applyFontSizeRule(hoverTypingFontSize, v, BVHoverTypingSetFontSize); }};
    Setting<QString> hoverTypingFontFamily{this, QString::fromLatin1(kHoverTextDefaultKey),
                                           unlessLoading<QString>(setHoverTypingFont)};
    // 6 matches no position: it holds until the hover-typing sheet first loads.
    Setting<BVHoverTextTypingWindowPosition> hoverTextEntryLocation{
        this, 6, unlessLoading<BVHoverTextTypingWindowPosition>(BVHoverTextSetTypingWindowPosition)};
    ColorSetting hoverTypingForegroundColor{this, kHoverTypingForegroundColorAxId};
    ColorSetting hoverTypingBackgroundColor{this, kHoverTypingBackgroundColorAxId};
    ColorSetting hoverTextInsertionPointColor{this, kHoverTextInsertionPointColorAxId};
    ColorSetting hoverTypingBorderColor{this, kHoverTypingBorderColorAxId};
    ColorSetting hoverTypingElementHighlightColor{this, kHoverTypingElementHighlightColorAxId};

    // The colours every colour picker of the sheets offers, in name order;
    // built at the first sheet load and kept.
    const QList<NamedColor>& curatedColors() const { return _curatedColors; }

    // Reads the hover-text and hover-typing switches, then the settings of
    // each sheet that is shown.
    void readPreferences();
    // Load the settings one sheet shows. Callers set updatingProgrammatically
    // around them, so nothing is written back.
    void readHoverTextSheetPreferences();
    void readHoverTypingSheetPreferences();
    void readHoverColorSheetPreferences();

private:
    template <class T>
    typename Setting<T>::Rule unlessLoading(void (*write)(const T&)) {
        return [this, write](const T& value) {
            if (!updatingProgrammatically()) write(value);
        };
    }
    // Switches are written whether or not the model is loading; writing what
    // is stored already is skipped (a forced switch would refuse it).
    static Setting<bool>::Rule switchRule(bool (*read)(), void (*write)(const bool&)) {
        return [read, write](const bool& on) {
            if (read() != on) write(on);
        };
    }
    Setting<OptionalColor>::Rule colorRule(const char* slot);
    void applyFontSizeRule(Setting<double>& field, double value, void (*write)(const double&));
    static void setHoverTextFont(const QString& family);
    static void setHoverTypingFont(const QString& family);
    static void setActivationLock(const bool& on);
    void loadCuratedColors();

    QList<NamedColor> _curatedColors;
    std::uint64_t _servicesSerial = 0;
};
