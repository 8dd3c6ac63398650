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
    // Each changes a copy; on a temporary list (List(rows).selection(...))
    // it changes that list in place, so long lists' rows are not copied.
    List selection(Binding<QString> selectedId) const& { return List(*this).selection(std::move(selectedId)); }
    List selection(Binding<QString> selectedId) &&;
    List multipleSelection(Binding<QStringList> selectedIds) const& {
        return List(*this).multipleSelection(std::move(selectedIds));
    }
    List multipleSelection(Binding<QStringList> selectedIds) &&;
    List onDelete(std::function<void(const QStringList& ids)> action) const& {
        return List(*this).onDelete(std::move(action));
    }
    List onDelete(std::function<void(const QStringList& ids)> action) &&;
    List accessoryBar(std::vector<View> buttons) const& { return List(*this).accessoryBar(std::move(buttons)); }
    List accessoryBar(std::vector<View> buttons) &&;
    List primaryAction(std::function<void(const QStringList& selectedIds)> action) const& {
        return List(*this).primaryAction(std::move(action));
    }
    List primaryAction(std::function<void(const QStringList& selectedIds)> action) &&;
    // Locks the selection alone: it shows, but neither the pointer, the keys,
    // assistive technology nor the inspector change it, and assistive
    // technology and the inspector read the list as unavailable; the
    // controls in its rows, the accessory bar and the primary action still work.
    List selectionLocked(bool on = true) const& { return List(*this).selectionLocked(on); }
    List selectionLocked(bool on = true) &&;
};

} // namespace Vistra
