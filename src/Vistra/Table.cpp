/*
 * Shows rows of views in a QTableWidget, with section titles as spanning rows. The constructors
 * flatten sections and rows into lines, and their cells into one list of child slots that ends
 * with the accessory bar. New cell widgets wait in a hidden parking widget until childrenUpdated
 * has matched the table's rows to the lines and moves them into holders. Lines far down are made
 * only as they come into view. Selection runs both ways by row id: showSelection applies the
 * binding, and selectionChanged reports what the user picked.
 */
#include "Vistra/Table.h"

#include "Vistra/ItemViewAccessibility.h"
#include "Vistra/ItemViewSupport.h"

#include <QBoxLayout>
#include <QHeaderView>
#include <QTableWidget>

namespace Vistra {

namespace {

// Qt's table view numbers a changed cell row by column for assistive
// technology, counting the columns a section title covers; the cells are
// told by the numbering of the table's interface instead.
class SectionedTableWidget final : public QTableWidget {
protected:
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override {
        announceItem(this, current, QAccessible::Focus);
        QAbstractItemView::currentChanged(current, previous);
    }
    void selectionChanged(const QItemSelection& selected, const QItemSelection& deselected) override {
        // A selected row arrives as one index per cell, and only the first is announced. value(0)
        // gives an invalid index when the list is empty, where indexing would go out of bounds.
        announceItem(this, selected.indexes().value(0), QAccessible::SelectionAdd);
        announceItem(this, deselected.indexes().value(0), QAccessible::SelectionRemove);
        QAbstractItemView::selectionChanged(selected, deselected);
    }
};

// A line of the table: a section title or a row of cells.
struct Line {
    bool isTitle = false;
    LocalizedString title;
    QString id;
    std::size_t firstSlot = 0;   // a row's first cell
};

// Kept on the node, so it outlasts the elements that are compared and swapped on updates.
// shownLines describes the rows now in the table and must be cleared or refreshed whenever those
// rows change, since childrenUpdated trusts it to decide on a rebuild.
struct TableState : NodeState {
    QTableWidget* table = nullptr;
    QBoxLayout* outer = nullptr;
    QWidget* parking = nullptr;   // holds cells between being made and being placed
    QStringList shownLines;       // the key of each line the table shows
    std::size_t madeLines = kViewRowsMadeAtFirst;   // cells of lines below this are made
};

class TableElement : public ElementBase<TableElement> {
public:
    std::vector<TableColumn> columns;
    std::vector<Line> lines;
    std::vector<View> slots;   // the cells row by row, then the accessory bar
    std::vector<std::size_t> lineOfSlot;   // the line each cell is on
    RowSelection selection;
    bool headersHidden = false;
    bool alternating = false;
    bool bordered = false;

    // Both constructors append this slot last, so slots is never empty here.
    std::size_t barSlot() const { return slots.size() - 1; }

