#pragma once

// The menus views open (a Menu view's, a context menu): their items and how
// they are drawn. Not needed by pages.

#include "Vistra/Modifiers.h"

#include <QMenu>
#include <functional>
#include <vector>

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

// Makes the menu's actions show items: titles, images, availability, roles
// and identifiers. Actions are changed in place where the items keep their
// shape, so an open menu stays open through a rebuild; a new action calls
// choose with its index when chosen (choose must look the item up then).
void showMenuItems(QMenu* menu, const std::vector<MenuItem>& items, const std::function<void(std::size_t)>& choose);

// The index of the item titled (or identified by) titleOrIdentifier that can
// be chosen; -1 when there is none.
int choosableMenuItem(const std::vector<MenuItem>& items, const QString& titleOrIdentifier);

} // namespace Vistra
