#pragma once

#include "Vistra/Modifiers.h"
#include "Vistra/View.h"

#include <QIcon>
#include <vector>

namespace Vistra {

// A button that opens a menu of items: a row's "more" button holding its
// delete item, or a pop-down of actions. The label is the title after an
// optional image; with the title hidden only the image shows, and the title
// still names the button (and is its tool tip). Items may carry an image
// and may be destructive (MenuItem).
//
// Assistive technology reads a menu button with a popup, and the open menu
// as a menu of its items. Tab reaches the button; Space, Return, Enter and
// Down open the menu with its first item current, the arrows move, Return
// chooses and Escape closes it; a click opens it too. The menu opens with
// popup(), never a nested event loop, and the button and its menu are kept
// across rebuilds (a rebuild changes the items in place).
//
//   Menu("nameRecognition.more", {MenuItem{"nameRecognition.delete.name", [=] { remove(name); }}.destructive()})
//       .image(BVPSymbolIcons::icon(QStringLiteral("ellipsis.circle")))
//       .titleHidden()
//       .indicatorHidden()
//       .buttonStyle(ButtonStyle::Borderless)
//
// Tests press the row to open it, read its items with Row::options() and
// choose one with Row::chooseMenuItem(title or identifier).
class Menu : public View {
public:
    Menu(LocalizedString title, std::vector<MenuItem> items);
    Menu image(const QIcon& icon, int size = 16) const;
    Menu titleHidden(bool hidden = true) const;
    // No arrow after the label saying that it opens a menu.
    Menu indicatorHidden(bool hidden = true) const;
};

} // namespace Vistra
