/*
 * Runs the hover-text options dialog on plain Qt widgets, and offers lookups for fonts and colours
 * by key. The dialog is built on the first call of window(), its lists are filled, and its widgets
 * are named; prepareToShow() then refreshes it before each showing. Every user action follows one
 * path: the handler writes the setting, then _updateUIFromPreferences reads the settings back into
 * the widgets, so the dialog shows what is stored rather than what was typed. The colour popups
 * find their setting through their object name, which must match a key in kColorSlots.
 */
#include "Pages/HoverText/BVPHoverTextOptionsSheetController.h"

#include "Controls/ColorSwatch.h"
#include "Pages/HoverText/BVPHoverShownModifier.h"
#include "Framework/BVPUtilities.h"
#include "Platform/FontManager.h"
#include "Platform/Log.h"
#include "Platform/Support/BVClampedStoredReal.h"
#include "Platform/Support/BVColorCodec.h"
#include "Platform/Support/BVHoverText.h"
#include "Platform/Support/BVUtilities.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDialog>
#include <QFontDatabase>
#include <QFormLayout>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <algorithm>
#include <climits>

namespace {

// Sizes offered in the list; the field is editable, so a size between them can be typed.
constexpr int kFontSizes[] = {14, 16, 18, 24, 32, 64, 128};
// Item data of the off entry. It lies outside the window positions 0 to 5, so one popup can hold
// both kinds of value.
constexpr int kEntryLocationTypingOff = 100;
constexpr int kEntryLocationCount = 6;
constexpr QSize kSwatchSize(24, 12);

// Item data that marks the default entry in the font popup and in the colour popups. It is
// compared as a string, so it must stay distinct from the font family names.
const QString kDefaultItem = QString::fromLatin1(kHoverTextDefaultKey);
const QString kCustomItem = QStringLiteral("global.custom");

// Ties the identifier of a colour popup to the functions that read and write its colour.
struct ColorSlot {
    const char* key;
    BVPHoverTextOptionsSheetController::ColorDictGetter getter;
    BVPHoverTextOptionsSheetController::ColorDictSetter setter;
};

// The popups of this dialog use the five hover-text rows. The hover-typing rows serve lookups made
// with those keys.
const ColorSlot kColorSlots[] = {
    {kHoverTextForegroundColorAxId, BVHoverTextCopyCustomFontColor, BVHoverTextSetCustomFontColor},
    {kHoverTextBackgroundColorAxId, BVHoverTextCopyCustomBackgroundColor, BVHoverTextSetCustomBackgroundColor},
    {kHoverTextBorderColorAxId, BVHoverTextCopyBorderColor, BVHoverTextSetBorderColor},
    {kHoverTextElementHighlightColorAxId, BVHoverTextCopyElementHighlightColor, BVHoverTextSetElementHighlightColor},
    {kHoverTypingForegroundColorAxId, BVHoverTypingCopyCustomFontColor, BVHoverTypingSetCustomFontColor},
    {kHoverTextInsertionPointColorAxId, BVHoverTextCopyCustomCursorColor, BVHoverTextSetCustomCursorColor},
    {kHoverTypingBackgroundColorAxId, BVHoverTypingCopyCustomBackgroundColor, BVHoverTypingSetCustomBackgroundColor},
    {kHoverTypingBorderColorAxId, BVHoverTypingCopyBorderColor, BVHoverTypingSetBorderColor},
    {kHoverTypingElementHighlightColorAxId, BVHoverTypingCopyElementHighlightColor,
     BVHoverTypingSetElementHighlightColor},
};

// Gives null for an unknown key. The functions that use it pass that on as "no colour" when
// reading and as "do nothing" when writing.
const ColorSlot* slotFor(const QString& key) {
    for (const ColorSlot& slot : kColorSlots)
        if (key == QLatin1String(slot.key)) return &slot;
    return nullptr;
}

// The font settings of one hover feature. Style and font are stored separately, so one pair of
// functions below can keep them consistent for three features.
struct FontAccessors {
    BVHoverTextFontStyle (*style)();
    void (*setStyle)(const BVHoverTextFontStyle&);
    std::optional<QVariantMap> (*copyFont)();
    void (*setFont)(const std::optional<QVariantMap>&);
};

constexpr FontAccessors kHoverTextFont{BVHoverTextCurrentFontStyle, BVHoverTextSetFontStyle, BVHoverTextCopyFont,
                                       BVHoverTextSetFont};
constexpr FontAccessors kHoverTypingFont{BVHoverTypingCurrentFontStyle, BVHoverTypingSetFontStyle,
                                         BVHoverTypingCopyFont, BVHoverTypingSetFont};
constexpr FontAccessors kHoverColorFont{BVHoverColorCurrentFontStyle, BVHoverColorSetFontStyle, BVHoverColorCopyFont,
                                        BVHoverColorSetFont};

QString fontFromPreferences(const FontAccessors& font) {
    // The style decides first: a font left in storage is ignored unless the style is custom.
    if (font.style() != kBVHoverTextFontStyleCustom) return kDefaultItem;
    const std::optional<QVariantMap> stored = font.copyFont();
    if (!stored) return kDefaultItem;
    const QVariant name = stored->value(QStringLiteral("fontName"));
    // Only a name of the wrong type is logged. A missing name is an invalid variant, which passes
    // this test, turns into an empty string and ends quietly as the default below.
    if (name.isValid() && name.typeId() != QMetaType::QString) {
        BVLOG_ERROR() << "BrivelPrefs: a stored hover font name is not a text; using the default font";
        return kDefaultItem;
    }
    const QString family = name.toString();
    return family.isEmpty() ? kDefaultItem : family;
}

double systemFontSize() {
    const QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    // Qt reports -1 here when a font's size is set in pixels, so a fixed size stands in for it.
    if (font.pointSizeF() > 0) return font.pointSizeF();
    return 13.0;
}

// Stores a family, or returns to the default when given kDefaultItem, the same value
// fontFromPreferences gives for it.
void setFontPreferenceOf(const FontAccessors& font, const QString& family) {
    if (family == kDefaultItem) {
        font.setFont(std::nullopt);
        font.setStyle(kBVHoverTextFontStyleDefault);
        return;
    }
    // The font goes in before the style turns custom, so the style does not announce a font that
    // is not there yet. The size stored with it is the system font's, not the one chosen in the
    // dialog, which has its own setting.
    font.setFont(QVariantMap{{QStringLiteral("fontName"), family}, {QStringLiteral("fontSize"), systemFontSize()}});
    font.setStyle(kBVHoverTextFontStyleCustom);
}

// The leading integer of a text, as typed in the size field: "18 pt" is 18.
int leadingInteger(const QString& text) {
    const QString t = text.trimmed();
    int i = 0;
    bool negative = false;
    if (i < t.size() && (t[i] == u'-' || t[i] == u'+')) negative = t[i++] == u'-';
    long long n = 0;
    // For "18 pt" n goes 1, then 1 * 10 + 8 = 18, and the blank ends the loop. digitValue also
    // reads digits of other scripts, which a locale may use. Capping at INT_MAX in each round
    // keeps long input from overflowing. Text without a leading number gives 0, which the caller's
    // clamp raises to the smallest size.
    for (; i < t.size() && t[i].isDigit() && t[i].digitValue() >= 0; ++i)
        n = std::min<long long>(n * 10 + t[i].digitValue(), INT_MAX);
    return int(negative ? -n : n);
}

// leadingInteger reads this text back when the field is committed, so the localized format has to
// start with the number.
QString fontSizeText(int points) {
    return BVPLOCSTR("hoverText.fontSizeFormat").arg(QLocale().toString(points));
}

int indexOfData(const QComboBox* popup, const QVariant& data) {
    for (int i = 0; i < popup->count(); ++i) {
        const QVariant item = popup->itemData(i);
        // The types must agree as well as the values, so callers search with the type that was
        // stored when the item was added. Separators hold no data and are passed over. The result
        // is -1 when nothing matches.
        if (item.typeId() == data.typeId() && item == data) return i;
    }
    return -1;
}

QWidget* row(QWidget* parent, const char* titleKey, QWidget* control) {
    // Label and control share a container, so hiding the container takes both off the dialog at
    // once.
    auto* container = new QWidget(parent);
    auto* layout = new QHBoxLayout(container);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* label = new QLabel(BVPLOCSTR(titleKey), container);
    label->setBuddy(control);
    control->setParent(container);
    control->setAccessibleName(BVPLOCSTR(titleKey));
    layout->addWidget(label);
    layout->addStretch();
    layout->addWidget(control);
    return container;
}

// A row with one checkable button that shows or hides the colour rows.
QWidget* colorsButtonRow(QWidget* parent, QPointer<QPushButton>& button) {
    auto* container = new QWidget(parent);
    auto* layout = new QHBoxLayout(container);
    layout->setContentsMargins(0, 0, 0, 0);
    // The button is handed back through the reference, while the caller places and hides the
    // container that is returned.
    button = new QPushButton(BVPLOCSTR("hoverText.colors"), container);
    button->setCheckable(true);
    button->setAccessibleName(BVPLOCSTR("hoverText.colors"));
    layout->addWidget(button);
    layout->addStretch();
    return container;
}

} // namespace

