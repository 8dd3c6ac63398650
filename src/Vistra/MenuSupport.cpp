/*
 * Opens menus from buttons, fills them from MenuItems and fits their drawing to the screen.
 * opensMenu attaches a MenuOpener to the button, which turns keys, clicks and pointer releases
 * into open. showMenuItems keeps one action for each item in the same order, so the index passed
 * to choose, and the one choosableMenuItem returns, fits both lists. It marks destructive items
 * with a property on their action, which ItemMenu reads when it draws them.
 */
#include "Vistra/DynamicProperty.h"
#include "Vistra/MenuSupport.h"

#include "Vistra/Accessibility.h"
#include "Vistra/WidgetSupport.h"

#include <QAbstractButton>
#include <QAction>
#include <QEvent>
#include <QKeyEvent>
#include <QPointer>
#include <QStyleOptionMenuItem>
#include <algorithm>

namespace Vistra {

namespace {
constexpr char kDestructiveItemProperty[] = "vistraDestructive";

// A title as a menu shows it: an ampersand is text, not a mnemonic mark.
QString menuTitle(const MenuItem& item) { return item.title.resolved().replace(u'&', QStringLiteral("&&")); }

// Compares only the count and the places of separators, since showItem can rewrite everything
// else. A separator has no triggered connection, so it can't become an item in place: item,
// separator, item doesn't match item, item, separator.
bool sameShape(const QList<QAction*>& actions, const std::vector<MenuItem>& items) {
    if (actions.size() != qsizetype(items.size())) return false;
    for (std::size_t i = 0; i < items.size(); ++i)
        if (actions[qsizetype(i)]->isSeparator() != items[i].separator) return false;
    return true;
}

void showItem(QMenu* menu, QAction* action, const MenuItem& item) {
    if (item.separator) return;
    const QString title = menuTitle(item);
    // Here and below a value is written only where it differs, as a changed action makes the menu
    // lay itself out again, perhaps while it is open.
    if (action->text() != title) action->setText(title);
    // Drawn elided where it is too wide (initStyleOption): the whole title then
    // shows in its tooltip.
    const QString whole = item.title.resolved();
    const QString tip = menu->fontMetrics().horizontalAdvance(whole) > maximumTextWidth(menu) ? whole : QString();
    if (action->toolTip() != tip) action->setToolTip(tip);
    if (action->icon().cacheKey() != item.image.cacheKey()) action->setIcon(item.image);
    // Equal values mean a mismatch here, as one says enabled and the other disabled.
    if (action->isEnabled() == item.disabled) action->setEnabled(!item.disabled);
    if (action->objectName() != item.identifier) action->setObjectName(item.identifier);
    action->setProperty(kDestructiveItemProperty, item.role == ButtonRole::Destructive);
}
// Opens a button's menu (opensMenu): told of the keys and pointer releases
// the button gets.
class MenuOpener final : public QObject {
public:
    MenuOpener(QAbstractButton* button, QMenu* menu) : QObject(button), _button(button), _menu(menu) {
        button->installEventFilter(this);
        // Also covers clicks made in code or by assistive technology. Those come without a pointer
        // release, so they make the first item current.
        QObject::connect(button, &QAbstractButton::clicked, this, [this] { open(!_releasedByPointer); });
    }

