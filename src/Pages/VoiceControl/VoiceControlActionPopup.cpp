/*
 * A push button that shows the action chosen for a command and opens a menu to choose another.
 * rebuild makes the title and the menu together: once at construction, again each time the menu is
 * about to show, and when the command's customActionTitle changes. addEntries turns the tree of
 * entries into menus, and a picked item goes to the command's rootAction. The button keeps no
 * choice of its own; it reads the title from the command.
 */
#include "Pages/VoiceControl/VoiceControlActionPopup.h"

#include "Pages/VoiceControl/VoiceControlCommandItem.h"
#include "Platform/Localization.h"
#include "Vistra/MenuSupport.h"
#include "Vistra/ShownName.h"

#include <QAction>
#include <QMenu>

VoiceControlActionPopup::VoiceControlActionPopup(VoiceControlCommandItem* command,
                                                 std::function<std::vector<ActionMenuEntry>()> actions,
                                                 QWidget* parent)
    : QPushButton(parent), _command(command), _actions(std::move(actions)), _menu(new QMenu(this)) {
    Vistra::opensMenu(this, _menu);
    setStyleSheet(QStringLiteral("text-align: right"));
    // The entries are asked for anew at each opening, so the menu follows whatever the actions
    // function returns at that moment.
    connect(_menu, &QMenu::aboutToShow, this, &VoiceControlActionPopup::rebuild);
    if (_command) _command->customActionTitle.onChange(this, [this](const QString&) { rebuild(); });
    // Neither signal has fired yet, and without this call the button would start with no title.
    rebuild();
}

void VoiceControlActionPopup::rebuild() {
    const QString chosen = _command ? _command->customActionTitle.get() : QString();
    const QString title = chosen.isEmpty() ? Platform::localized("CommandManager.choose") : chosen;
    // A long menu title shows cut, whole in its tooltip; it is read as its
    // label and the action it shows, whole, as the classic editor's pop-up is.
    Vistra::showName(this, Vistra::shownName(title));
    setAccessibleName(performName(title));
    // Actions the menu owns are deleted here, so a pointer from actionTitled must not be kept
    // across a rebuild.
    _menu->clear();
    QAction* header = _menu->addAction(title);
    header->setEnabled(false);
    // The mark lets actionTitled pass over the header, whose text can equal that of a real item:
    // with "Copy" chosen, both read "Copy".
    header->setProperty("voiceControlHeader", true);
    _menu->addSeparator();
    addEntries(_menu, _actions ? _actions() : std::vector<ActionMenuEntry>{});
    adjustSize();
}

void VoiceControlActionPopup::addEntries(QMenu* menu, const std::vector<ActionMenuEntry>& entries) {
    for (const ActionMenuEntry& entry : entries) {
        if (entry.separator) {
            menu->addSeparator()->setText(entry.text);
        } else if (entry.subItems) {
            QMenu* sub = menu->addMenu(entry.text);
            // An unavailable submenu is still filled, though disabled, so actionTitled also finds
            // the items inside it.
            sub->setEnabled(entry.available);
            addEntries(sub, *entry.subItems);
        } else {
            QAction* action = menu->addAction(entry.text);
            action->setEnabled(entry.available);
            // An unavailable item stays visible but gets neither an identifier nor a connection,
            // so triggering it does nothing.
            if (!entry.available) continue;
            action->setData(entry.identifier);
            // The lambda holds the command weakly, since the command may be destroyed while the
            // menu still exists.
            QPointer<VoiceControlCommandItem> command = _command;
            connect(action, &QAction::triggered, this, [command, action] {
                if (command) command->rootAction(action);
            });
        }
    }
}

QString VoiceControlActionPopup::performName(const QString& action) {
    // Both values go in with one arg call, so a "%1" inside the action's title stays as it is
    // instead of being filled in.
    return QStringLiteral("%1 %2").arg(Platform::localized("CommandManager.perform"), action);
}

QAction* VoiceControlActionPopup::actionTitled(const QString& title) const {
    // A std::function because the lambda has to call itself for submenus. The search goes depth
    // first in menu order and returns the first match; a submenu's own title is not compared.
    std::function<QAction*(QMenu*)> find = [&](QMenu* menu) -> QAction* {
        for (QAction* action : menu->actions()) {
            if (action->menu()) {
                if (QAction* inner = find(action->menu())) return inner;
            } else if (action->text() == title && !action->isSeparator() &&
                       !action->property("voiceControlHeader").toBool()) {
                return action;
            }
        }
        return nullptr;
    };
    // Searches the menu as last rebuilt and does not refresh it first; the result is null when no
    // item has the title.
    return find(_menu);
}
