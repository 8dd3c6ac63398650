/*
 * Turns an alert description into a non-blocking QMessageBox that reports the pressed button as
 * 1000 plus its index. Titles help decide which button Escape presses and which are destructive,
 * while the default is chosen by index alone. Showing the alert settles these indexes first, then
 * gives each button its role and response, and connects the answer before the box appears.
 */
#include "Framework/BVPClassicAlert.h"

#include "Framework/BVPSymbolIcons.h"
#include "Framework/BVPUtilities.h"
#include "Platform/PreferenceStore.h"
#include "Vistra/ShownName.h"
#include "Vistra/WidgetSupport.h"
#include "Vistra/WindowFocus.h"

#include <QMessageBox>
#include <QPushButton>
#include <QStyle>
#include <algorithm>

namespace {
// Dynamic property that carries a button's response number to the click handler.
constexpr const char* kAlertResponseProperty = "brivelAlertResponse";

QMessageBox::Icon alertIcon(BVPAlertStyle style) {
    switch (style) {
    case BVPAlertStyle::informational: return QMessageBox::Information;
    case BVPAlertStyle::critical: return QMessageBox::Critical;
    case BVPAlertStyle::warning: break;
    }
    return QMessageBox::Warning;
}

// Drops mnemonic markers and outer spaces, so "&Cancel" compares as "Cancel".
QString plainTitle(const QString& title) { return QString(title).remove(u'&').trimmed(); }

// The English word is accepted beside the localised one, so an untranslated title still counts as
// cancel.
bool titledCancel(const QString& title) {
    const QString plain = plainTitle(title);
    return plain.compare(BVPLOCSTR("global.button.cancel"), Qt::CaseInsensitive) == 0 ||
           plain.compare(QStringLiteral("Cancel"), Qt::CaseInsensitive) == 0;
}

// A title that begins with a word of a destructive action ("Delete",
// "Forget Device", "Replace").
bool titledDestructive(const QString& title) {
    const QString first = plainTitle(title).section(u' ', 0, 0);
    if (first.isEmpty()) return false;
    // The localised string is split at spaces, so an entry can only be one word: "Forget" covers
    // "Forget Device".
    const QStringList actions = BVPLOCSTR("global.alert.destructiveActions").split(u' ', Qt::SkipEmptyParts);
    return std::any_of(actions.begin(), actions.end(),
                       [&first](const QString& action) { return first.compare(action, Qt::CaseInsensitive) == 0; });
}
} // namespace

bool BVPClassicAlert::isDestructiveButton(int index) const {
    // The range check guards buttons[index] and comes first; it also means the implied OK button,
    // absent from buttons, is not destructive.
    return index >= 0 && index < buttons.size() && (index == destructiveButton || titledDestructive(buttons[index]));
}

int BVPClassicAlert::cancelButtonIndex(const QStringList& buttons) {
    // Only the titles are set, so destructiveButton stays -1 and the titles alone decide.
    BVPClassicAlert alert;
    alert.buttons = buttons;
    return alert.cancelButtonIndex();
}

int BVPClassicAlert::cancelButtonIndex() const {
    const QStringList titles = buttons.isEmpty() ? QStringList{BVPLOCSTR("global.button.ok")} : buttons;
    // A Cancel title wins wherever it stands: {"Delete", "Keep", "Cancel"} gives 2. Without it,
    // {"Delete", "Keep"} gives 1 from the backward search.
    for (int i = 0; i < titles.size(); ++i)
        if (titledCancel(titles[i])) return i;
    // Else the last button that destroys nothing.
    for (int i = int(titles.size()) - 1; i >= 0; --i)
        if (!isDestructiveButton(i)) return i;
    return -1;
}

int BVPClassicAlert::defaultButtonIndex() const {
    const int count = buttons.isEmpty() ? 1 : int(buttons.size());
    // An index outside the list is ignored: 3 with two buttons falls back to 0.
    if (defaultButton && *defaultButton >= 0 && *defaultButton < count) return *defaultButton;
    return 0;  // a classic alert's: its first button, destructive or not
}

QMessageBox* BVPClassicAlert::beginSheetModalForWindow(QWidget* window, std::function<void(int)> completion) const {
    const QStringList titles = buttons.isEmpty() ? QStringList{BVPLOCSTR("global.button.ok")} : buttons;
    auto* box = new QMessageBox(window);
    // The box frees itself on closing, so the returned pointer must not be used after that.
    box->setAttribute(Qt::WA_DeleteOnClose);
    if (iconName.isEmpty()) {
        box->setIcon(alertIcon(alertStyle));
    } else {
        const int size = box->style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, box);
        box->setIconPixmap(BVPSymbolIcons::icon(iconName).pixmap(QSize(size, size), box->devicePixelRatioF()));
    }
    Vistra::showInAlert(*box, {messageText, wholeMessageText.isEmpty() ? messageText : wholeMessageText},
                        informativeText);
    box->setWindowModality(window ? Qt::WindowModal : Qt::ApplicationModal);
    const int cancel = cancelButtonIndex();
    const int defaultIndex = defaultButtonIndex();
    for (int i = 0; i < titles.size(); ++i) {
        const bool destructive = isDestructiveButton(i);
        // The order of the tests matters: a lone OK is the cancel button at index 0, so it gets
        // RejectRole, not AcceptRole.
        const auto role = i == cancel     ? QMessageBox::RejectRole
                          : destructive   ? QMessageBox::DestructiveRole
                          : i == 0        ? QMessageBox::AcceptRole
                                          : QMessageBox::ActionRole;
        QPushButton* button = box->addButton(titles[i], role);
        // The response follows the index in titles, because Qt may place buttons by role in
        // another order on screen.
        button->setProperty(kAlertResponseProperty, BVPAlertFirstButtonReturn + i);
        if (i == defaultIndex) box->setDefaultButton(button);
        if (i == cancel) box->setEscapeButton(button);
        if (destructive) {
            // Unless it is the default, Return presses it only while it has
            // the focus.
            if (i != defaultIndex) button->setAutoDefault(false);
            QPalette palette = button->palette();
            palette.setColor(QPalette::ButtonText, Vistra::criticalTextColor(palette));
            button->setPalette(palette);
        }
    }
    // What the answer writes is the change that asked for the alert.
    if (completion) completion = Platform::PreferenceStore::UserChange::carried(std::move(completion));
    // The flag is shared because the handler outlives this function; it is set before the
    // completion runs, so a click arriving during it is dropped.
    auto answered = std::make_shared<bool>(false);
    QObject::connect(box, &QMessageBox::buttonClicked, box,
                     [answered, completion = std::move(completion)](QAbstractButton* button) {
                         if (*answered) return;
                         *answered = true;
                         if (completion) completion(button->property(kAlertResponseProperty).toInt());
                     });
    Vistra::showAlertBox(box);
    return box;
}