// MARK: Fonts and colours

QList<NamedColor> BVPHoverTextOptionsSheetController::getColors() {
    struct Entry {
        double red, green, blue;
        const char* nameKey;
    };
    static constexpr Entry kEntries[] = {
        {0, 0, 0, "caption.color.black"}, {0, 0, 1, "caption.color.blue"},  {0, 1, 1, "caption.color.cyan"},
        {0, 1, 0, "caption.color.green"}, {1, 0, 1, "caption.color.magenta"}, {1, 0, 0, "caption.color.red"},
        {1, 1, 1, "caption.color.white"}, {1, 1, 0, "caption.color.yellow"},
    };
    QList<NamedColor> colors;
    // The colours are opaque and their names are looked up on each call. Stored colours are later
    // compared with these for equality, so changing a component here makes a stored colour of the
    // old value show as Custom.
    for (const Entry& e : kEntries) colors.append(NamedColor{BVPLOCSTR(e.nameKey), QColor::fromRgbF(e.red, e.green, e.blue, 1.0)});
    return colors;
}

QList<NamedColor> BVPHoverTextOptionsSheetController::sortedColors() { return sortedByName(getColors()); }

QList<QColor> BVPHoverTextOptionsSheetController::getSortedColorKeys() { return colorsOf(sortedColors()); }

