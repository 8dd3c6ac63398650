/*
 * Shows a tool button that opens a menu of items, and keeps both across rebuilds. The button
 * creates its menu and hands it to opensMenu; update then writes the element's title, image, style
 * and items into them. A choice from the menu or from input goes through the item's QAction to
 * choose, which reads the node's current element and runs the item's action. The modifiers at the
 * end each return a changed copy, so calls can be chained.
 */
#include "Vistra/Menu.h"

#include "Vistra/MenuSupport.h"
#include "Vistra/WidgetSupport.h"

#include <QAction>
#include <QPointer>
#include <QStyleOptionToolButton>
#include <QToolButton>

namespace Vistra {

namespace {

// The button of a menu view: opensMenu opens its menu.
class MenuButton final : public QToolButton {
public:
    // The menu is a child of the button and goes with it. It is not given to QToolButton::setMenu:
    // opensMenu does the opening, so the arrow has to be asked for in initStyleOption.
    MenuButton() : _menu(new ItemMenu(this)) {
        setFocusPolicy(Qt::StrongFocus);
        opensMenu(this, _menu);
    }

    ItemMenu* itemMenu() const { return _menu; }
    void setIndicatorShown(bool shown) {
        if (_indicator == shown) return;
        _indicator = shown;
        // The arrow can change the button's size hint, so the layout is told besides the repaint.
        updateGeometry();
        update();
    }

protected:
    void initStyleOption(QStyleOptionToolButton* option) const override {
        QToolButton::initStyleOption(option);
        if (_indicator) option->features |= QStyleOptionToolButton::HasMenu;
    }

private:
    ItemMenu* _menu;
    bool _indicator = true;
};

class MenuElement : public ElementBase<MenuElement> {
public:
    LocalizedString title;
    std::vector<MenuItem> items;
    QIcon image;
    int imageSize = 16;
    bool titleHidden = false;
    bool indicatorHidden = false;

    const char* typeName() const override { return "Menu"; }
    QWidget* create(RenderNode&) const override { return new MenuButton; }
    void update(RenderNode& node, const Element* previous) const override {
        auto* button = static_cast<MenuButton*>(node.widget.data());
        auto* prev = static_cast<const MenuElement*>(previous);
        // A single ampersand would be taken as a mnemonic mark: "Cut & Paste" is set as "Cut &&
        // Paste".
        const QString text = titleHidden ? QString() : title.resolved().replace(u'&', QStringLiteral("&&"));
        if (button->text() != text) {
            button->setText(text);
            node.touch(button);
        }
        // QIcon has no equality operator, so cache keys are compared. On the first update there is
        // no previous element and the icon is set regardless.
        if (!prev || prev->image.cacheKey() != image.cacheKey() || prev->imageSize != imageSize) {
            button->setIcon(image);
            button->setIconSize(QSize(imageSize, imageSize));
        }
        const Qt::ToolButtonStyle style = image.isNull() ? Qt::ToolButtonTextOnly
                                          : titleHidden  ? Qt::ToolButtonIconOnly
                                                         : Qt::ToolButtonTextBesideIcon;
        if (button->toolButtonStyle() != style) button->setToolButtonStyle(style);
        const ButtonStyle buttonStyle = node.env->buttonStyle;
        const bool raised = buttonStyle == ButtonStyle::Borderless || buttonStyle == ButtonStyle::Plain ||
                            buttonStyle == ButtonStyle::Link;
        if (button->autoRaise() != raised) button->setAutoRaise(raised);
        button->setIndicatorShown(!indicatorHidden);
        // The open menu is named by its title too, shown or hidden on the button.
        if (button->itemMenu()->accessibleName() != title.resolved()) button->itemMenu()->setAccessibleName(title.resolved());
        // The callback captures the node, not this element. When a rebuild leaves the number of
        // items and the places of separators as they were, showMenuItems keeps the old actions
        // with their first callback, which must then find the newer items through the node.
        RenderNode* n = &node;
        showMenuItems(button->itemMenu(), items, [n](std::size_t i) { choose(*n, i); });
    }
    QString text(const RenderNode&) const override { return title.resolved(); }
    QString toolTip(const RenderNode&) const override { return titleHidden ? title.resolved() : QString(); }
    QStringList options(const RenderNode&) const override {
        QStringList out;
        // Disabled items are listed too, though input can't choose them.
        for (const MenuItem& item : items)
            if (!item.separator) out << item.title.resolved();
        return out;
    }
    // Chooses the item titled (or identified by) value, through its menu action as a choice in the menu would.
    bool input(RenderNode& node, const QVariant& value) const override {
        const int index = choosableMenuItem(items, value.toString());
        if (index < 0) return false;
        // The menu has one action for each item, separators included, so an item's index is also
        // its action's index.
        const QList<QAction*> actions = static_cast<MenuButton*>(node.widget.data())->itemMenu()->actions();
        if (index >= actions.size()) return false;
        actions[index]->trigger();
        return true;
    }
    bool press(RenderNode& node) const override {
        // No pointer release is involved in click(), so the menu opens with its first usable item
        // current, as it does from the keyboard.
        static_cast<MenuButton*>(node.widget.data())->click();
        return true;
    }

private:
    static void choose(RenderNode& node, std::size_t index) {
        const auto& e = node.elementAs<MenuElement>();
        // The index comes from the menu action and is checked against the element as it is now,
        // whose items may have changed since.
        if (index >= e.items.size() || e.items[index].disabled || e.items[index].separator) return;
        // The action may rebuild the views and destroy the button, hence the guarded pointer.
        QPointer<MenuButton> button = static_cast<MenuButton*>(node.widget.data());
        button->itemMenu()->hide();   // a choice made without the menu (assistive technology) closes it too
        const QString itemTitle = e.items[index].title.resolved();
        // Title and action are copied before perform: the action can replace the element that e
        // refers to, and with it the function being run.
        const std::function<void()> action = e.items[index].action;
        node.perform(action);
        // A sheet the item opens is named by the item.
        if (button) notePressed(button, itemTitle);
    }
};

} // namespace

Menu::Menu(LocalizedString title, std::vector<MenuItem> items) : View(std::make_shared<MenuElement>()) {
    auto& e = editElement<MenuElement>();
    e.title = std::move(title);
    e.items = std::move(items);
}

Menu Menu::image(const QIcon& icon, int size) const {
    Menu m = *this;
    auto& e = m.editElement<MenuElement>();
    e.image = icon;
    e.imageSize = size;
    return m;
}

Menu Menu::titleHidden(bool hidden) const {
    Menu m = *this;
    m.editElement<MenuElement>().titleHidden = hidden;
    return m;
}

Menu Menu::indicatorHidden(bool hidden) const {
    Menu m = *this;
    m.editElement<MenuElement>().indicatorHidden = hidden;
    return m;
}

} // namespace Vistra
