#include "Vistra/List.h"

#include "Vistra/ItemViewAccessibility.h"
#include "Vistra/ItemViewSupport.h"

#include <QApplication>
#include <QBoxLayout>
#include <QKeyEvent>
#include <QResizeEvent>
#include <QListWidget>
#include <QScrollBar>
#include <QItemSelectionModel>
#include <QStyledItemDelegate>
#include <algorithm>

namespace Vistra {

namespace {

// Draws the items as the list's own delegate does; an item without a size
// of its own (a row not made yet) is as tall as a made row, so thousands of
// them need no size each.
class RowSizeDelegate final : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // The height of the rows not made; the list lays its items out again
    // when it changes (unless told not to: items inserted just now are laid
    // out once their insertion's layout runs).
    void setUnmadeHeight(int height, bool relayout) {
        if (height == _unmadeHeight) return;
        _unmadeHeight = height;
        if (relayout) Q_EMIT sizeHintChanged(QModelIndex());
    }
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        if (const QVariant own = index.data(Qt::SizeHintRole); own.isValid()) return own.toSize();
        return _unmadeHeight > 0 ? QSize(0, _unmadeHeight) : QStyledItemDelegate::sizeHint(option, index);
    }

private:
    int _unmadeHeight = 0;
};

struct ListState : NodeState {
    QListWidget* list = nullptr;
    RowSizeDelegate* rowSizes = nullptr;
    QBoxLayout* outer = nullptr;
    QWidget* parking = nullptr;              // holds row widgets between being made and being placed
    std::vector<std::shared_ptr<RenderNode>> itemRows;   // the row of each item, top to bottom
    std::size_t made = kViewRowsMadeAtFirst;   // rows in slots below this are made
};

// On the list: Delete and Backspace run the list's delete action on the
// selected rows; Return and Enter its primary action; Space presses the
// primary control of the current row. On its viewport: a change of width
// fits the rows to it.
class RowEventFilter final : public QObject {
public:
    RowEventFilter(RenderNode* node, QListWidget* list) : QObject(list), _node(node), _viewport(list->viewport()) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool keyPressed(QKeyEvent* key);
    RenderNode* _node;
    // Compared only: the viewport still reports while the list is being
    // destroyed, when the list is no longer a list.
    const QObject* _viewport;
};

class ListElement : public ElementBase<ListElement> {
public:
    std::vector<View> slots;   // rows, then the accessory bar
    std::size_t rowCount = 0;
    RowSelection selection;
    std::function<void(const QStringList&)> onDelete;
    std::function<void(const QStringList&)> onPrimary;