QString BVPHoverTextOptionsSheetController::getFontFromPreferences() { return fontFromPreferences(kHoverTextFont); }

QString BVPHoverTextOptionsSheetController::getHoverTypingFontFromPreferences() {
    return fontFromPreferences(kHoverTypingFont);
}

QString BVPHoverTextOptionsSheetController::getHoverColorFontFromPreferences() {
    return fontFromPreferences(kHoverColorFont);
}

void BVPHoverTextOptionsSheetController::setFontPreference(const QString& family) {
    setFontPreferenceOf(kHoverTextFont, family);
}

void BVPHoverTextOptionsSheetController::setHoverTypingFontPreference(const QString& family) {
    setFontPreferenceOf(kHoverTypingFont, family);
}

void BVPHoverTextOptionsSheetController::setHoverColorFontPreference(const QString& family) {
    setFontPreferenceOf(kHoverColorFont, family);
}

// Null when the key has no slot, so callers test the result before calling it.
BVPHoverTextOptionsSheetController::ColorDictGetter
BVPHoverTextOptionsSheetController::_colorDictPrefGetterForPopup(const QString& key) {
    const ColorSlot* slot = slotFor(key);
    return slot ? slot->getter : nullptr;
}

BVPHoverTextOptionsSheetController::ColorDictSetter
BVPHoverTextOptionsSheetController::_colorPrefSetterForPopup(const QString& key) {
    const ColorSlot* slot = slotFor(key);
    return slot ? slot->setter : nullptr;
}

// No value can mean an unknown key or a colour that is not set; the two are not told apart.
std::optional<QVariantMap> BVPHoverTextOptionsSheetController::_colorDictPrefForPopup(const QString& key) {
    const ColorDictGetter getter = _colorDictPrefGetterForPopup(key);
    return getter ? getter() : std::nullopt;
}

// An unknown key is ignored without a message.
void BVPHoverTextOptionsSheetController::_setColorDictPref(const QVariantMap& dict, const QString& key) {
    if (const ColorDictSetter setter = _colorPrefSetterForPopup(key)) setter(dict);
}

// No value is what the popups show as Default, and what _hoverTextHasCustomColors counts as not
// customised.
std::optional<QColor> BVPHoverTextOptionsSheetController::colorPrefForPopup(const QString& key) {
    const std::optional<QVariantMap> dict = _colorDictPrefForPopup(key);
    return dict ? BVColorCodec::decode(*dict, key) : std::nullopt;
}

// Uses the same limits that _hoverTextFontPointDidUpdate clamps to, so the size shown and the size
// accepted share one range.
double BVPHoverTextOptionsSheetController::shownFontSize(const BVSetting<double>& setting) {
    return BVClampedStoredReal(setting.key, setting.get(), kHoverTextMinimumFontSize, kHoverTextMaximumFontSize,
                               setting.defaultValue);
}

// Choosing Default arrives here as no colour. The encoder turns that into a dictionary too, so the
// setter is called in both cases.
void BVPHoverTextOptionsSheetController::setColorPref(const std::optional<QColor>& color, const QString& key) {
    _setColorDictPref(BVColorCodec::encode(color), key);
}

// MARK: The sheet

BVPHoverTextOptionsSheetController::BVPHoverTextOptionsSheetController(QObject* parent) : QObject(parent) {}

// The dialog has no parent, so this object must delete it. The colour panel is a child of the
// dialog; deleting it first removes it from the dialog's children, so it is not deleted twice.
BVPHoverTextOptionsSheetController::~BVPHoverTextOptionsSheetController() {
    delete _colorPanel.data();
    delete _window.data();
}