    const char* typeName() const override { return "Table"; }
    QWidget* create(RenderNode& node) const override {
        auto& s = node.stateAs<TableState>();
        s.table = new SectionedTableWidget;
        s.table->verticalHeader()->hide();
        s.table->setEditTriggers(QAbstractItemView::NoEditTriggers);
        s.table->setSelectionBehavior(QAbstractItemView::SelectRows);
        s.table->setShowGrid(false);
        s.table->setWordWrap(false);
        s.table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        // Tab and Shift+Tab go on to the next and previous controls; the
        // arrows move between the cells.
        s.table->setTabKeyNavigation(false);
        s.outer = makeItemViewFrame(node, s.table);
        // The parking widget is a child of the frame, not of the table, so emptying the table
        // cannot destroy the cells parked in it.
        s.parking = new QWidget(s.outer->parentWidget());
        s.parking->hide();
        RenderNode* n = &node;
        // The table is the connection's context object, so the captured node pointer is no longer
        // used once the table is gone.
        QObject::connect(s.table, &QTableWidget::itemSelectionChanged, s.table, [n] { selectionChanged(*n); });
        watchShownRows(s.table, [n](int lastShown, bool scrolled) { linesShown(*n, lastShown, scrolled); });
        return s.outer->parentWidget();
    }
    void update(RenderNode& node, const Element* previous) const override {
        auto& s = node.stateAs<TableState>();
        auto* prev = static_cast<const TableElement*>(previous);
        // Widths come before titles because a header item can only be set on a column that exists.
        // Titles are checked on each update, as they are compared by their resolved text.
        if (!prev || prev->columns != columns) applyColumnWidths(node, s);
        applyColumnTitles(node, s);
        QTableWidget* t = s.table;
        if (t->selectionMode() != selection.mode()) t->setSelectionMode(selection.mode());
        if (t->horizontalHeader()->isHidden() != headersHidden) {
            t->horizontalHeader()->setHidden(headersHidden);
            node.touch(t);
        }
        if (t->alternatingRowColors() != alternating) {
            t->setAlternatingRowColors(alternating);
            node.touch(t);
        }
        const auto frame = bordered ? QFrame::StyledPanel : QFrame::NoFrame;
        if (t->frameShape() != frame) {
            t->setFrameShape(frame);
            node.touch(t);
        }
    }
    // The bar's slot lies past the end of lineOfSlot, so it is never deferred however few lines
    // are made.
    bool isChildDeferred(RenderNode& node, std::size_t slot) const override {
        return slot < lineOfSlot.size() && lineOfSlot[slot] >= node.stateAs<TableState>().madeLines;
    }
    void childrenUpdated(RenderNode& node) const override {
        auto& s = node.stateAs<TableState>();
        // A rebuild happens only when the sequence of lines differs. Otherwise the rows, holders
        // and scroll position stay, and the loop below just refreshes titles and places cells that
        // have newly arrived.
        if (lineKeys() != s.shownLines) rebuildLines(node, s);
        for (std::size_t i = 0; i < lines.size(); ++i) {
            const Line& line = lines[i];
            const int row = int(i);
            if (line.isTitle) {
                QTableWidgetItem* item = s.table->item(row, 0);
                const QString text = line.title.resolved();
                if (item->text() != text) {
                    item->setText(text);
                    item->setData(Qt::AccessibleTextRole, text);
                    node.touch(s.table);
                }
                continue;
            }
            bool placed = false;
            // placeCell stands before the || so that it runs for each column; the other way round,
            // the first moved cell would keep the rest of the row from being placed.
            for (std::size_t c = 0; c < columns.size(); ++c)
                placed = placeCell(node, s, row, int(c), *node.children[line.firstSlot + c]) || placed;
            if (placed) s.table->resizeRowToContents(row);
        }
        // Comes last, since the ids are looked up in rows that a rebuild may just have replaced.
        showSelection(node, s);
    }
    const std::vector<View>& children() const override { return slots; }
    void placeChild(RenderNode& node, std::size_t slot, QWidget* child) const override {
        auto& s = node.stateAs<TableState>();
        if (slot == barSlot())
            s.outer->addWidget(child);
        else
            child->setParent(s.parking);   // childrenUpdated puts it in its cell
    }
    void removeChild(RenderNode& node, std::size_t, QWidget* child) const override {
        // Slots shift when rows come and go: look where the widget is.
        auto& s = node.stateAs<TableState>();
        // Anything not found in the frame's layout is a cell. Its holder stays in the table, and
        // placeCell reuses it for the next widget there.
        if (!removeFromFrame(s.outer, child)) child->setParent(s.parking);
    }
    QVariant value(const RenderNode& node) const override { return node.shownValue; }
    bool input(RenderNode& node, const QVariant& v) const override { return selection.input(node, v); }

private:
    // Titles are keyed by their order and not their text, so a retitled section is updated in
    // place. The prefixes keep the two kinds apart: a row with the id "#0" becomes "=#0" and
    // cannot match the first title.
    QStringList lineKeys() const {
        QStringList keys;
        int section = 0;
        for (const Line& line : lines)
            keys << (line.isTitle ? QStringLiteral("#%1").arg(section++) : QLatin1Char('=') + line.id);
        return keys;
    }

    void applyColumnWidths(RenderNode& node, TableState& s) const {
        if (s.table->columnCount() != int(columns.size())) {
            // Must run before the column count changes: dropped columns would take their holders,
            // and the cells inside, with them. It also empties shownLines, so childrenUpdated
            // rebuilds the rows for the new count.
            clearLines(s);
            s.table->setColumnCount(int(columns.size()));
        }
        QHeaderView* header = s.table->horizontalHeader();
        for (std::size_t c = 0; c < columns.size(); ++c) {
            const int width = columns[c].width;
            // A width of 0 or more is fixed; negative ones share the rest equally. Widths of 80,
            // -1 and -1 in a 300-pixel viewport come out as 80, 110 and 110.
            header->setSectionResizeMode(int(c), width >= 0 ? QHeaderView::Fixed : QHeaderView::Stretch);
            if (width >= 0) s.table->setColumnWidth(int(c), width);
        }
        node.touch(s.table);
    }

