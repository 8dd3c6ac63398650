#pragma once

#include "Vistra/View.h"

#include <QStringList>
#include <vector>

namespace Vistra {

// A list of rows identified by their .id (ForEach gives each row one), with
// single or multiple selection of row ids, the delete command (Delete or
// Backspace deletes the selected rows), and an accessory bar under it
// (add and remove buttons). Rows may carry context menus. A primary action
// runs on a double click on a row and on Return or Enter in the list (then
// the list keeps the key, so it presses no default button); it gets the
// selected ids, empty when none is selected. Pressing the list through the
// inspector runs it too.
class List : public View {
public:
    explicit List(std::vector<View> rows);
    List selection(Binding<QString> selectedId) const;
    List multipleSelection(Binding<QStringList> selectedIds) const;
    List onDelete(std::function<void(const QStringList& ids)> action) const;
    List accessoryBar(std::vector<View> buttons) const;
    List primaryAction(std::function<void(const QStringList& selectedIds)> action) const;
    // Locks the selection alone: it shows, but neither the pointer, the keys,
    // assistive technology nor the inspector change it, and assistive
    // technology and the inspector read the list as unavailable; the
    // controls in its rows, the accessory bar and the primary action still work.
    List selectionLocked(bool on = true) const;
};

} // namespace Vistra