// Builds the dialog on first use and then returns the same one. The widgets must exist before
// windowDidLoad fills and names them.
QDialog* BVPHoverTextOptionsSheetController::window() {
    if (!_window) {
        buildWindow();
        windowDidLoad();
    }
    return _window;
}

void BVPHoverTextOptionsSheetController::windowDidLoad() {
    _setupWindow();
    _updateIdentifiersForAutomation();
}

// Creates the widgets, lays them out and connects them, but leaves the popups empty; _setupWindow
// fills them.
void BVPHoverTextOptionsSheetController::buildWindow() {
    _window = new QDialog;
    _window->setObjectName(QStringLiteral("HoverTextOptions"));
    _window->setWindowTitle(BVPLOCSTR("feature.hoverText.title"));
    _window->setWindowModality(Qt::WindowModal);
    auto* layout = new QVBoxLayout(_window);

    auto* form = new QFormLayout;
    // Gives a control its visible label and the same text as its accessible name, then adds both
    // as one form row.
    auto addField = [&](const char* titleKey, QWidget* control) {
        auto* label = new QLabel(BVPLOCSTR(titleKey), _window);
        label->setBuddy(control);
        control->setAccessibleName(BVPLOCSTR(titleKey));
        form->addRow(label, control);
    };
    _hoverTextFontSize = new QComboBox(_window);
    _hoverTextFontSize->setEditable(true);
    // Without this Qt would add each typed size to the list.
    _hoverTextFontSize->setInsertPolicy(QComboBox::NoInsert);
    addField("hoverText.fontSize", _hoverTextFontSize);
    _hoverTextFontFamily = new QComboBox(_window);
    addField("hoverText.fontFamily", _hoverTextFontFamily);
    _hoverTextModifier = new QComboBox(_window);
    addField("hoverText.activationModifier", _hoverTextModifier);
    _hoverTextActivationLockCheckbox = new QCheckBox(BVPLOCSTR("hoverText.activationLock"), _window);
    _hoverTextActivationLockCheckbox->setAccessibleName(BVPLOCSTR("hoverText.activationLock"));
    form->addRow(_hoverTextActivationLockCheckbox);
    _hoverTextEntryLocation = new QComboBox(_window);
    addField("hoverText.textEntryLocation", _hoverTextEntryLocation);
    layout->addLayout(form);

    // One of two buttons for the same job: this one heads the colour rows while they show, the one
    // beside OK takes its place while they are hidden.
    _stackViewColorsButtonContainerView = colorsButtonRow(_window, _stackViewColorsButton);
    layout->addWidget(_stackViewColorsButtonContainerView);

    _hoverTextColorHorizRule = new QFrame(_window);
    _hoverTextColorHorizRule->setFrameShape(QFrame::HLine);
    layout->addWidget(_hoverTextColorHorizRule);

    struct ColorRow {
        QPointer<QWidget>* container;
        QPointer<QComboBox>* popup;
        const char* titleKey;
    };
    // Points at the members themselves, so the loop below can create a popup and its container and
    // store both. The order here is the order on screen.
    const ColorRow colorRows[] = {
        {&_textColorContainerView, &_hoverTextForegroundColor, "hoverText.colors.text"},
        {&_insertionPointColorContainerView, &_hoverTextInsertionPointColor, "hoverText.colors.insertionPoint"},
        {&_backgroundColorContainerView, &_hoverTextBackgroundColor, "hoverText.colors.background"},
        {&_borderColorContainerView, &_hoverTextBorderColor, "hoverText.colors.border"},
        {&_elementHighlightColorContainerView, &_hoverTextElementHighlightColor, "hoverText.colors.elementHighlight"},
    };
    for (const ColorRow& r : colorRows) {
        *r.popup = new QComboBox(_window);
        (*r.popup)->setIconSize(kSwatchSize);
        *r.container = row(_window, r.titleKey, *r.popup);
        layout->addWidget(*r.container);
    }

    auto* bottom = new QHBoxLayout;
    _bottomColorsButtonContainerView = colorsButtonRow(_window, _bottomColorsButton);
    bottom->addWidget(_bottomColorsButtonContainerView);
    bottom->addStretch();
    auto* ok = new QPushButton(BVPLOCSTR("global.button.ok"), _window);
    ok->setObjectName(QStringLiteral("OK"));
    ok->setDefault(true);
    bottom->addWidget(ok);
    layout->addLayout(bottom);

    // The connections use activated and clicked, which Qt sends for user actions and not when code
    // sets an index or a check mark. Refreshing the widgets therefore does not call the handlers
    // again.
    connect(ok, &QPushButton::clicked, this, [this, ok] { pressOK(ok); });
    for (QPushButton* button : {_stackViewColorsButton.data(), _bottomColorsButton.data()})
        connect(button, &QPushButton::clicked, this, [this, button] { pressHoverTextColorsButton(button); });
    connect(_hoverTextFontFamily, &QComboBox::activated, this, [this] { _textTextFontFamilySelected(_hoverTextFontFamily); });
    connect(_hoverTextFontSize, &QComboBox::activated, this, [this] { _hoverTextFontPointDidUpdate(_hoverTextFontSize); });
    // A choice from the list arrives through activated; typed text arrives here, on Return or when
    // the field loses focus.
    connect(_hoverTextFontSize->lineEdit(), &QLineEdit::editingFinished, this,
            [this] { _hoverTextFontPointDidUpdate(_hoverTextFontSize); });
    connect(_hoverTextModifier, &QComboBox::activated, this, [this] { _hoverTextModifierSelected(_hoverTextModifier); });
    connect(_hoverTextActivationLockCheckbox, &QCheckBox::clicked, this,
            [this] { _hoverTextActivationLockModeSelected(_hoverTextActivationLockCheckbox); });
    connect(_hoverTextEntryLocation, &QComboBox::activated, this,
            [this] { _hoverTextEntryLocationSelected(_hoverTextEntryLocation); });
    for (QComboBox* popup : _colorPopupButtons())
        connect(popup, &QComboBox::activated, this, [this, popup] { _hoverTextSelectColor(popup); });
}