    const char* typeName() const override { return "List"; }
    QWidget* create(RenderNode& node) const override {
        auto& s = node.stateAs<ListState>();
        s.list = new QListWidget;
        s.rowSizes = new RowSizeDelegate(s.list);
        s.list->setItemDelegate(s.rowSizes);
        s.list->setSelectionMode(selection.mode());
        setSelectionLocked(s.list, selection.locked);
        s.outer = makeItemViewFrame(node, s.list);
        s.parking = new QWidget(s.outer->parentWidget());
        s.parking->hide();
        RenderNode* n = &node;
        QObject::connect(s.list, &QListWidget::itemSelectionChanged, s.list, [n] { selectionChanged(*n); });
        QObject::connect(s.list, &QListWidget::itemDoubleClicked, s.list, [n](QListWidgetItem*) { runPrimary(*n); });
        auto* filter = new RowEventFilter(n, s.list);
        s.list->installEventFilter(filter);
        s.list->viewport()->installEventFilter(filter);
        watchShownRows(s.list, [n](int lastShown, bool scrolled) { rowsShown(*n, lastShown, scrolled); });
        QListWidget* list = s.list;
        QObject::connect(qApp, &QApplication::focusChanged, list, [list](QWidget*, QWidget* now) {
            if (!now || !list->viewport()->isAncestorOf(now)) return;
            for (int i = 0; i < list->count(); ++i)
                if (QWidget* holder = list->itemWidget(list->item(i)); holder && (holder == now || holder->isAncestorOf(now))) {
                    list->scrollToItem(list->item(i));
                    return;
                }
        });
        return s.outer->parentWidget();
    }
    void update(RenderNode& node, const Element*) const override {
        auto& s = node.stateAs<ListState>();
        if (isSelectionLocked(s.list) != selection.locked) {
            setSelectionLocked(s.list, selection.locked);
            node.touch(s.list);
        }
        const QStringList wanted = selection.selectedIds();
        if (shownSelection(s) != wanted) {
            QSignalBlocker b(s.list);
            for (int i = 0; i < s.list->count(); ++i) {
                QListWidgetItem* item = s.list->item(i);
                item->setSelected(wanted.contains(idOfRow(s, i)));
            }
            node.touch(s.list);
        }
        node.shownValue = selection.valueOf(wanted);
    }
    bool isChildDeferred(RenderNode& node, std::size_t slot) const override {
        return slot < rowCount && slot >= node.stateAs<ListState>().made;
    }
    void childrenUpdated(RenderNode& node) const override {
        auto& s = node.stateAs<ListState>();
        const bool remade = !itemsShowRows(node, s);
        if (remade) remakeItems(node, s);
        // A render of a long list passes over the rows not made: their
        // items keep no size of their own.
        for (int i = 0; i < int(s.itemRows.size()); ++i) {
            const RenderNode& row = *s.itemRows[std::size_t(i)];
            if (!row.isPresent()) continue;
            QListWidgetItem* item = s.list->item(i);
            const QString text = itemNameOf(row);
            if (item->data(Qt::AccessibleTextRole).toString() != text) item->setData(Qt::AccessibleTextRole, text);
            QWidget* holder = s.list->itemWidget(item);
            if (!holder) {
                holder = makeHolder(QBoxLayout::TopToBottom, {});
                s.list->setItemWidget(item, holder);
            }
            if (row.widget->parentWidget() != holder) {
                holder->layout()->addWidget(row.widget);
                row.widget->setVisible(!row.mods().hidden);
                node.touch(row.widget);
            }
        }
        s.rowSizes->setUnmadeHeight(madeRowHeight(s), !remade);
        fitRows(s);
        update(node, nullptr);
    }
    const std::vector<View>& children() const override { return slots; }
    void placeChild(RenderNode& node, std::size_t slot, QWidget* child) const override {
        auto& s = node.stateAs<ListState>();
        if (slot >= rowCount)
            s.outer->addWidget(child);
        else
            child->setParent(s.parking);   // childrenUpdated puts it in its row
    }
    void removeChild(RenderNode& node, std::size_t, QWidget* child) const override {
        // Slots shift when rows come and go: look where the widget is.
        auto& s = node.stateAs<ListState>();
        if (!removeFromFrame(s.outer, child)) child->setParent(s.parking);
    }
    QVariant value(const RenderNode& node) const override { return node.shownValue; }
    bool input(RenderNode& node, const QVariant& v) const override { return selection.input(node, v); }

    // The id of the row an item shows (items and rows go in the same order).
    static QString idOfRow(const ListState& s, int row) { return rowIdentity(s.itemRows[std::size_t(row)]->view); }
    // In row order; asks only the selected rows (a long list has thousands).
    static QStringList shownSelection(ListState& s) {
        QModelIndexList selected = s.list->selectionModel()->selectedIndexes();
        std::sort(selected.begin(), selected.end(),
                  [](const QModelIndex& a, const QModelIndex& b) { return a.row() < b.row(); });
        QStringList ids;
        for (const QModelIndex& index : selected) ids << idOfRow(s, index.row());
        return ids;
    }
    // Runs the primary action, if any, on the selection; false without one.
    static bool runPrimary(RenderNode& node) {
        const auto& e = node.elementAs<ListElement>();
        if (!e.onPrimary) return false;
        const auto action = e.onPrimary;
        const QStringList ids = shownSelection(node.stateAs<ListState>());
        node.perform([action, ids] { action(ids); });
        return true;
    }
    bool press(RenderNode& node) const override { return runPrimary(node); }
    static void selectionChanged(RenderNode& node) {
        const auto& e = node.elementAs<ListElement>();
        if (e.selection.locked)
            e.update(node, nullptr);   // shows the bound selection again
        else
            e.selection.userSelected(node, shownSelection(node.stateAs<ListState>()));
    }
    // Each made row as wide as the list's visible area (an item asks for no
    // width of its own, so the view gives it the viewport's) and as tall as
    // its widgets need at that width.
    static void fitRows(ListState& s) {
        const int width = s.list->viewport()->width();
        for (int i = 0; i < s.list->count(); ++i) {
            if (!s.itemRows[std::size_t(i)]->isPresent()) continue;
            QListWidgetItem* item = s.list->item(i);
            QWidget* holder = s.list->itemWidget(item);
            if (!holder) continue;
            int height = holder->sizeHint().height();
            if (holder->hasHeightForWidth() && width > 0) height = std::max(holder->heightForWidth(width), holder->minimumSizeHint().height());
            if (item->sizeHint() != QSize(0, height)) item->setSizeHint(QSize(0, height));
        }
    }

private:
    // Whether the items stand for the rows as they are: those present in the
    // row slots, in order.
    bool itemsShowRows(const RenderNode& node, const ListState& s) const {
        std::size_t item = 0;
        for (std::size_t i = 0; i < rowCount && i < node.children.size(); ++i) {
            const std::shared_ptr<RenderNode>& row = node.children[i];
            if (row->view.isEmpty() || row->mods().absent) continue;
            if (item == s.itemRows.size() || s.itemRows[item] != row) return false;
            ++item;
        }
        return item == s.itemRows.size();
    }
    // One item per row, made or not, in the rows' order. Made rows' widgets
    // wait in the parking widget until childrenUpdated places them.
    void remakeItems(RenderNode& node, ListState& s) const {
        std::vector<std::shared_ptr<RenderNode>> rows;
        for (std::size_t i = 0; i < rowCount && i < node.children.size(); ++i) {
            const RenderNode& row = *node.children[i];
            if (!row.view.isEmpty() && !row.mods().absent) rows.push_back(node.children[i]);
        }
        QSignalBlocker block(s.list);
        const int scrolled = s.list->verticalScrollBar()->value();
        for (int i = 0; i < s.list->count(); ++i)
            if (QWidget* holder = s.list->itemWidget(s.list->item(i)))
                for (auto* w : holder->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) w->setParent(s.parking);
        s.list->clear();
        // One insertion for every row: thousands inserted one by one would
        // each be laid out and announced on its own.
        s.list->addItems(QStringList(qsizetype(rows.size())));
        s.itemRows = std::move(rows);
        s.list->verticalScrollBar()->setValue(scrolled);
        node.touch(s.list);
    }
    // The height a row not yet made takes: that of the first made row.
    static int madeRowHeight(ListState& s) {
        for (std::size_t i = 0; i < s.itemRows.size(); ++i) {
            if (!s.itemRows[i]->isPresent()) continue;
            if (QWidget* holder = s.list->itemWidget(s.list->item(int(i)))) return holder->sizeHint().height();
        }
        return s.list->fontMetrics().height() + 8;
    }
    static void rowsShown(RenderNode& node, int lastShown, bool scrolled) {
        auto& s = node.stateAs<ListState>();
        if (lastShown < 0 || std::size_t(lastShown) >= s.itemRows.size()) return;
        const std::size_t wanted = rowsToMake(s.made, s.itemRows[std::size_t(lastShown)]->slot, scrolled);
        if (wanted <= s.made) return;
        s.made = wanted;
        node.changed();
    }
};

