/*
 * Builds two check boxes and a link button in code and keeps the boxes in step with the stored
 * automatic-space and automatic-shift settings. The widgets are made on the first typingView()
 * call; until then their pointers are null and a refresh reaches just the base class. A click runs
 * a toggle method, which hands its setting and the box to writeCheckBox. In the other direction
 * readPreferences copies the stored values into the boxes.
 */
#include "Pages/Keyboard/BVPAssistiveControlTypingViewController.h"

#include "Platform/Localization.h"
#include "Platform/Support/BVAssistiveControl.h"

#include <QCheckBox>
#include <QCommandLinkButton>
#include <QDialog>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

std::unique_ptr<BVPAssistiveControlTypingViewController>
BVPAssistiveControlTypingViewController::initWithBVPref(BrivelPref* pref) {
    auto child = BVPOptionsViewController::initWithBVPref<BVPAssistiveControlTypingViewController>(pref);
    // Set here and not in the constructor, so an object made directly with the constructor has no
    // notification of interest from this class.
    child->setNotificationOfInterest(QString::fromLatin1(BVDomainAssistiveControlSettingsDidChangeNotification));
    return child;
}

BVPAssistiveControlTypingViewController::BVPAssistiveControlTypingViewController(QObject* parent)
    : BVPOptionsViewController(parent) {}

BVPAssistiveControlTypingViewController::~BVPAssistiveControlTypingViewController() = default;

void BVPAssistiveControlTypingViewController::readPreferences(QObject* sender) {
    BVPOptionsViewController::readPreferences(sender);
    if (_autoSpacingCheckbox) {
        // setChecked emits toggled when the state changes; blocked, a refresh cannot reach a
        // listener as if the user had made a choice.
        const QSignalBlocker block(_autoSpacingCheckbox);
        _autoSpacingCheckbox->setChecked(BVAssistiveControlAutomaticSpaceEnabled());
    }
    if (_autoCapitalizationCheckbox) {
        const QSignalBlocker block(_autoCapitalizationCheckbox);
        _autoCapitalizationCheckbox->setChecked(BVAssistiveControlAutomaticShiftEnabled());
    }
}

void BVPAssistiveControlTypingViewController::toggleAutoSpacing(QCheckBox* sender) {
    writeCheckBox(BVAssistiveControlAutomaticSpaceEnabledSetting(), sender);
}

void BVPAssistiveControlTypingViewController::toggleAutoCapitalizationEnabled(QCheckBox* sender) {
    writeCheckBox(BVAssistiveControlAutomaticShiftEnabledSetting(), sender);
}

void BVPAssistiveControlTypingViewController::writeCheckBox(const BVSetting<bool>& setting, QCheckBox* sender) {
    // A null sender counts as unchecked, so the call still writes off instead of leaving the
    // setting as it was.
    const bool on = sender && sender->checkState() == Qt::Checked;
    // setting is captured by reference, which holds only while the lambda runs within this call.
    writeQuietly([&setting, on] { return setting.set(on); });
}

void BVPAssistiveControlTypingViewController::showAssistiveTypingKeyboardPreferences(QObject*) {
    if (QWidget* view = classicView()) {
        // Only a window-modal dialog is taken for a sheet, so a view sitting in an ordinary window
        // does not close it. The sheet goes before the pane is asked for, and so no longer blocks
        // its host window.
        if (auto* sheet = qobject_cast<QDialog*>(view->window()); sheet && sheet->windowModality() == Qt::WindowModal)
            sheet->reject();
    }
    switchToPanel(QStringLiteral("com.orvelle.preference.keyboard"), QStringLiteral("Text"));
}

void BVPAssistiveControlTypingViewController::awakeFromNib() {
    QWidget* view = classicView();
    auto* layout = new QVBoxLayout(view);
    layout->setContentsMargins(0, 0, 0, 0);
    _autoSpacingCheckbox = new QCheckBox(Platform::localized("keyboard.virtual.general.automaticSpaces"), view);
    _autoCapitalizationCheckbox = new QCheckBox(Platform::localized("keyboard.virtual.general.automaticCapitals"), view);
    _preferencesShortcutContainerView = new QWidget(view);
    auto* linkLayout = new QHBoxLayout(_preferencesShortcutContainerView);
    linkLayout->setContentsMargins(0, 0, 0, 0);
    _preferencesLink = new QPushButton(Platform::localized("keyboard.virtual.general.textPreferences"),
                                       _preferencesShortcutContainerView);
    linkLayout->addWidget(_preferencesLink);
    linkLayout->addStretch();
    layout->addWidget(_autoSpacingCheckbox);
    layout->addWidget(_autoCapitalizationCheckbox);
    layout->addWidget(_preferencesShortcutContainerView);
    // clicked comes from a user's press and not from setChecked, so reading a setting cannot turn
    // into writing it.
    connect(_autoSpacingCheckbox, &QCheckBox::clicked, this, [this] { toggleAutoSpacing(_autoSpacingCheckbox); });
    connect(_autoCapitalizationCheckbox, &QCheckBox::clicked, this,
            [this] { toggleAutoCapitalizationEnabled(_autoCapitalizationCheckbox); });
    connect(_preferencesLink, &QAbstractButton::clicked, this, [this] { showAssistiveTypingKeyboardPreferences(this); });
    _autoSpacingCheckbox->setObjectName(QStringLiteral("AX_KB_AUTO_SPACING"));
    _autoCapitalizationCheckbox->setObjectName(QStringLiteral("AX_KB_AUTO_CAPITALIZATION"));
    // The boxes were created unchecked, so they are read once more now that they exist.
    readPreferences(nullptr);
}

QWidget* BVPAssistiveControlTypingViewController::typingView() {
    // Asked before view(), which brings the classic view into being: asked afterwards it would be
    // false and the controls would not be built.
    const bool first = !classicView();
    QWidget* view = BVPOptionsViewController::view();
    if (first) awakeFromNib();
    return view;
}

#include "moc_BVPAssistiveControlTypingViewController.cpp"
