#include "Vistra/ItemViewSupport.h"

#include "Vistra/Layout.h"
#include "Vistra/WidgetSupport.h"

namespace Vistra {

QAbstractItemView::SelectionMode RowSelection::mode() const {
    if (multiple) return QAbstractItemView::ExtendedSelection;
    return single ? QAbstractItemView::SingleSelection : QAbstractItemView::NoSelection;
}

QStringList RowSelection::selectedIds() const {
    if (multiple) return multiple->get();
    if (single && !single->get().isEmpty()) return {single->get()};
    return {};
}

QVariant RowSelection::valueOf(const QStringList& ids) const {
    return multiple ? QVariant(ids) : QVariant(ids.value(0));
}

bool RowSelection::input(RenderNode& node, const QVariant& value) const {
    if (multiple)
        node.commit(*multiple, value.toStringList());
    else if (single)
        node.commit(*single, value.toString());
    else
        return false;
    return true;
}

void RowSelection::userSelected(RenderNode& node, const QStringList& ids) const {
    node.shownValue = valueOf(ids);
    input(node, node.shownValue);
}

QBoxLayout* makeItemViewFrame(RenderNode& node, QAbstractItemView* view) {
    QBoxLayout* outer = makeBoxWidget();
    outer->setSpacing(0);
    outer->addWidget(view, 1);
    node.control = view;
    return outer;
}

QWidget* makeHolder(QBoxLayout::Direction direction, const QMargins& margins) {
    QBoxLayout* layout = makeBoxWidget(direction);
    layout->setContentsMargins(margins);
    return layout->parentWidget();
}

bool removeFromFrame(QBoxLayout* outer, QWidget* child) {
    if (outer->indexOf(child) < 0) return false;
    outer->removeWidget(child);
    return true;
}

View accessoryBarView(std::vector<View> buttons) {
    buttons.push_back(Spacer());
    return HStack(std::move(buttons)).spacing(0);
}

} // namespace Vistra
