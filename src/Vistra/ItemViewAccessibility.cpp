#include "Vistra/DynamicProperty.h"
#include "Vistra/ItemViewAccessibility.h"

#include "Vistra/Lock.h"
#include "Vistra/LockedControl.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QComboBox>
#include <QHash>
#include <QHeaderView>
#include <QListView>
#include <QPersistentModelIndex>
#include <QPointer>
#include <QTableView>
#include <QWindow>

#include <algorithm>
#include <utility>

namespace Vistra {

namespace {

constexpr char kItemViewProperty[] = "vistraItemView";
constexpr char kItemHolderProperty[] = "vistraItemHolder";
constexpr char kChoiceListProperty[] = "vistraChoiceListOf";

// The pop-up button whose list view is the list of choices (null: the view
// is a list or table of its own).
QComboBox* choiceOwnerOf(const QAbstractItemView* view) {
    return view ? qobject_cast<QComboBox*>(dynamicProperty(view, kChoiceListProperty).value<QObject*>()) : nullptr;
}
// Whether the entry at index can be chosen (not a separator or a section title).
bool isChoosable(const QModelIndex& index) {
    const Qt::ItemFlags flags = index.flags();
    return (flags & Qt::ItemIsEnabled) && (flags & Qt::ItemIsSelectable);
}

// A separator between entries of a pop-up's list: it shows a line and has
// nothing to read, so it is read as a separator, never as an unnamed entry.
bool isSeparatorEntry(const QAbstractItemView* view, const QModelIndex& index) {
    return choiceOwnerOf(view) && index.data(Qt::AccessibleDescriptionRole).toString() == QLatin1String("separator");
}

bool isItemTable(const QAbstractItemView* view) { return qobject_cast<const QTableView*>(view) != nullptr; }

// Header cells come first, one line of them, while the table shows its header.
int itemHeaderCount(const QAbstractItemView* view) {
    const auto* table = qobject_cast<const QTableView*>(view);
    return table && !table->horizontalHeader()->isHidden() ? view->model()->columnCount(view->rootIndex()) : 0;
}
int columnCountOf(const QAbstractItemView* view) { return view->model()->columnCount(view->rootIndex()); }
int rowCountOf(const QAbstractItemView* view) { return view->model()->rowCount(view->rootIndex()); }

// The columns of a row where a cell starts: a cell spanning columns (a
// section title) is one cell, the columns it covers are none.
QList<int> cellColumnsOf(const QAbstractItemView* view, int row) {
    const auto* table = qobject_cast<const QTableView*>(view);
    if (!table) return {0};
    QList<int> starts;
    const int columns = columnCountOf(view);
    for (int c = 0; c < columns; c += std::max(1, table->columnSpan(row, c))) starts << c;
    return starts;
}
// The column where the cell covering (row, column) starts.
int cellStartOf(const QAbstractItemView* view, int row, int column) {
    int start = 0;
    for (int c : cellColumnsOf(view, row))
        if (c <= column) start = c;
    return start;
}

// The one check box or switch of a row (radio buttons choose, they are not
// a row's checked state); null when there is none or several.
QAbstractButton* checkBoxIn(const QWidget* holder) {
    QAbstractButton* found = nullptr;
    if (!holder) return nullptr;
    for (QAbstractButton* b : holder->findChildren<QAbstractButton*>()) {
        if (!b->isCheckable() || b->autoExclusive() || !b->isVisibleTo(holder)) continue;
        if (found) return nullptr;
        found = b;
    }
    return found;
}

// The one action button of a row; null when there is none or several.
QAbstractButton* actionButtonIn(const QWidget* holder) {
    QAbstractButton* found = nullptr;
    if (!holder) return nullptr;
    for (QAbstractButton* b : holder->findChildren<QAbstractButton*>()) {
        if (b->isCheckable() || !b->isVisibleTo(holder)) continue;
        if (found) return nullptr;
        found = b;
    }
    return found;
}

bool isUnavailableInRow(const QWidget* w) {
    for (const QWidget* p = w; p; p = p->parentWidget())
        if (isLockedControl(p)) return true;
    return w && !w->isEnabled();
}

// A list that refuses changes: its view locked or inside a locked view, or
// its selection locked. Each of its rows reads as unavailable.
bool isLockedList(const QAbstractItemView* view) {
    return isUnavailableInRow(view) || isWithinLockedWidget(view) || isSelectionLocked(view);
}

// Why a locked list refuses changes: what the locked view around it says,
// else what the list itself says (empty when it is not locked).
QString lockReasonOfList(const QAbstractItemView* view) {
    if (!isLockedList(view)) return {};
    for (const QWidget* p = view->parentWidget(); p; p = p->parentWidget())
        if (isLockedControl(p) && !p->accessibleDescription().isEmpty()) return p->accessibleDescription();
    return view->accessibleDescription();
}

// Runs an action of a control inside a row as assistive technology would on
// the control itself (so a locked control refuses it).
void doControlAction(QWidget* control, const QString& action) {
    QAccessibleInterface* iface = control ? QAccessible::queryAccessibleInterface(control) : nullptr;
    QAccessibleActionInterface* actions = iface ? iface->actionInterface() : nullptr;
    if (actions && actions->actionNames().contains(action)) actions->doAction(action);
}

QAccessibleInterface* itemViewIface(const QAbstractItemView* view) {
    return view ? QAccessible::queryAccessibleInterface(const_cast<QAbstractItemView*>(view)) : nullptr;
}

// A column header of a table.
class AccessibleItemHeader final : public QAccessibleInterface {
public:
    AccessibleItemHeader(QAbstractItemView* view, int column) : _view(view), _column(column) {}
    bool isValid() const override { return _view && _column < columnCountOf(_view); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return parent() ? parent()->window() : nullptr; }
    QAccessibleInterface* parent() const override { return itemViewIface(_view); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QString text(QAccessible::Text t) const override {
        if (t != QAccessible::Name || !_view) return {};
        return _view->model()->headerData(_column, Qt::Horizontal, Qt::DisplayRole).toString();
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override {
        auto* table = qobject_cast<QTableView*>(_view.data());
        if (!table) return {};
        QHeaderView* header = table->horizontalHeader();
        const QRect r(header->sectionViewportPosition(_column), 0, header->sectionSize(_column), header->height());
        return QRect(header->viewport()->mapToGlobal(r.topLeft()), r.size());
    }
    QAccessible::Role role() const override { return QAccessible::ColumnHeader; }
    QAccessible::State state() const override {
        QAccessible::State s;
        if (!isValid()) s.invalid = true;
        return s;
    }

private:
    QPointer<QAbstractItemView> _view;
    int _column;
};

// One cell of a list or table: named by its row's text, read with the
// checked state of the check box it holds, its toggle and press actions
// those of the control it holds; its child is the holder of its widgets.
class AccessibleItemCell final : public QAccessibleInterface,
                                 public QAccessibleTableCellInterface,
                                 public QAccessibleActionInterface {
public:
    AccessibleItemCell(QAbstractItemView* view, const QModelIndex& index) : _view(view), _index(index) {}

    bool isValid() const override { return _view && _index.isValid(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return parent() ? parent()->window() : nullptr; }
    QAccessibleInterface* parent() const override { return itemViewIface(_view); }
    QAccessibleInterface* child(int index) const override {
        QWidget* h = holder();
        return index == 0 && h ? QAccessible::queryAccessibleInterface(h) : nullptr;
    }
    int childCount() const override { return holder() ? 1 : 0; }
    int indexOfChild(const QAccessibleInterface* child) const override {
        QWidget* h = holder();
        return h && child && child->object() == h ? 0 : -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override {
        QAccessibleInterface* inside = child(0);
        return inside && inside->rect().contains(x, y) ? inside : nullptr;
    }
    QAccessibleInterface* focusChild() const override {
        QWidget* h = holder();
        QWidget* focus = QApplication::focusWidget();
        return h && focus && h->isAncestorOf(focus) ? QAccessible::queryAccessibleInterface(focus) : nullptr;
    }

    QString text(QAccessible::Text t) const override {
        if (!isValid()) return {};
        switch (t) {
        case QAccessible::Name: {
            const QString text = _index.data(Qt::AccessibleTextRole).toString();
            return text.isEmpty() ? _index.data(Qt::DisplayRole).toString() : text;
        }
        case QAccessible::Description: {
            QString text = _index.data(Qt::AccessibleDescriptionRole).toString();
            if (text.isEmpty())
                if (QWidget* control = mainControl()) text = control->accessibleDescription();
            // A row of a locked list reads unavailable; why, the list says once.
            return withoutReasonOfListAround(_view->viewport(), text);
        }
        default: return {};
        }
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override {
        if (!isValid()) return {};
        const QRect r = _view->visualRect(_index);
        return QRect(_view->viewport()->mapToGlobal(r.topLeft()), r.size());
    }
    QAccessible::Role role() const override {
        if (isValid() && isSeparatorEntry(_view, _index)) return QAccessible::Separator;
        return isItemTable(_view) ? QAccessible::Cell : QAccessible::ListItem;
    }
    QAccessible::State state() const override {
        QAccessible::State s;
        if (!isValid()) {
            s.invalid = true;
            return s;
        }
        const QRect shown(_view->viewport()->mapToGlobal(QPoint(0, 0)), _view->viewport()->size());
        s.invisible = !_view->isVisible() || !shown.intersects(rect());
        const Qt::ItemFlags flags = _index.flags();
        if (QComboBox* owner = choiceOwnerOf(_view)) {
            // An entry of a pop-up's list: the chosen one is selected,
            // whether the list has been shown or not.
            s.selectable = isChoosable(_index);
            s.selected = s.selectable && owner->currentIndex() == _index.row();
            s.focusable = s.selectable;
            s.focused = _view->isVisible() && _view->currentIndex() == _index;
            s.disabled = !(flags & Qt::ItemIsEnabled) || !owner->isEnabled() || isLockedControl(owner);
            return s;
        }
        if (flags & Qt::ItemIsSelectable && _view->selectionMode() != QAbstractItemView::NoSelection) {
            s.selectable = true;
            // A row selected whole reads selected in each of its cells.
            s.selected = _view->selectionBehavior() == QAbstractItemView::SelectRows
                             ? _view->selectionModel()->rowIntersectsSelection(_index.row(), _index.parent())
                             : _view->selectionModel()->isSelected(_index);
            s.multiSelectable = _view->selectionMode() == QAbstractItemView::MultiSelection;
            s.extSelectable = _view->selectionMode() == QAbstractItemView::ExtendedSelection;
        }
        s.focusable = true;
        QWidget* h = holder();
        QWidget* focus = QApplication::focusWidget();
        s.focused = (h && focus && h->isAncestorOf(focus)) ||
                    (_view->hasFocus() && _view->selectionModel()->currentIndex() == _index);
        if (QAbstractButton* box = checkBoxIn(h)) {
            s.checkable = true;
            s.checked = box->isChecked();
        }
        s.disabled = !(flags & Qt::ItemIsEnabled) || isLockedList(_view);
        if (QWidget* control = mainControl(); control && isUnavailableInRow(control)) s.disabled = true;
        return s;
    }
    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TableCellInterface) return static_cast<QAccessibleTableCellInterface*>(this);
        if (type == QAccessible::ActionInterface) return static_cast<QAccessibleActionInterface*>(this);
        return nullptr;
    }

    // The cell.
    bool isSelected() const override { return isValid() && state().selected; }
    QList<QAccessibleInterface*> columnHeaderCells() const override {
        QAccessibleInterface* view = itemViewIface(_view);
        if (!isValid() || !view || itemHeaderCount(_view) == 0) return {};
        return {view->child(_index.column())};
    }
    QList<QAccessibleInterface*> rowHeaderCells() const override { return {}; }
    int columnIndex() const override { return _index.column(); }
    int rowIndex() const override { return _index.row(); }
    int columnExtent() const override {
        auto* table = qobject_cast<QTableView*>(_view.data());
        return table && isValid() ? std::max(1, table->columnSpan(_index.row(), _index.column())) : 1;
    }
    int rowExtent() const override {
        auto* table = qobject_cast<QTableView*>(_view.data());
        return table && isValid() ? std::max(1, table->rowSpan(_index.row(), _index.column())) : 1;
    }
    QAccessibleInterface* table() const override { return itemViewIface(_view); }

    // The actions: those of the control the cell holds.
    QStringList actionNames() const override {
        QStringList names;
        if (!isValid()) return names;
        if (choiceOwnerOf(_view)) {
            // Pressing or toggling an entry chooses it, as a click does.
            if (!state().disabled && isChoosable(_index)) names << pressAction() << toggleAction();
            return names;
        }
        QWidget* h = holder();
        // A row's check box toggles; pressing the row does what a click on
        // it does (chooses it), never the box's toggle.
        if (checkBoxIn(h)) names << toggleAction();
        if ((checkBoxIn(h) && isClickChoosable()) || actionButtonIn(h)) names << pressAction();
        names << setFocusAction();
        return names;
    }
    void doAction(const QString& name) override {
        if (!isValid()) return;
        if (QComboBox* owner = choiceOwnerOf(_view)) {
            if ((name == pressAction() || name == toggleAction()) && !state().disabled && isChoosable(_index)) {
                const int row = _index.row();
                QPointer<QComboBox> kept(owner);
                owner->setCurrentIndex(row);
                if (kept) Q_EMIT kept->activated(row);
                if (kept) kept->hidePopup();
            }
            return;
        }
        QWidget* h = holder();
        if (name == setFocusAction()) {
            _view->setCurrentIndex(_index);
            if (QWidget* control = mainControl()) control->setFocus(Qt::OtherFocusReason);
            else _view->setFocus(Qt::OtherFocusReason);
            return;
        }
        if (QAbstractButton* box = checkBoxIn(h)) {
            if (name == toggleAction()) doControlAction(box, toggleAction());
            else if (name == pressAction() && isClickChoosable()) clickRow();
            return;
        }
        if (QAbstractButton* button = actionButtonIn(h); button && name == pressAction())
            doControlAction(button, pressAction());
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    QWidget* holder() const { return isValid() ? _view->indexWidget(_index) : nullptr; }
    // Whether a click on the row chooses it (the view selects rows).
    bool isClickChoosable() const {
        return (_index.flags() & Qt::ItemIsSelectable) && (_index.flags() & Qt::ItemIsEnabled) &&
               _view->selectionMode() != QAbstractItemView::NoSelection && !isLockedList(_view);
    }
    // What a click on the row, beside its controls, does: the row becomes
    // the current one, selected as the view selects on a click, and the
    // view tells its press and click.
    void clickRow() {
        const QModelIndex index = _index;
        QPointer<QAbstractItemView> view = _view;
        view->setCurrentIndex(index);
        if (view) Q_EMIT view->pressed(index);
        if (view) Q_EMIT view->clicked(index);
    }
    QWidget* mainControl() const {
        QWidget* h = holder();
        if (QAbstractButton* box = checkBoxIn(h)) return box;
        return actionButtonIn(h);
    }

    QPointer<QAbstractItemView> _view;
    QPersistentModelIndex _index;
};

// The item view itself: a list of rows or a table of cells (its column
// headers first while they show), each child one of the cells above, line
// by line; a section title spanning the columns is one cell, and the columns
// it covers are none. Tables announce focus and selection by this numbering
// (announceItem).
class AccessibleItemView final : public QAccessibleWidget, public QAccessibleTableInterface {
public:
    explicit AccessibleItemView(QAbstractItemView* view)
        : QAccessibleWidget(view, isItemTable(view) ? QAccessible::Table : QAccessible::List) {}
    ~AccessibleItemView() override { forgetChildren(); }

    QAbstractItemView* view() const { return static_cast<QAbstractItemView*>(widget()); }

    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        if (isLockedControl(view()) || isSelectionLocked(view())) {
            s.disabled = true;
            s.focusable = view()->focusPolicy() != Qt::NoFocus;
        }
        return s;
    }
    int childCount() const override {
        if (!isItemTable(view())) return rowCountOf(view());
        int count = itemHeaderCount(view());
        for (int r = 0, rows = rowCountOf(view()); r < rows; ++r) count += int(cellColumnsOf(view(), r).size());
        return count;
    }
    QAccessibleInterface* child(int index) const override {
        const int headers = itemHeaderCount(view());
        if (index < 0) return nullptr;
        if (!isItemTable(view())) return index < rowCountOf(view()) ? cellAt(index, 0) : nullptr;
        if (index < headers) return header(index);
        index -= headers;
        for (int r = 0, rows = rowCountOf(view()); r < rows; ++r) {
            const QList<int> starts = cellColumnsOf(view(), r);
            if (index < starts.size()) return cellAt(r, starts[index]);
            index -= int(starts.size());
        }
        return nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        if (!child) return -1;
        for (int c = 0; c < int(_headers.size()); ++c)
            if (QAccessible::accessibleInterface(_headers[std::size_t(c)]) == child) return c;
        if (child->role() != QAccessible::Cell && child->role() != QAccessible::ListItem) return -1;
        auto* cell = const_cast<QAccessibleInterface*>(child)->tableCellInterface();
        if (!cell || cell->table() != this) return -1;
        return indexOfCell(cell->rowIndex(), cell->columnIndex());
    }
    // The child index of the cell starting at (row, column); -1 for a
    // column another cell covers.
    int indexOfCell(int row, int column) const {
        if (!isItemTable(view())) return row;
        int index = itemHeaderCount(view());
        for (int r = 0; r < row; ++r) index += int(cellColumnsOf(view(), r).size());
        const int within = int(cellColumnsOf(view(), row).indexOf(column));
        return within < 0 ? -1 : index + within;
    }
    QAccessibleInterface* childAt(int x, int y) const override {
        const QPoint local = view()->viewport()->mapFromGlobal(QPoint(x, y));
        const QModelIndex index = view()->indexAt(local);
        return index.isValid() ? cellAt(index.row(), index.column()) : nullptr;
    }
    QAccessibleInterface* focusChild() const override {
        QWidget* focus = QApplication::focusWidget();
        for (QWidget* w = focus; w && w != view(); w = w->parentWidget())
            if (dynamicProperty(w, kItemHolderProperty).toBool()) {
                const QModelIndex index = indexOfHolder(view(), w);
                if (index.isValid()) return cellAt(index.row(), index.column());
            }
        const QModelIndex current = view()->currentIndex();
        if (view()->hasFocus() && current.isValid()) return cellAt(current.row(), current.column());
        return nullptr;
    }
    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TableInterface) return static_cast<QAccessibleTableInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    // The table.
    QAccessibleInterface* caption() const override { return nullptr; }
    QAccessibleInterface* summary() const override { return nullptr; }
    QAccessibleInterface* cellAt(int row, int column) const override {
        if (isItemTable(view())) column = cellStartOf(view(), row, column);
        const QModelIndex index = view()->model()->index(row, column, view()->rootIndex());
        if (!index.isValid()) return nullptr;
        auto* self = const_cast<AccessibleItemView*>(this);
        const QPersistentModelIndex key(index);
        if (auto found = self->_cells.constFind(key); found != self->_cells.constEnd())
            if (QAccessibleInterface* known = QAccessible::accessibleInterface(*found); known && known->isValid())
                return known;
        self->pruneCells();
        const QAccessible::Id id = QAccessible::registerAccessibleInterface(new AccessibleItemCell(view(), index));
        self->_cells.insert(key, id);
        return QAccessible::accessibleInterface(id);
    }
    // The selected cells: a pop-up's chosen entry, else the view's selection.
    QModelIndexList selectedIndexes() const {
        if (QComboBox* owner = choiceOwnerOf(view())) {
            const QModelIndex chosen =
                owner->model()->index(owner->currentIndex(), owner->modelColumn(), owner->rootModelIndex());
            return chosen.isValid() ? QModelIndexList{chosen} : QModelIndexList{};
        }
        return view()->selectionModel()->selectedIndexes();
    }
    int selectedCellCount() const override { return int(selectedIndexes().size()); }
    QList<QAccessibleInterface*> selectedCells() const override {
        QList<QAccessibleInterface*> cells;
        for (const QModelIndex& index : selectedIndexes())
            if (QAccessibleInterface* cell = cellAt(index.row(), index.column())) cells << cell;
        return cells;
    }
    QString columnDescription(int column) const override {
        return view()->model()->headerData(column, Qt::Horizontal).toString();
    }
    QString rowDescription(int) const override { return {}; }
    int selectedColumnCount() const override { return 0; }
    int selectedRowCount() const override { return int(selectedRows().size()); }
    int columnCount() const override { return columnCountOf(view()); }
    int rowCount() const override { return rowCountOf(view()); }
    QList<int> selectedColumns() const override { return {}; }
    QList<int> selectedRows() const override {
        QList<int> rows;
        if (choiceOwnerOf(view())) {
            for (const QModelIndex& index : selectedIndexes()) rows << index.row();
            return rows;
        }
        for (const QModelIndex& index : view()->selectionModel()->selectedRows()) rows << index.row();
        std::sort(rows.begin(), rows.end());
        return rows;
    }
    bool isColumnSelected(int) const override { return false; }
    bool refusesSelection() const {
        // A pop-up's entries are chosen through their press action.
        return choiceOwnerOf(view()) || view()->selectionMode() == QAbstractItemView::NoSelection || isLockedControl(view()) ||
               isSelectionLocked(view());
    }
    bool isRowSelected(int row) const override {
        if (choiceOwnerOf(view())) return selectedRows().contains(row);
        return view()->selectionModel()->isRowSelected(row, view()->rootIndex());
    }
    bool selectRow(int row) override {
        if (refusesSelection()) return false;
        const QModelIndex index = view()->model()->index(row, 0, view()->rootIndex());
        if (!index.isValid()) return false;
        const auto mode = view()->selectionMode() == QAbstractItemView::SingleSelection
                              ? QItemSelectionModel::ClearAndSelect
                              : QItemSelectionModel::Select;
        view()->selectionModel()->select(index, mode | QItemSelectionModel::Rows);
        return true;
    }
    bool selectColumn(int) override { return false; }
    bool unselectRow(int row) override {
        if (refusesSelection()) return false;
        const QModelIndex index = view()->model()->index(row, 0, view()->rootIndex());
        if (!index.isValid()) return false;
        view()->selectionModel()->select(index, QItemSelectionModel::Deselect | QItemSelectionModel::Rows);
        return true;
    }
    bool unselectColumn(int) override { return false; }
    void modelChange(QAccessibleTableModelChangeEvent*) override { pruneCells(); }

    static QModelIndex indexOfHolder(const QAbstractItemView* view, const QWidget* holder) {
        const QModelIndex guess = view->indexAt(holder->geometry().center());
        if (guess.isValid() && view->indexWidget(guess) == holder) return guess;
        QAbstractItemModel* model = view->model();
        for (int r = 0; r < model->rowCount(view->rootIndex()); ++r)
            for (int c = 0; c < model->columnCount(view->rootIndex()); ++c) {
                const QModelIndex index = model->index(r, c, view->rootIndex());
                if (view->indexWidget(index) == holder) return index;
            }
        return {};
    }

private:
    QAccessibleInterface* header(int column) const {
        auto* self = const_cast<AccessibleItemView*>(this);
        while (int(self->_headers.size()) <= column)
            self->_headers.push_back(QAccessible::registerAccessibleInterface(
                new AccessibleItemHeader(view(), int(self->_headers.size()))));
        return QAccessible::accessibleInterface(_headers[std::size_t(column)]);
    }
    // Cells of rows that went are forgotten.
    void pruneCells() {
        for (auto it = _cells.begin(); it != _cells.end();) {
            if (it.key().isValid()) {
                ++it;
                continue;
            }
            QAccessible::deleteAccessibleInterface(it.value());
            it = _cells.erase(it);
        }
    }
    void forgetChildren() {
        for (QAccessible::Id id : std::as_const(_cells)) QAccessible::deleteAccessibleInterface(id);
        for (QAccessible::Id id : _headers) QAccessible::deleteAccessibleInterface(id);
        _cells.clear();
        _headers.clear();
    }

    QHash<QPersistentModelIndex, QAccessible::Id> _cells;
    std::vector<QAccessible::Id> _headers;
};

// The holder of a row's widgets: its parent is its cell, so the row's
// controls are read inside their row.
class AccessibleItemHolder final : public QAccessibleWidget {
public:
    explicit AccessibleItemHolder(QWidget* holder) : QAccessibleWidget(holder, QAccessible::Grouping) {}
    QAccessibleInterface* parent() const override {
        QAbstractItemView* view = owningView();
        if (!view) return QAccessibleWidget::parent();
        const QModelIndex index = AccessibleItemView::indexOfHolder(view, widget());
        QAccessibleInterface* viewIface = itemViewIface(view);
        QAccessibleTableInterface* table = viewIface ? viewIface->tableInterface() : nullptr;
        QAccessibleInterface* cell = index.isValid() && table ? table->cellAt(index.row(), index.column()) : nullptr;
        return cell ? cell : QAccessibleWidget::parent();
    }

private:
    QAbstractItemView* owningView() const {
        QWidget* port = widget()->parentWidget();
        auto* view = port ? qobject_cast<QAbstractItemView*>(port->parentWidget()) : nullptr;
        return view && dynamicProperty(view, kItemViewProperty).toBool() ? view : nullptr;
    }
};

// Focus on a control inside a row is also focus on the row's cell: it is
// announced as such, so the row is read with its state.
void announceFocusedCell(QWidget*, QWidget* now) {
    if (!QAccessible::isActive()) return;   // nobody listens
    for (QWidget* w = now; w; w = w->parentWidget()) {
        if (!dynamicProperty(w, kItemHolderProperty).toBool()) continue;
        QWidget* port = w->parentWidget();
        auto* view = port ? qobject_cast<QAbstractItemView*>(port->parentWidget()) : nullptr;
        if (!view || !dynamicProperty(view, kItemViewProperty).toBool()) return;
        const QModelIndex index = AccessibleItemView::indexOfHolder(view, w);
        if (!index.isValid()) return;
        QAccessibleInterface* iface = itemViewIface(view);
        if (!iface) return;
        QAccessibleInterface* cell = iface->tableInterface()->cellAt(index.row(), index.column());
        const int child = iface->indexOfChild(cell);
        if (child < 0) return;
        QAccessibleEvent event(view, QAccessible::Focus);
        event.setChild(child);
        QAccessible::updateAccessibility(&event);
        return;
    }
}

} // namespace

QAccessibleInterface* itemViewInterfaceFor(QObject* object) {
    if (!object || !object->isWidgetType()) return nullptr;
    if (dynamicProperty(object, kItemViewProperty).toBool())
        if (auto* view = qobject_cast<QAbstractItemView*>(object)) return new AccessibleItemView(view);
    if (dynamicProperty(object, kItemHolderProperty).toBool()) return new AccessibleItemHolder(static_cast<QWidget*>(object));
    return nullptr;
}

bool isItemViewInterface(const QAccessibleInterface* iface) {
    return dynamic_cast<const AccessibleItemView*>(iface) != nullptr;
}

void markItemHolder(QWidget* holder) { holder->setProperty(kItemHolderProperty, true); }

void announceItem(QAbstractItemView* view, const QModelIndex& index, QAccessible::Event type) {
    if (!QAccessible::isActive() || !index.isValid()) return;
    QAccessibleInterface* iface = itemViewIface(view);
    QAccessibleTableInterface* table = iface ? iface->tableInterface() : nullptr;
    QAccessibleInterface* cell = table ? table->cellAt(index.row(), index.column()) : nullptr;
    const int child = cell ? iface->indexOfChild(cell) : -1;
    if (child < 0) return;
    QAccessibleEvent event(view, type);
    event.setChild(child);
    QAccessible::updateAccessibility(&event);
}

bool pressPrimaryControlOf(QWidget* holder) {
    QAbstractButton* control = checkBoxIn(holder);
    if (!control) control = actionButtonIn(holder);
    if (!control) return false;
    if (!isUnavailableInRow(control)) control->click();
    return true;
}

bool markItemView(QAbstractItemView* view) {
    if (dynamicProperty(view, kItemViewProperty).toBool()) return false;
    view->setProperty(kItemViewProperty, true);
    static const bool watching = (QObject::connect(qApp, &QApplication::focusChanged, qApp, &announceFocusedCell), true);
    (void)watching;
    return true;
}

void markChoiceList(QComboBox* popUp, bool dropCached) {
    QAbstractItemView* view = popUp->view();
    if (!view || choiceOwnerOf(view) == popUp) return;
    view->setProperty(kChoiceListProperty, QVariant::fromValue<QObject*>(popUp));
    view->setProperty(kItemViewProperty, true);
    // The list's selection follows the choice, shown or not: a screen
    // reader reads the chosen entry as selected from the first frame.
    const auto follow = [popUp] {
        QAbstractItemView* list = popUp->view();
        if (!list || !list->selectionModel()) return;
        const QModelIndex chosen = popUp->model()->index(popUp->currentIndex(), popUp->modelColumn(), popUp->rootModelIndex());
        if (chosen.isValid()) list->selectionModel()->select(chosen, QItemSelectionModel::ClearAndSelect);
        else list->selectionModel()->clearSelection();
    };
    QObject::connect(popUp, &QComboBox::currentIndexChanged, view, follow);
    follow();
    if (!dropCached) return;
    if (QAccessibleInterface* cached = QAccessible::queryAccessibleInterface(view); cached && !isItemViewInterface(cached))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(cached));
}

void setSelectionLocked(QAbstractItemView* view, bool locked) {
    view->setProperty("vistraSelectionLocked", locked);
}

bool isSelectionLocked(const QAbstractItemView* view) { return dynamicProperty(view, "vistraSelectionLocked").toBool(); }

QString withoutReasonOfListAround(const QWidget* w, const QString& text) {
    if (!w || text.isEmpty()) return text;
    // The list whose rows hold w (w its viewport, for a row itself).
    const QAbstractItemView* view = nullptr;
    for (const QWidget* p = w->parentWidget(); p && !view; p = p->parentWidget())
        view = qobject_cast<const QAbstractItemView*>(p);
    if (!view || (w != view->viewport() && !view->viewport()->isAncestorOf(w))) return text;
    // What the list says: why it is locked (its own reason, or that of the
    // locked view around it), else the description of the list or of the
    // view around it (a list whose rows alone are locked says why there).
    QString reason = lockReasonOfList(view);
    for (const QWidget* p = view; reason.isEmpty() && p && !p->isWindow(); p = p->parentWidget())
        reason = p->accessibleDescription();
    // The reason follows what else it said ("Choose a sound. Set by …").
    reason = reason.section(QStringLiteral(". "), -1).trimmed();
    // Only as the sentence the text ends with, as withLockReason joins it:
    // a row's own words that merely hold the same text stay.
    const QString said = text.trimmed();
    if (reason.isEmpty() || !said.endsWith(reason)) return text;
    const QString before = said.chopped(reason.size());
    if (before.isEmpty()) return {};
    if (before.endsWith(QStringLiteral(". "))) return before.chopped(2).trimmed();
    static const QString sentenceEnds = QStringLiteral("!?\u2026");
    const QString head = before.trimmed();
    if (before.endsWith(u' ') && !head.isEmpty() && sentenceEnds.contains(head.back())) return head;
    return text;
}

} // namespace Vistra
