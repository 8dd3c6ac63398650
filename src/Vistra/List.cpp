#include "Vistra/List.h"

#include "Vistra/ItemViewSupport.h"

#include <QBoxLayout>
#include <QKeyEvent>
#include <QListWidget>

namespace Vistra {

namespace {


struct ListState : NodeState {
    QListWidget* list = nullptr;
    QBoxLayout* outer = nullptr;
};

// Delete and Backspace run the list's delete action on the selected rows.
class DeleteKeyFilter final : public QObject {
public:
    DeleteKeyFilter(RenderNode* node, QObject* parent) : QObject(parent), _node(node) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    RenderNode* _node;
};

class ListElement : public ElementBase<ListElement> {
public:
    std::vector<View> slots;   // rows, then the accessory bar
    std::size_t rowCount = 0;
    RowSelection selection;
    std::function<void(const QStringList&)> onDelete;

    const char* typeName() const override { return "List"; }
    QWidget* create(RenderNode& node) const override {
        auto& s = node.stateAs<ListState>();
        s.list = new QListWidget;
        s.list->setSelectionMode(selection.mode());
        s.outer = makeItemViewFrame(node, s.list);
        RenderNode* n = &node;
        QObject::connect(s.list, &QListWidget::itemSelectionChanged, s.list, [n] { selectionChanged(*n); });
        s.list->installEventFilter(new DeleteKeyFilter(n, s.list));
        return s.outer->parentWidget();
    }
    void update(RenderNode& node, const Element*) const override {
        auto& s = node.stateAs<ListState>();
        const QStringList wanted = selection.selectedIds();
        if (shownSelection(s) != wanted) {
            QSignalBlocker b(s.list);
            for (int i = 0; i < s.list->count(); ++i) {
                QListWidgetItem* item = s.list->item(i);
                item->setSelected(wanted.contains(item->data(kIdRole).toString()));
            }
            node.touch(s.list);
        }
        node.shownValue = selection.valueOf(wanted);
    }
    void childrenUpdated(RenderNode& node) const override {
        auto& s = node.stateAs<ListState>();
        for (int i = 0; i < s.list->count(); ++i) {
            QListWidgetItem* item = s.list->item(i);
            if (QWidget* w = s.list->itemWidget(item); w && item->sizeHint() != w->sizeHint()) item->setSizeHint(w->sizeHint());
        }
        update(node, nullptr);
    }
    const std::vector<View>& children() const override { return slots; }
    void placeChild(RenderNode& node, std::size_t slot, QWidget* child) const override {
        auto& s = node.stateAs<ListState>();
        if (slot >= rowCount) {
            s.outer->addWidget(child);
            return;
        }
        const int row = presentChildrenBefore(node, slot);
        auto* item = new QListWidgetItem;
        const RenderNode& rowNode = *node.children[slot];
        item->setData(kIdRole, rowNode.mods().id);
        item->setData(Qt::AccessibleTextRole, rowNode.element().text(rowNode));
        QWidget* holder = makeHolder(QBoxLayout::TopToBottom, {});
        holder->layout()->addWidget(child);
        item->setSizeHint(holder->sizeHint());
        s.list->insertItem(row, item);
        s.list->setItemWidget(item, holder);
    }
    void removeChild(RenderNode& node, std::size_t, QWidget* child) const override {
        // Slots shift when rows come and go: find the widget rather than trust its slot.
        auto& s = node.stateAs<ListState>();
        if (removeFromFrame(s.outer, child)) return;
        for (int i = 0; i < s.list->count(); ++i) {
            QWidget* holder = s.list->itemWidget(s.list->item(i));
            if (!holder || child->parentWidget() != holder) continue;
            child->setParent(nullptr);
            QSignalBlocker b(s.list);
            delete s.list->takeItem(i);
            return;
        }
    }
    QVariant value(const RenderNode& node) const override { return node.shownValue; }
    bool input(RenderNode& node, const QVariant& v) const override { return selection.input(node, v); }

    static QStringList shownSelection(ListState& s) {
        QStringList ids;
        for (int i = 0; i < s.list->count(); ++i)
            if (s.list->item(i)->isSelected()) ids << s.list->item(i)->data(kIdRole).toString();
        return ids;
    }
    static void selectionChanged(RenderNode& node) {
        node.elementAs<ListElement>().selection.userSelected(node, shownSelection(node.stateAs<ListState>()));
    }
};

bool DeleteKeyFilter::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress) return false;
    auto* key = static_cast<QKeyEvent*>(event);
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

List List::selection(Binding<QString> selectedId) const {
    List l = *this;
    l.editElement<ListElement>().selection.single = std::move(selectedId);
    return l;
}

List List::multipleSelection(Binding<QStringList> selectedIds) const {
    List l = *this;
    l.editElement<ListElement>().selection.multiple = std::move(selectedIds);
    return l;
}

List List::onDelete(std::function<void(const QStringList&)> action) const {
    List l = *this;
    l.editElement<ListElement>().onDelete = std::move(action);
    return l;
}

List List::accessoryBar(std::vector<View> buttons) const {
    List l = *this;
    l.editElement<ListElement>().slots.back() = accessoryBarView(std::move(buttons));
    return l;
}

} // namespace Vistra