// The lists are filled before _updateUIFromPreferences, because that method selects entries by
// searching the lists for the stored values.
void BVPHoverTextOptionsSheetController::_setupWindow() {
    _setHoverTextFontPointComboBox();
    _setHoverTextFontPopup();
    _setupHoverTextColorPopupButtons();
    _setupHoverTextModifierPopup();
    _setupHoverTextEntryLocationPopup();
    _updateHoverTextColorsSectionVisibility();
    _updateUIFromPreferences();
}

// For the colour popups these names are more than test identifiers: they are the keys by which
// slotFor finds the setting to read or write. A name that differs from its key in kColorSlots cuts
// the popup off from its colour.
void BVPHoverTextOptionsSheetController::_updateIdentifiersForAutomation() {
    const std::pair<QWidget*, const char*> identifiers[] = {
        {_hoverTextFontSize, "AX_HOVER_TEXT_FONT_SIZE"},
        {_hoverTextFontFamily, "AX_HOVER_TEXT_FONT_FAMILY"},
        {_hoverTextModifier, "AX_HOVER_TEXT_MODIFIER"},
        {_hoverTextActivationLockCheckbox, "AX_HOVER_TEXT_ACTIVATION_LOCK_MODE"},
        {_hoverTextEntryLocation, "AX_HOVER_TYPING_ENTRY_LOCATION"},
        {_hoverTextForegroundColor, kHoverTextForegroundColorAxId},
        {_hoverTextInsertionPointColor, kHoverTextInsertionPointColorAxId},
        {_hoverTextBackgroundColor, kHoverTextBackgroundColorAxId},
        {_hoverTextBorderColor, kHoverTextBorderColorAxId},
        {_hoverTextElementHighlightColor, kHoverTextElementHighlightColorAxId},
        {_stackViewColorsButton, "AX_HOVER_TEXT_COLORS_DISCLOSURE"},
        {_bottomColorsButton, "AX_HOVER_TEXT_COLORS_BUTTON"},
    };
    for (const auto& [widget, identifier] : identifiers) widget->setObjectName(QString::fromLatin1(identifier));
}

void BVPHoverTextOptionsSheetController::_setHoverTextFontPointComboBox() {
    // Clearing and refilling changes the current item and the edit text, so signals are held back,
    // as in the other methods that fill or refresh a widget.
    const QSignalBlocker block(_hoverTextFontSize);
    _hoverTextFontSize->clear();
    for (int size : kFontSizes) _hoverTextFontSize->addItem(fontSizeText(size), size);
}

void BVPHoverTextOptionsSheetController::_setHoverTextFontPopup() {
    const QSignalBlocker block(_hoverTextFontFamily);
    _hoverTextFontFamily->clear();
    _hoverTextFontFamily->addItem(BVPLOCSTR(kHoverTextDefaultKey), kDefaultItem);
    _hoverTextFontFamily->insertSeparator(_hoverTextFontFamily->count());
    // The family name is both the text and the data, so the data can go straight to
    // setFontPreference.
    for (const QString& family : Platform::FontManager::availableFontFamilies()) _hoverTextFontFamily->addItem(family, family);
}

