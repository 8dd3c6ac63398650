#include "Vistra/ReadingOrder.h"

#include <QLayout>
#include <QWidget>

namespace Vistra {

namespace {

void addWidgetsAsLaidOut(QLayout* layout, QList<QWidget*>& out) {
    for (int i = 0; i < layout->count(); ++i) {
        QLayoutItem* item = layout->itemAt(i);
        if (QWidget* w = item->widget())
            out << w;
        else if (QLayout* inner = item->layout())
            addWidgetsAsLaidOut(inner, out);
    }
}

QList<QWidget*> directChildWidgets(QWidget* w) {
    QList<QWidget*> out;
    for (QObject* o : w->children())
        if (o->isWidgetType() && !static_cast<QWidget*>(o)->isWindow()) out << static_cast<QWidget*>(o);
    return out;
}

// The children of w in layout order; those outside the layout (overlays,
// viewports) keep their place after them.
QList<QWidget*> childrenInLayoutOrder(QWidget* w) {
    const QList<QWidget*> current = directChildWidgets(w);
    QLayout* layout = w->layout();
    if (!layout) return current;
    QList<QWidget*> laidOut;
    addWidgetsAsLaidOut(layout, laidOut);
    QList<QWidget*> ordered;
    for (QWidget* c : laidOut)
        if (c->parentWidget() == w && !ordered.contains(c)) ordered << c;
    for (QWidget* c : current)
        if (!ordered.contains(c)) ordered << c;
    return ordered;
}

void orderChildrenAsLaidOut(QWidget* w) {
    const QList<QWidget*> ordered = childrenInLayoutOrder(w);
    if (ordered != directChildWidgets(w))
        for (QWidget* c : ordered) c->raise();   // raise() moves a child to the end of its parent's list
    for (QWidget* c : ordered) orderChildrenAsLaidOut(c);
}

bool isReadingTabStop(const QWidget* w) { return (w->focusPolicy() & Qt::TabFocus) && !w->focusProxy(); }

void addTabStopsAsLaidOut(QWidget* w, QList<QWidget*>& out) {
    for (QWidget* c : childrenInLayoutOrder(w)) {
        if (isReadingTabStop(c))
            out << c;   // a control: what is inside it is its own business
        else
            addTabStopsAsLaidOut(c, out);
    }
}

bool canTakeFirstFocus(const QWidget* w, const QWidget* root) { return w->isVisibleTo(root) && w->isEnabled(); }

} // namespace

QList<QWidget*> tabStopsInLayoutOrder(QWidget* root) {
    QList<QWidget*> stops;
    addTabStopsAsLaidOut(root, stops);
    return stops;
}

void orderForReading(QWidget* root) {
    if (!root) return;
    orderChildrenAsLaidOut(root);
    const QList<QWidget*> stops = tabStopsInLayoutOrder(root);
    if (stops.size() < 2) return;
    // The Tab chain as it is, entering at root, over the same controls.
    QList<QWidget*> chain;
    QWidget* w = root;
    for (int guard = 0; guard < 100000 && chain.size() < stops.size(); ++guard) {
        w = w->nextInFocusChain();
        if (w == root) break;
        if (stops.contains(w) && !chain.contains(w)) chain << w;
    }
    if (chain == stops) return;
    // The first stop right after root (Qt moves stops only after a stop,
    // so root is one for the move), the others after it in turn.
    const Qt::FocusPolicy policy = root->focusPolicy();
    root->setFocusPolicy(Qt::TabFocus);
    QWidget::setTabOrder(root, stops.front());
    root->setFocusPolicy(policy);
    for (qsizetype i = 0; i + 1 < stops.size(); ++i) QWidget::setTabOrder(stops[i], stops[i + 1]);
}

QWidget* firstTabStop(QWidget* root) {
    if (!root) return nullptr;
    for (QWidget* w : tabStopsInLayoutOrder(root))
        if (canTakeFirstFocus(w, root)) return w;
    return nullptr;
}

bool focusFirstControl(QWidget* root) {
    QWidget* first = firstTabStop(root);
    if (!first) return false;
    first->setFocus(Qt::TabFocusReason);
    return true;
}

} // namespace Vistra
