#pragma once

#include "Controls/NamedColor.h"

#include <QColor>
#include <QDialog>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantMap>
#include <optional>

template <class T>
struct BVSetting;
class QCheckBox;
class QColorDialog;
class QComboBox;
class QFrame;
class QPushButton;
class QWidget;

// Two roles:
//  - its static operations keep the hover-text fonts and colours: the eight
//    named text colours, the font family of hover text, hover typing and
//    hover colour, and the nine stored colours by slot identifier;
//  - an instance runs the classic hover-text options sheet ("HoverTextOptions"),
//    which writes each change at once; OK only closes it.
class BVPHoverTextOptionsSheetController : public QObject {
    Q_OBJECT
public:
    using ColorDictGetter = std::optional<QVariantMap> (*)();
    using ColorDictSetter = void (*)(const QVariantMap&);

    // The eight named colours (opaque sRGB) with their localised names, in a
    // fixed order; built anew on every call.
    static QList<NamedColor> getColors();
    // The colours of getColors ordered by their names in the current locale.
    static QList<NamedColor> sortedColors();
    static QList<QColor> getSortedColorKeys();

    // The custom family when its font style is 2 and a non-empty "fontName"
    // is stored; otherwise kHoverTextDefaultKey.
    static QString getFontFromPreferences();
    static QString getHoverTypingFontFromPreferences();
    static QString getHoverColorFontFromPreferences();
    // kHoverTextDefaultKey clears the font and sets the style 1; a family
    // stores {"fontName", "fontSize": the system font size} and the style 2.
    static void setFontPreference(const QString& family);
    static void setHoverTypingFontPreference(const QString& family);
    static void setHoverColorFontPreference(const QString& family);

    // The stored colour of a slot (kHoverText…ColorAxId); none for an unknown
    // slot, an empty dictionary, or one that does not decode (BVColorCodec).
    static std::optional<QColor> colorPrefForPopup(const QString& key);
    // Stores the colour of a slot; none stores the empty dictionary. An
    // unknown slot writes nothing.
    static void setColorPref(const std::optional<QColor>& color, const QString& key);

    // A stored hover font size as the sheets show it: within
    // kHoverTextMinimumFontSize to kHoverTextMaximumFontSize, and the
    // setting's default for a value that is not a finite number. Logged once
    // per key; nothing is written back.
    static double shownFontSize(const BVSetting<double>& setting);

    static ColorDictGetter _colorDictPrefGetterForPopup(const QString& key);
    static ColorDictSetter _colorPrefSetterForPopup(const QString& key);
    static std::optional<QVariantMap> _colorDictPrefForPopup(const QString& key);
    static void _setColorDictPref(const QVariantMap& dict, const QString& key);

    explicit BVPHoverTextOptionsSheetController(QObject* parent = nullptr);
    ~BVPHoverTextOptionsSheetController() override;

    // The sheet window, built on first access.
    QDialog* window();
    bool isWindowLoaded() const { return _window != nullptr; }
    // Before each showing: reads the preferences into the controls and shows
    // the colour rows when some colour is customised.
    void prepareToShow();

    void pressOK(QObject* sender);
    void pressHoverTextColorsButton(QObject* sender);

private:
    void windowDidLoad();
    void buildWindow();
    void _setupWindow();
    void _updateIdentifiersForAutomation();
    void _setHoverTextFontPointComboBox();
    void _setHoverTextFontPopup();
    void _setupHoverTextModifierPopup();
    void _setupHoverTextEntryLocationPopup();
    void _setupHoverTextColorPopupButtons();
    void _addColor(const QColor& color, const QString& name, QComboBox* popup);
    void _updateMenuItem(QComboBox* popup, int index, const std::optional<QColor>& color);
    void _updateUIFromPreferences();
    void _updateColorPopup(QComboBox* popup, const std::optional<QColor>& color);
    bool _hoverTextHasCustomColors() const;
    void _updateHoverTextColorsSectionVisibility();
    QList<QComboBox*> _colorPopupButtons() const;
    static QString _modifierStringForIndex(int index);

    void _textTextFontFamilySelected(QObject* sender);
    void _hoverTextFontPointDidUpdate(QObject* sender);
    void _hoverTextModifierSelected(QObject* sender);
    void _hoverTextActivationLockModeSelected(QObject* sender);
    void _hoverTextEntryLocationSelected(QObject* sender);
    void _hoverTextSelectColor(QObject* sender);
    void _hoverTextColorUpdate(QObject* sender);

    bool _hoverTextColorsSectionVisible = false;
    QPointer<QDialog> _window;
    QPointer<QComboBox> _hoverTextFontSize;
    QPointer<QComboBox> _hoverTextFontFamily;
    QPointer<QComboBox> _hoverTextModifier;
    QPointer<QCheckBox> _hoverTextActivationLockCheckbox;
    QPointer<QComboBox> _hoverTextEntryLocation;
    QPointer<QComboBox> _hoverTextForegroundColor;
    QPointer<QComboBox> _hoverTextInsertionPointColor;
    QPointer<QComboBox> _hoverTextBackgroundColor;
    QPointer<QComboBox> _hoverTextBorderColor;
    QPointer<QComboBox> _hoverTextElementHighlightColor;
    QPointer<QFrame> _hoverTextColorHorizRule;
    QPointer<QWidget> _textColorContainerView;
    QPointer<QWidget> _insertionPointColorContainerView;
    QPointer<QWidget> _backgroundColorContainerView;
    QPointer<QWidget> _borderColorContainerView;
    QPointer<QWidget> _elementHighlightColorContainerView;
    QPointer<QWidget> _stackViewColorsButtonContainerView;
    QPointer<QPushButton> _stackViewColorsButton;
    QPointer<QWidget> _bottomColorsButtonContainerView;
    QPointer<QPushButton> _bottomColorsButton;
    QPointer<QComboBox> _hoverTextLastSelectedCustomColor;
    QPointer<QColorDialog> _colorPanel;
};