// Gives an empty string for a value that is none of the three modifiers.
QString BVPHoverTextOptionsSheetController::_modifierStringForIndex(int index) {
    switch (index) {
    case kBVHoverTextModifierControl: return BVUtilities::localizedStringForKey(QStringLiteral("MODIFIER_CONTROL"));
    case kBVHoverTextModifierOption: return BVUtilities::localizedStringForKey(QStringLiteral("MODIFIER_OPTION"));
    case kBVHoverTextModifierCommand: return BVUtilities::localizedStringForKey(QStringLiteral("MODIFIER_COMMAND"));
    default: return {};
    }
}

void BVPHoverTextOptionsSheetController::_setupHoverTextModifierPopup() {
    const QSignalBlocker block(_hoverTextModifier);
    _hoverTextModifier->clear();
    // The data is the modifier value itself, which _hoverTextModifierSelected stores.
    for (int value : {kBVHoverTextModifierControl, kBVHoverTextModifierOption, kBVHoverTextModifierCommand})
        _hoverTextModifier->addItem(_modifierStringForIndex(value), value);
}

void BVPHoverTextOptionsSheetController::_setupHoverTextEntryLocationPopup() {
    // The place of a title in this array is the position number that gets stored, so reordering
    // the array would change what existing settings mean.
    static constexpr const char* kTitles[kEntryLocationCount] = {
        "hoverText.textEntryLocation.nearLine",   "hoverText.textEntryLocation.topLeft",
        "hoverText.textEntryLocation.topRight",   "hoverText.textEntryLocation.bottomLeft",
        "hoverText.textEntryLocation.bottomRight", "hoverText.textEntryLocation.custom",
    };
    const QSignalBlocker block(_hoverTextEntryLocation);
    _hoverTextEntryLocation->clear();
    _hoverTextEntryLocation->addItem(BVPLOCSTR("hoverText.textEntryLocation.off"), kEntryLocationTypingOff);
    _hoverTextEntryLocation->insertSeparator(_hoverTextEntryLocation->count());
    // Off takes row 0 and the separator row 1, so position 3 sits in row 5. Row and position
    // differ, which is why the entry is looked up by its data and not by its row.
    for (int position = 0; position < kEntryLocationCount; ++position)
        _hoverTextEntryLocation->addItem(BVPLOCSTR(kTitles[position]), position);
}

// Gives each popup Default, the named colours, a separator and Custom. With the eight colours of
// getColors, Default is row 0 and Custom row 10. Custom must stay last, since _updateColorPopup
// reaches it as the last row.
void BVPHoverTextOptionsSheetController::_setupHoverTextColorPopupButtons() {
    const QList<NamedColor> sorted = sortedColors();
    for (QComboBox* popup : _colorPopupButtons()) {
        const QSignalBlocker block(popup);
        popup->clear();
        popup->addItem(BVPLOCSTR(kHoverTextDefaultKey), kDefaultItem);
        for (const NamedColor& named : sorted) _addColor(named.color, named.name, popup);
        popup->insertSeparator(popup->count());
        popup->addItem(BVPLOCSTR("global.custom"), kCustomItem);
    }
}

void BVPHoverTextOptionsSheetController::_addColor(const QColor& color, const QString& name, QComboBox* popup) {
    // The data is a QColor, which is how _hoverTextSelectColor tells a named colour from the two
    // entries that hold strings.
    popup->addItem(name, color);
    _updateMenuItem(popup, popup->count() - 1, color);
}

void BVPHoverTextOptionsSheetController::_updateMenuItem(QComboBox* popup, int index,
                                                         const std::optional<QColor>& color) {
    ColorSwatch::updateItem(popup, index, color);
}

// Valid once buildWindow has created the popups.
QList<QComboBox*> BVPHoverTextOptionsSheetController::_colorPopupButtons() const {
    return {_hoverTextForegroundColor, _hoverTextInsertionPointColor, _hoverTextBackgroundColor, _hoverTextBorderColor,
            _hoverTextElementHighlightColor};
}

void BVPHoverTextOptionsSheetController::prepareToShow() {
    // Makes sure that the dialog is built and its colour popups are named before the refresh,
    // which uses those names to find the stored colours.
    window();
    _updateUIFromPreferences();
    // Each showing decides afresh: the colour rows start open when at least one colour is set,
    // whatever the user last did with the button.
    _hoverTextColorsSectionVisible = _hoverTextHasCustomColors();
    _updateHoverTextColorsSectionVisibility();
}

