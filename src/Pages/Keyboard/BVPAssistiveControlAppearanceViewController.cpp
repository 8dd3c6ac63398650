/*
 * Shows and stores the panel appearance of switch control or of the on-screen keyboard; the type
 * number given at creation decides which. The stored theme goes out through
 * _updatePopUpButtonState(), to the page model when there is one and otherwise to the combo box. A
 * choice comes back through appearanceChanged(), which writes it only if it differs from what is
 * stored.
 */
#include "Pages/Keyboard/BVPAssistiveControlAppearanceViewController.h"

#include "Pages/Keyboard/BVPAppearanceViewModel.h"
#include "Platform/Localization.h"
#include "Platform/Support/BVAssistiveControl.h"
#include "Platform/Support/BVVirtualKeyboard.h"

#include <QComboBox>
#include <QLabel>
#include <QVBoxLayout>

namespace {
// Type 0 is switch control, and 1 and 2 both count as the keyboard. For another number neither
// test holds: no notification is set, reads give the default theme and writes store nothing.
bool appearanceTypeIsSwitchControl(int type) { return type == 0; }
bool appearanceTypeIsVirtualKeyboard(int type) { return type == 1 || type == 2; }
} // namespace

std::unique_ptr<BVPAssistiveControlAppearanceViewController>
BVPAssistiveControlAppearanceViewController::initWithAssistiveControlType(int type, BrivelPref* pref) {
    auto child = initWithBVPref<BVPAssistiveControlAppearanceViewController>(pref);
    child->_assistiveControlType = type;
    if (appearanceTypeIsSwitchControl(type))
        child->setNotificationOfInterest(QString::fromLatin1(BVDomainAssistiveControlSettingsDidChangeNotification));
    else if (appearanceTypeIsVirtualKeyboard(type))
        child->setNotificationOfInterest(QString::fromLatin1(BVDomainVirtualKeyboardSettingsDidChangeNotification));
    return child;
}

BVPAssistiveControlAppearanceViewController::BVPAssistiveControlAppearanceViewController(QObject* parent)
    : BVPOptionsViewController(parent) {}

BVPAssistiveControlAppearanceViewController::~BVPAssistiveControlAppearanceViewController() = default;

BVPVirtualKBAppearanceEntries BVPAssistiveControlAppearanceViewController::getAppearanceList() const {
    BVPVirtualKBAppearanceEntries out;
    for (const QVariantMap& theme : BVAssistiveControlThemeInformation()) {
        const QString name = theme.value(kBVAssistiveControlThemeLocalizedNameKey).toString();
        const QString value = theme.value(kBVAssistiveControlThemeStringValueKey).toString();
        // A theme needs a name, a string value and a numeric value to be offered. The numeric one
        // only has to be present; it is not kept in the entry.
        if (name.isEmpty() || value.isEmpty() || !theme.contains(kBVAssistiveControlThemeNumericValueKey)) continue;
        out.append({name, value});
    }
    return out;
}

QString BVPAssistiveControlAppearanceViewController::_stringFromPreferences() const {
    QString stored;
    if (appearanceTypeIsSwitchControl(_assistiveControlType)) stored = BVSwitchControlCopyTheme();
    else if (appearanceTypeIsVirtualKeyboard(_assistiveControlType)) stored = BVVirtualKeyboardCopyTheme();
    // With nothing stored the default theme stands in. appearanceChanged() compares with this
    // result, so picking the default at that point writes nothing.
    if (stored.isEmpty()) stored = BVAssistiveControlStringForDisplayTheme(BVAssistiveControlDefaultDisplayTheme());
    return stored;
}

bool BVPAssistiveControlAppearanceViewController::_setStringFromPreferences(const QString& value) {
    if (appearanceTypeIsSwitchControl(_assistiveControlType)) return BVSwitchControlCopyThemeSetting().set(value);
    if (appearanceTypeIsVirtualKeyboard(_assistiveControlType)) return BVVirtualKeyboardCopyThemeSetting().set(value);
    // A type without a store has nothing that could refuse, so the write counts as taken.
    return true;
}

void BVPAssistiveControlAppearanceViewController::readPreferences(QObject* sender) {
    BVPOptionsViewController::readPreferences(sender);
    _updatePopUpButtonState();
}

void BVPAssistiveControlAppearanceViewController::appearanceChanged(QObject*) {
    // The model's value goes before the combo box, the same order as in _updatePopUpButtonState().
    // The sender plays no part.
    QString candidate;
    if (_modelObject) candidate = _modelObject->selectedAppearance.get();
    else if (_popUpButton) candidate = _popUpButton->currentData().toString();
    // selectedAppearance tells its delegate even when the same value is assigned again; this test
    // keeps such a repeat from being written.
    if (candidate.isEmpty() || candidate == _stringFromPreferences()) return;
    writeQuietly([this, &candidate] { return _setStringFromPreferences(candidate); });
}

// A refused write (the key is forced): show what is stored again.
void BVPAssistiveControlAppearanceViewController::showStoredAfterRefusal() { _updatePopUpButtonState(); }

void BVPAssistiveControlAppearanceViewController::_updatePopUpButtonState() {
    const QString stored = _stringFromPreferences();
    if (_modelObject) {
        BVPAppearanceViewModel* m = _modelObject;
        // A plain assignment would tell the appearance delegate, as a user's choice does.
        m->updateProgrammatically([&] { m->selectedAppearance = stored; });
        return;
    }
    if (!_popUpButton || _popUpButton->count() == 0) return;
    // findData() gives -1 when the stored theme is not offered. The first entry is then shown, but
    // not stored.
    const int index = _popUpButton->findData(stored);
    const QSignalBlocker block(_popUpButton);
    _popUpButton->setCurrentIndex(index >= 0 ? index : 0);
}

void BVPAssistiveControlAppearanceViewController::_configurePopUpButton() {
    if (!_popUpButton) return;
    // Clearing and filling move the current index, which must not look like a choice. The blocker
    // inside _updatePopUpButtonState() restores the blocked state it found, so nesting the two is
    // fine.
    const QSignalBlocker block(_popUpButton);
    _popUpButton->clear();
    for (const BVPVirtualKBAppearanceEntry& entry : getAppearanceList())
        _popUpButton->addItem(entry.localizedName, entry.stringValue);
    // Comes after the fill, since it does nothing to an empty box.
    _updatePopUpButtonState();
}

void BVPAssistiveControlAppearanceViewController::viewDidLoad() {
    QWidget* view = classicView();
    auto* layout = new QVBoxLayout(view);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* label = new QLabel(Platform::localized("keyboard.virtual.general.appearance"), view);
    _popUpButton = new QComboBox(view);
    label->setBuddy(_popUpButton);
    _popUpButton->setAccessibleName(label->text());
    layout->addWidget(label);
    layout->addWidget(_popUpButton);
    // activated comes only from the user, also when the current entry is picked again;
    // appearanceChanged() drops that repeat.
    connect(_popUpButton, &QComboBox::activated, this, [this] { appearanceChanged(_popUpButton); });
    _configurePopUpButton();
    _popUpButton->setObjectName(QStringLiteral("AX_KB_APPEARANCE_TYPE"));
}

QWidget* BVPAssistiveControlAppearanceViewController::appearanceView() {
    // Asked before view() is called, because afterwards the view exists and the first call could
    // not be told from later ones. Later calls add no second combo box.
    const bool first = !classicView();
    QWidget* view = BVPOptionsViewController::view();
    if (first) viewDidLoad();
    return view;
}

#include "moc_BVPAssistiveControlAppearanceViewController.cpp"
