#pragma once

// The menus views open (a Menu view's, a context menu): their items and how
// they are drawn. Not needed by pages.

#include "Vistra/Modifiers.h"

#include <QMenu>
#include <functional>
#include <vector>

class QAbstractButton;
class QStyleOptionMenuItem;

namespace Vistra {

// A menu that draws its destructive items in the critical colour, and an
// item too wide for the screen elided (its whole title in its tooltip and
// its accessible name), never growing wider than maximumTextWidth allows.
class ItemMenu final : public QMenu {
public:
    using QMenu::QMenu;
    QSize sizeHint() const override;

protected:
    void initStyleOption(QStyleOptionMenuItem* option, const QAction* action) const override;
};

// The button opens menu, the same way wherever it is made (a Menu view, a
// pop-down of a classic window or of a hosted widget): a click opens it under
// the button (its trailing edges aligned under a right-to-left layout) with
// popup(), never in a nested event loop; Space, Return, Enter and Down open it
// with its first item current, so the arrows and Return work at once and a
// screen reader reads that item as focused; a disabled button closes it.
// Assistive technology reads the button as a menu button whose open menu is
// its child (exposeMenuButton). A button never gets the menu through
// QPushButton::setMenu or QToolButton::setMenu. Returns the function that
// opens the menu (true: with its first item current).
std::function<void(bool firstItemCurrent)> opensMenu(QAbstractButton* button, QMenu* menu);

// Makes the menu's actions show items: titles, images, availability, roles
// and identifiers. Actions are changed in place where the items keep their
// shape, so an open menu stays open through a rebuild; a new action calls
// choose with its index when chosen (choose must look the item up then).
void showMenuItems(QMenu* menu, const std::vector<MenuItem>& items, const std::function<void(std::size_t)>& choose);

// The index of the item titled (or identified by) titleOrIdentifier that can
// be chosen; -1 when there is none.
int choosableMenuItem(const std::vector<MenuItem>& items, const QString& titleOrIdentifier);

} // namespace Vistra
