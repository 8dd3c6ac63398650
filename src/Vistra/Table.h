#pragma once

#include "Vistra/View.h"

#include <QStringList>
#include <vector>

namespace Vistra {

struct TableColumn {
    LocalizedString title;   // the column's header, also its name for assistive technology
    int width = -1;          // points; -1: the columns share what is left
    bool operator==(const TableColumn&) const = default;
};

// One row of a table: its identity and one view per column.
struct TableRow {
    QString id;
    std::vector<View> cells;
};

// Rows under a title that spans the columns (an empty title: rows only).
struct TableSection {
    LocalizedString title;
    std::vector<TableRow> rows;
};

// A table of rows with one view per column, optionally grouped in titled
// sections. Rows keep their widgets by id across rebuilds; the selection is
// of row ids, as a list's is, and section titles are never selected. An
// accessory bar (add and remove buttons) may sit under it.
class Table : public View {
public:
    Table(std::vector<TableColumn> columns, std::vector<TableRow> rows);
    Table(std::vector<TableColumn> columns, std::vector<TableSection> sections);
    Table selection(Binding<QString> selectedId) const;   // empty: none selected
    Table multipleSelection(Binding<QStringList> selectedIds) const;
    Table headersHidden(bool hidden = true) const;   // column titles not drawn
    Table alternatingRows(bool on = true) const;     // alternating row backgrounds
    Table bordered(bool on = true) const;            // a frame around the table
    Table accessoryBar(std::vector<View> buttons) const;
};

} // namespace Vistra
