#pragma once

#include "Vistra/View.h"

#include <QStringList>
#include <vector>

namespace Vistra {

// A list of rows identified by their .id (ForEach gives each row one), with
// single or multiple selection of row ids, the delete command (Delete or
// Backspace deletes the selected rows), and an accessory bar under it
// (add and remove buttons). Rows may carry context menus.
class List : public View {
public:
    explicit List(std::vector<View> rows);
    List selection(Binding<QString> selectedId) const;
    List multipleSelection(Binding<QStringList> selectedIds) const;
    List onDelete(std::function<void(const QStringList& ids)> action) const;
    List accessoryBar(std::vector<View> buttons) const;
};

} // namespace Vistra