// Brings the widgets in line with the stored settings. The handlers end here, so a corrected value
// becomes visible: a typed 500 is stored as 400 and the field then reads 400.
void BVPHoverTextOptionsSheetController::_updateUIFromPreferences() {
    for (QComboBox* popup : _colorPopupButtons()) _updateColorPopup(popup, colorPrefForPopup(popup->objectName()));

    {
        const QSignalBlocker block(_hoverTextFontSize);
        // The conversion to int drops a fraction, so 18.7 becomes 18.
        _hoverTextFontSize->setEditText(fontSizeText(int(shownFontSize(BVHoverTextFontSizeSetting()))));
    }
    {
        const QSignalBlocker block(_hoverTextFontFamily);
        const int index = indexOfData(_hoverTextFontFamily, getFontFromPreferences());
        // An index of -1 means that the list lacks the stored family; the selection then stays as
        // it is.
        if (index >= 0 && index < _hoverTextFontFamily->count()) _hoverTextFontFamily->setCurrentIndex(index);
    }
    {
        const QSignalBlocker block(_hoverTextModifier);
        // The helper gives one of the three modifiers in the list, also for an unknown stored
        // value, so the search has an entry to find.
        _hoverTextModifier->setCurrentIndex(indexOfData(
            _hoverTextModifier,
            BVPHoverShownModifier(BVHoverTextCurrentModifierSetting().key, BVHoverTextCurrentModifier())));
    }
    {
        const QSignalBlocker block(_hoverTextActivationLockCheckbox);
        // Only 1 counts as locked, matching the 1 and 0 that the checkbox handler writes.
        _hoverTextActivationLockCheckbox->setChecked(BVHoverTextCurrentActivationLockMode() == 1);
    }
    {
        const QSignalBlocker block(_hoverTextEntryLocation);
        // While typing is off the stored position is not looked at. While it is on, a negative
        // position counts as 0, the first position in the list.
        const int tag = BVHoverTypingIsEnabled() ? std::max(BVHoverTextCurrentTypingWindowPosition(), 0)
                                                 : kEntryLocationTypingOff;
        const int index = indexOfData(_hoverTextEntryLocation, tag);
        if (index >= 0) _hoverTextEntryLocation->setCurrentIndex(index);
    }
}

// Selects the entry for a stored colour. A colour equal to a named one selects that entry, another
// colour selects Custom and gives it a swatch, and no colour selects Default. Opaque red finds its
// own entry, for example, while the same red at half opacity ends at Custom.
void BVPHoverTextOptionsSheetController::_updateColorPopup(QComboBox* popup, const std::optional<QColor>& color) {
    const QSignalBlocker block(popup);
    int index = -1;
    if (color) {
        index = indexOfData(popup, *color);
        if (index < 0) {
            index = indexOfData(popup, kCustomItem);
            if (index >= 0) _updateMenuItem(popup, index, color);
        }
    }
    // Reached with -1 when there is no colour or no entry could be found. The lower bound of 0
    // covers a popup without a Default entry, and the next line leaves an empty popup alone.
    if (index < 0) index = std::max(indexOfData(popup, kDefaultItem), 0);
    if (index >= popup->count()) return;
    popup->setCurrentIndex(index);
    // While another entry is selected, Custom is updated with no colour, since a swatch set
    // earlier belongs to a colour no longer in use.
    if (index != popup->count() - 1) _updateMenuItem(popup, popup->count() - 1, std::nullopt);
}

bool BVPHoverTextOptionsSheetController::_hoverTextHasCustomColors() const {
    const QList<QComboBox*> popups = _colorPopupButtons();
    // One stored colour is enough, even if it equals a named one; only Default counts as not set.
    return std::any_of(popups.begin(), popups.end(),
                       [](QComboBox* popup) { return colorPrefForPopup(popup->objectName()).has_value(); });
}

void BVPHoverTextOptionsSheetController::_updateHoverTextColorsSectionVisibility() {
    const bool visible = _hoverTextColorsSectionVisible;
    for (QWidget* row : {_textColorContainerView.data(), _insertionPointColorContainerView.data(),
                         _backgroundColorContainerView.data(), _borderColorContainerView.data(),
                         _elementHighlightColorContainerView.data(), static_cast<QWidget*>(_hoverTextColorHorizRule)})
        row->setHidden(!visible);
    // The two buttons are hidden by opposite conditions, so one of them is there whether the
    // colour rows are open or closed.
    _bottomColorsButtonContainerView->setHidden(visible);
    _stackViewColorsButtonContainerView->setHidden(!visible);
    for (QPushButton* button : {_stackViewColorsButton.data(), _bottomColorsButton.data()}) {
        const QSignalBlocker block(button);
        // A click checks or unchecks the clicked button by itself, but not its twin. Setting both
        // from the flag keeps them equal when they trade places.
        button->setChecked(visible);
    }
}

// MARK: Actions

void BVPHoverTextOptionsSheetController::pressOK(QObject*) {
    // There is nothing to save here, because the handlers write each change as it is made.
    if (_window) _window->done(QDialog::Accepted);
}