    void open(bool firstItemCurrent) {
        // An open menu is left alone, so a repeated key doesn't move it or reset its current item.
        if (!_menu || !_button->isEnabled() || _menu->isVisible() || _menu->actions().isEmpty()) return;
        _menu->setLayoutDirection(_button->layoutDirection());
        // Right to left, the right edges line up: a button 30 wide with a menu 200 wide gives x =
        // -170.
        const int x = _button->layoutDirection() == Qt::RightToLeft ? _button->width() - _menu->sizeHint().width() : 0;
        _menu->popup(_button->mapToGlobal(QPoint(x, _button->height())));
        if (!firstItemCurrent) return;
        for (QAction* action : _menu->actions())
            if (!action->isSeparator() && action->isEnabled() && action->isVisible()) {
                _menu->setActiveAction(action);
                break;
            }
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        switch (event->type()) {
        case QEvent::KeyPress: {
            const auto* key = static_cast<QKeyEvent*>(event);
            // Enter on the keypad carries KeypadModifier, which must not count. With another
            // modifier, such as Ctrl, the key goes to the button.
            const bool plain = !(key->modifiers() & ~Qt::KeypadModifier);
            const int k = key->key();
            if (!plain || (k != Qt::Key_Space && k != Qt::Key_Return && k != Qt::Key_Enter && k != Qt::Key_Down))
                return false;
            open(true);
            // Taken even when nothing opened. The button never sees Space go down, so its release
            // makes no second click.
            return true;
        }
        case QEvent::MouseButtonRelease: {
            // The click it makes opens the menu with no item current.
            _releasedByPointer = true;
            // The event is delivered from here so that the flag is set exactly while clicked is
            // emitted. Calling event() directly bypasses event filters, so this one isn't entered
            // again.
            const bool handled = static_cast<QObject*>(_button)->event(event);
            _releasedByPointer = false;
            return handled;
        }
        case QEvent::EnabledChange:
            // A button disabled while its menu is open closes it, so no item can be chosen from it
            // any more.
            if (!_button->isEnabled() && _menu) _menu->hide();
            return false;
        default: return false;
        }
    }

private:
    QAbstractButton* _button;
    QPointer<QMenu> _menu;
    bool _releasedByPointer = false;
};

} // namespace

std::function<void(bool)> opensMenu(QAbstractButton* button, QMenu* menu) {
    auto* opener = new MenuOpener(button, menu);
    exposeMenuButton(button, menu);
    // The button owns the opener. The returned function may outlive both and then does nothing.
    QPointer<MenuOpener> kept(opener);
    return [kept](bool firstItemCurrent) {
        if (kept) kept->open(firstItemCurrent);
    };
}

QSize ItemMenu::sizeHint() const {
    // Room for an item's image, check mark and margins beside its text.
    constexpr int kItemRoom = 96;
    QSize size = QMenu::sizeHint();
    // Only a cap: with a maximum text width of 800 the menu is at most 896 wide, and a narrower
    // one keeps its own width.
    size.setWidth(std::min(size.width(), maximumTextWidth(this) + kItemRoom));
    return size;
}

void ItemMenu::initStyleOption(QStyleOptionMenuItem* option, const QAction* action) const {
    QMenu::initStyleOption(option, action);
    // No item makes the menu wider than the screen.
    if (action && !action->isSeparator())
        option->text = fittedText(option->fontMetrics, option->text, maximumTextWidth(this));
    // A disabled destructive item keeps the disabled colour, so it doesn't look as if it could be
    // chosen.
    if (!action || !dynamicProperty(action, kDestructiveItemProperty).toBool() || !action->isEnabled()) return;
    const QColor critical = criticalTextColor(option->palette);
    for (auto role : {QPalette::Text, QPalette::WindowText, QPalette::ButtonText})
        option->palette.setColor(role, critical);
}

void showMenuItems(QMenu* menu, const std::vector<MenuItem>& items, const std::function<void(std::size_t)>& choose) {
    const QList<QAction*> actions = menu->actions();
    menu->setToolTipsVisible(true);
    // The existing actions and their connections stay, and the choose passed now is dropped. A
    // caller's choose must therefore look the item up by index when called, not capture the items.
    if (sameShape(actions, items)) {
        for (std::size_t i = 0; i < items.size(); ++i) showItem(menu, actions[qsizetype(i)], items[i]);
        return;
    }
    // Deletes the actions the menu owns along with their connections, so no old index can be
    // reported afterwards.
    menu->clear();
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (items[i].separator) {
            menu->addSeparator();
            continue;
        }
        QAction* action = menu->addAction(QString());
        showItem(menu, action, items[i]);
        QObject::connect(action, &QAction::triggered, menu, [menu, action, choose, i] {
            // Title and owner are taken before choose, which may rebuild the menu and delete this
            // action together with the lambda's captures. The doubled ampersands of the shown text
            // are undone: "Cut && Paste" gives "Cut & Paste".
            const QString title = action->text().replace(QStringLiteral("&&"), QStringLiteral("&"));
            const QPointer<QWidget> owner = menu->parentWidget();
            choose(i);
            // A sheet the choice opens is named by the item.
            if (owner) notePressed(owner, title);
        });
    }
}

// Returns the first match, or -1. Skipped entries still count in the index: in Rename, separator,
// Delete, the title "Delete" gives 2. A disabled item doesn't hide a later enabled one with the
// same title.
int choosableMenuItem(const std::vector<MenuItem>& items, const QString& titleOrIdentifier) {
    for (std::size_t i = 0; i < items.size(); ++i) {
        const MenuItem& item = items[i];
        if (item.separator || item.disabled) continue;
        if (item.title.resolved() == titleOrIdentifier ||
            (!item.identifier.isEmpty() && item.identifier == titleOrIdentifier))
            return int(i);
    }
    return -1;
}

} // namespace Vistra