bool RowEventFilter::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) return watched == parent() && keyPressed(static_cast<QKeyEvent*>(event));
    if (event->type() != QEvent::Resize || watched != _viewport) return false;
    auto* resize = static_cast<QResizeEvent*>(event);
    if (resize->size().width() != resize->oldSize().width()) ListElement::fitRows(_node->stateAs<ListState>());
    return false;
}

bool RowEventFilter::keyPressed(QKeyEvent* key) {
    if (key->key() == Qt::Key_Space && !(key->modifiers() & ~Qt::KeypadModifier)) {
        auto* list = _node->stateAs<ListState>().list;
        QListWidgetItem* current = list->currentItem();
        QWidget* holder = current ? list->itemWidget(current) : nullptr;
        return holder && !key->isAutoRepeat() && pressPrimaryControlOf(holder);
    }
    if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && !(key->modifiers() & ~Qt::KeypadModifier))
        return ListElement::runPrimary(*_node);
    if (key->key() != Qt::Key_Delete && key->key() != Qt::Key_Backspace) return false;
    const auto& e = _node->elementAs<ListElement>();
    const QStringList ids = ListElement::shownSelection(_node->stateAs<ListState>());
    if (!e.onDelete || ids.isEmpty()) return false;
    const auto action = e.onDelete;
    _node->perform([action, ids] { action(ids); });
    return true;
}

} // namespace

List::List(std::vector<View> rows) : View(std::make_shared<ListElement>()) {
    auto& e = editElement<ListElement>();
    e.rowCount = rows.size();
    e.slots = std::move(rows);
    e.slots.push_back(View());
}

List List::selection(Binding<QString> selectedId) && {
    editElement<ListElement>().selection.single = std::move(selectedId);
    return std::move(*this);
}

List List::multipleSelection(Binding<QStringList> selectedIds) && {
    editElement<ListElement>().selection.multiple = std::move(selectedIds);
    return std::move(*this);
}

List List::onDelete(std::function<void(const QStringList&)> action) && {
    editElement<ListElement>().onDelete = std::move(action);
    return std::move(*this);
}

List List::primaryAction(std::function<void(const QStringList&)> action) && {
    editElement<ListElement>().onPrimary = std::move(action);
    return std::move(*this);
}

List List::selectionLocked(bool on) && {
    editElement<ListElement>().selection.locked = on;
    return std::move(*this);
}

List List::accessoryBar(std::vector<View> buttons) && {
    editElement<ListElement>().slots.back() = accessoryBarView(std::move(buttons));
    return std::move(*this);
}

} // namespace Vistra