void BVPHoverTextOptionsSheetController::pressHoverTextColorsButton(QObject*) {
    // The flag is the source for the rows and for both buttons; it holds until prepareToShow sets
    // it again.
    _hoverTextColorsSectionVisible = !_hoverTextColorsSectionVisible;
    _updateHoverTextColorsSectionVisibility();
}

void BVPHoverTextOptionsSheetController::_textTextFontFamilySelected(QObject*) {
    const QVariant family = _hoverTextFontFamily->currentData();
    // The entries hold strings, Default included, so data of another type is not stored as a
    // family.
    if (family.typeId() == QMetaType::QString) setFontPreference(family.toString());
    _updateUIFromPreferences();
}

void BVPHoverTextOptionsSheetController::_hoverTextFontPointDidUpdate(QObject*) {
    const int points = leadingInteger(_hoverTextFontSize->currentText());
    // Clamping covers whatever was typed: 5 becomes 12, 500 becomes 400, and an empty field reads
    // as 0 and becomes 12.
    BVHoverTextSetFontSize(std::clamp(double(points), kHoverTextMinimumFontSize, kHoverTextMaximumFontSize));
    _updateUIFromPreferences();
}

void BVPHoverTextOptionsSheetController::_hoverTextModifierSelected(QObject*) {
    BVHoverTextSetModifier(_hoverTextModifier->currentData().toInt());
    _updateUIFromPreferences();
}

void BVPHoverTextOptionsSheetController::_hoverTextActivationLockModeSelected(QObject*) {
    BVHoverTextSetActivationLockMode(_hoverTextActivationLockCheckbox->isChecked() ? 1 : 0);
    _updateUIFromPreferences();
}

void BVPHoverTextOptionsSheetController::_hoverTextEntryLocationSelected(QObject*) {
    const QVariant tag = _hoverTextEntryLocation->currentData();
    // Off passes its 100 through the same setter as the positions 0 to 5. An entry without data
    // stores nothing.
    if (tag.isValid()) BVHoverTextSetTypingWindowPosition(tag.toInt());
    _updateUIFromPreferences();
}

// Handles a choice in any of the five colour popups. Default and the named colours are stored at
// once, whereas Custom opens the colour panel and leaves the storing to _hoverTextColorUpdate.
void BVPHoverTextOptionsSheetController::_hoverTextSelectColor(QObject* sender) {
    auto* popup = qobject_cast<QComboBox*>(sender);
    if (!popup) return;
    const QVariant chosen = popup->currentData();
    if (chosen == QVariant(kCustomItem)) {
        // The popups share one panel, which answers later, so the popup that asked has to be
        // remembered.
        _hoverTextLastSelectedCustomColor = popup;
        // Created on first use and kept, so the connection below is made once and not for each
        // opening.
        if (!_colorPanel) {
            _colorPanel = new QColorDialog(_window);
            _colorPanel->setObjectName(QStringLiteral("colorPanel"));
            _colorPanel->setOption(QColorDialog::ShowAlphaChannel);
            _colorPanel->setOption(QColorDialog::DontUseNativeDialog);
            // Written only when the user accepts the colour; Cancel keeps nothing.
            connect(_colorPanel, &QColorDialog::colorSelected, this, [this] { _hoverTextColorUpdate(_colorPanel); });
        }
        {
            const QSignalBlocker block(_colorPanel);
            // The panel starts from the popup's stored colour, or from black when none is set.
            _colorPanel->setCurrentColor(colorPrefForPopup(popup->objectName()).value_or(Qt::black));
        }
        // show returns at once, so the refresh at the end of this method runs while the panel is
        // still open. It puts the popup back on the stored colour, and Custom is selected only
        // after a colour that matches no named entry has been accepted.
        _colorPanel->show();
        _colorPanel->raise();
        _colorPanel->activateWindow();
    } else if (chosen == QVariant(kDefaultItem)) {
        // Default is stored as no colour, not as a particular one.
        setColorPref(std::nullopt, popup->objectName());
    } else if (chosen.typeId() == QMetaType::QColor) {
        setColorPref(chosen.value<QColor>(), popup->objectName());
    }
    _updateUIFromPreferences();
}

void BVPHoverTextOptionsSheetController::_hoverTextColorUpdate(QObject* sender) {
    auto* panel = qobject_cast<QColorDialog*>(sender);
    // Without a remembered popup there is no key to store the colour under.
    if (!panel || !_hoverTextLastSelectedCustomColor) return;
    // The popup's object name is again the key, so the colour goes to the setting of the popup
    // that opened the panel last.
    setColorPref(panel->currentColor(), _hoverTextLastSelectedCustomColor->objectName());
    _updateUIFromPreferences();
}

#include "moc_BVPHoverTextOptionsSheetController.cpp"