    // Drawn unless hidden, and always the columns' names for assistive technology.
    void applyColumnTitles(RenderNode& node, TableState& s) const {
        for (std::size_t c = 0; c < columns.size(); ++c) {
            const QString title = columns[c].title.resolved();
            QTableWidgetItem* item = s.table->horizontalHeaderItem(int(c));
            if (item && item->text() == title) continue;
            if (!item) {
                item = new QTableWidgetItem;
                s.table->setHorizontalHeaderItem(int(c), item);
            }
            item->setText(title);
            node.touch(s.table);
        }
    }

    // Takes every cell out of the table, then empties it.
    static void clearLines(TableState& s) {
        // Emptying the table drops its selection; with signals blocked, that does not reach
        // selectionChanged as if the user had deselected the rows.
        QSignalBlocker block(s.table);
        for (int r = 0; r < s.table->rowCount(); ++r)
            for (int c = 0; c < s.table->columnCount(); ++c) {
                QWidget* holder = s.table->cellWidget(r, c);
                if (!holder) continue;
                // removeCellWidget deletes the holder along with its children, so the cells, which
                // belong to the nodes, are moved out first.
                for (auto* cell : holder->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
                    cell->setParent(s.parking);
                s.table->removeCellWidget(r, c);
            }
        s.table->clearSpans();
        s.table->setRowCount(0);
        s.shownLines.clear();
    }

    // Creates the rows with their items only. Cell widgets stay parked, and title texts stay
    // empty, until childrenUpdated goes through the lines right after.
    void rebuildLines(RenderNode& node, TableState& s) const {
        clearLines(s);
        QSignalBlocker block(s.table);
        const int columnCount = int(columns.size());
        s.table->setRowCount(int(lines.size()));
        for (std::size_t i = 0; i < lines.size(); ++i) {
            const Line& line = lines[i];
            const int row = int(i);
            if (line.isTitle) {
                auto* item = new QTableWidgetItem;
                // Without the selectable flag a title cannot be picked, and it gets no id, which
                // is how idOfRow and showSelection tell it from a row.
                item->setFlags(Qt::ItemIsEnabled);
                QFont bold = item->font();
                bold.setBold(true);
                item->setFont(bold);
                s.table->setItem(row, 0, item);
                if (columnCount > 1) s.table->setSpan(row, 0, 1, columnCount);
                continue;
            }
            for (int c = 0; c < columnCount; ++c) {
                auto* item = new QTableWidgetItem;
                item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
                item->setData(kIdRole, line.id);
                s.table->setItem(row, c, item);
            }
        }
        s.shownLines = lineKeys();
        node.touch(s.table);
    }

    // Puts a cell's widget in its holder; returns whether it moved.
    static bool placeCell(RenderNode& node, TableState& s, int row, int column, RenderNode& cell) {
        QTableWidgetItem* item = s.table->item(row, column);
        const QString text = cell.isPresent() ? itemNameOf(cell) : QString();
        if (item->data(Qt::AccessibleTextRole).toString() != text) item->setData(Qt::AccessibleTextRole, text);
        if (!cell.isPresent()) return false;
        QWidget* holder = s.table->cellWidget(row, column);
        if (!holder) {
            holder = makeHolder(QBoxLayout::LeftToRight, QMargins(4, 1, 4, 1));
            s.table->setCellWidget(row, column, holder);
        }
        // Already in place: returning false spares the caller a needless row resize.
        if (cell.widget->parentWidget() == holder) return false;
        holder->layout()->addWidget(cell.widget);
        // Changing a widget's parent hides it in Qt, so its visibility is set again, respecting
        // the cell's own hidden modifier.
        cell.widget->setVisible(!cell.mods().hidden);
        node.touch(cell.widget);
        return true;
    }

    // Reads column 0, where titles have an item without an id; they yield an empty string.
    static QString idOfRow(const TableState& s, int row) {
        const QTableWidgetItem* item = s.table->item(row, 0);
        return item ? item->data(kIdRole).toString() : QString();
    }

    // The selected row ids, top to bottom.
    static QStringList shownSelection(const TableState& s) {
        QList<int> rows;
        for (const QModelIndex& index : s.table->selectionModel()->selectedRows()) rows << index.row();
        // The selection model lists rows by selection range, not by position. Sorting makes the
        // result comparable with the list showSelection builds from top to bottom.
        std::sort(rows.begin(), rows.end());
        QStringList ids;
        for (int row : rows) ids << idOfRow(s, row);
        return ids;
    }

    // Wanted ids that the table lacks are left out of the comparison but kept in shownValue. With
    // rows a and b and a wanted list of b and z, only b is compared and selected. A row with an
    // empty id is passed over like a title.
    void showSelection(RenderNode& node, TableState& s) const {
        const QStringList wanted = selection.selectedIds();
        QStringList shown;   // the wanted rows the table has, top to bottom
        QItemSelection rows;
        QAbstractItemModel* model = s.table->model();
        for (int row = 0; row < s.table->rowCount(); ++row) {
            const QString id = idOfRow(s, row);
            if (id.isEmpty() || !wanted.contains(id)) continue;
            shown << id;
            // The range covers the full width because selectedRows() counts a row only if its
            // cells are selected in each column.
            rows.select(model->index(row, 0), model->index(row, model->columnCount() - 1));
        }
        if (shownSelection(s) != shown) {
            // Blocked so that applying the binding's value is not reported back as the user's
            // choice.
            QSignalBlocker block(s.table);
            s.table->selectionModel()->select(rows, QItemSelectionModel::ClearAndSelect);
            node.touch(s.table);
        }
        node.shownValue = selection.valueOf(wanted);
    }

    static void selectionChanged(RenderNode& node) {
        node.elementAs<TableElement>().selection.userSelected(node, shownSelection(node.stateAs<TableState>()));
    }

    static void linesShown(RenderNode& node, int lastShown, bool scrolled) {
        auto& s = node.stateAs<TableState>();
        // A negative row must become 0 before the cast, or it would turn into a huge unsigned
        // number and ask for far too many lines.
        const std::size_t wanted = rowsToMake(s.madeLines, std::size_t(std::max(lastShown, 0)), scrolled);
        if (wanted <= s.madeLines) return;
        // The limit only grows, so lines once made stay made. It is raised before node.changed(),
        // so that isChildDeferred already answers by the new limit.
        s.madeLines = wanted;
        node.changed();
    }
};

// Reads e.columns, so the columns must be set first. The line is pushed before its cells, which
// makes e.lines.size() - 1 their line and the current slot count its firstSlot.
void addRows(TableElement& e, const std::vector<TableRow>& rows) {
    for (const auto& row : rows) {
        e.lines.push_back(Line{false, {}, row.id, e.slots.size()});
        for (std::size_t c = 0; c < e.columns.size(); ++c) {
            e.lineOfSlot.push_back(e.lines.size() - 1);
            // Short rows are filled up with empty views and surplus cells are ignored, so
            // firstSlot + column holds for any row. The separator in the id keeps row "a" column
            // 11 distinct from row "a1" column 1, which would both read "a11".
            const View cell = c < row.cells.size() ? row.cells[c] : View();
            // Cells keep their widgets by row and column.
            e.slots.push_back(cell.id(row.id + QChar(0x1f) + QString::number(c)));
        }
    }
}

} // namespace

Table::Table(std::vector<TableColumn> columns, std::vector<TableRow> rows) : View(std::make_shared<TableElement>()) {
    auto& e = editElement<TableElement>();
    e.columns = std::move(columns);
    addRows(e, rows);
    // An empty view holds the bar's place until accessoryBar replaces it.
    e.slots.push_back(View());
}

Table::Table(std::vector<TableColumn> columns, std::vector<TableSection> sections)
    : View(std::make_shared<TableElement>()) {
    auto& e = editElement<TableElement>();
    e.columns = std::move(columns);
    for (const auto& section : sections) {
        // A section without a title adds no line of its own, so its rows follow directly on those
        // before.
        if (!section.title.isEmpty()) e.lines.push_back(Line{true, section.title, {}, 0});
        addRows(e, section.rows);
    }
    e.slots.push_back(View());
}

Table Table::selection(Binding<QString> selectedId) const {
    Table t = *this;
    t.editElement<TableElement>().selection.single = std::move(selectedId);
    return t;
}

Table Table::multipleSelection(Binding<QStringList> selectedIds) const {
    Table t = *this;
    t.editElement<TableElement>().selection.multiple = std::move(selectedIds);
    return t;
}

Table Table::headersHidden(bool hidden) const {
    Table t = *this;
    t.editElement<TableElement>().headersHidden = hidden;
    return t;
}

Table Table::alternatingRows(bool on) const {
    Table t = *this;
    t.editElement<TableElement>().alternating = on;
    return t;
}

Table Table::bordered(bool on) const {
    Table t = *this;
    t.editElement<TableElement>().bordered = on;
    return t;
}

Table Table::accessoryBar(std::vector<View> buttons) const {
    Table t = *this;
    // Replaces the last slot instead of appending, so a second call swaps the bar and the cell
    // slots keep their numbers.
    t.editElement<TableElement>().slots.back() = accessoryBarView(std::move(buttons));
    return t;
}

} // namespace Vistra
