#include "Vistra/ReadingOrder.h"

#include "Vistra/FocusChoice.h"

#include <QLayout>
#include <QSet>
#include <QVarLengthArray>
#include <QWidget>
#include <algorithm>

namespace Vistra {

namespace {

// A widget's children, in the few slots most widgets need without the heap:
// every widget of a window is ordered after each render.
using Children = QVarLengthArray<QWidget*, 16>;

// Whether list holds w: looked up in order among a few, through a set
// among many (a long list's rows).
class Membership {
public:
    explicit Membership(const Children& list) : _list(list) {}
    bool contains(QWidget* w) {
        if (_list.size() <= kFew) return std::find(_list.begin(), _list.end(), w) != _list.end();
        if (_indexed < _list.size()) {
            _set.reserve(_list.size());
            for (; _indexed < _list.size(); ++_indexed) _set.insert(_list[_indexed]);
        }
        return _set.contains(w);
    }

private:
    static constexpr qsizetype kFew = 16;
    const Children& _list;
    qsizetype _indexed = 0;
    QSet<QWidget*> _set;
};

void addWidgetsAsLaidOut(QLayout* layout, Children& out) {
    for (int i = 0; i < layout->count(); ++i) {
        QLayoutItem* item = layout->itemAt(i);
        if (QWidget* w = item->widget())
            out.append(w);
        else if (QLayout* inner = item->layout())
            addWidgetsAsLaidOut(inner, out);
    }
}

void directChildWidgets(QWidget* w, Children& out) {
    for (QObject* o : w->children())
        if (o->isWidgetType() && !static_cast<QWidget*>(o)->isWindow()) out.append(static_cast<QWidget*>(o));
}

// The children of w in layout order; those outside the layout (overlays,
// viewports) keep their place after them. current: its children as they
// are now.
void childrenInLayoutOrder(QWidget* w, const Children& current, Children& ordered) {
    QLayout* layout = w->layout();
    if (!layout) {
        ordered = current;
        return;
    }
    Children laidOut;
    addWidgetsAsLaidOut(layout, laidOut);
    Membership taken(ordered);
    for (QWidget* c : laidOut)
        if (c->parentWidget() == w && !taken.contains(c)) ordered.append(c);
    for (QWidget* c : current)
        if (!taken.contains(c)) ordered.append(c);
}

void childrenInLayoutOrder(QWidget* w, Children& ordered) {
    Children current;
    directChildWidgets(w, current);
    childrenInLayoutOrder(w, current, ordered);
}

bool isReadingTabStop(const QWidget* w) { return (w->focusPolicy() & Qt::TabFocus) && !w->focusProxy(); }

// Puts the children of w and of every widget under it in layout order, and,
// with stops, adds the controls Tab stops at under w to it in that order.
void orderChildrenAsLaidOut(QWidget* w, QList<QWidget*>* stops) {
    Children current, ordered;
    directChildWidgets(w, current);
    childrenInLayoutOrder(w, current, ordered);
    if (!std::equal(ordered.begin(), ordered.end(), current.begin(), current.end()))
        for (QWidget* c : ordered) c->raise();   // raise() moves a child to the end of its parent's list
    for (QWidget* c : ordered) {
        // A control: what is inside it is its own business.
        const bool stop = stops && isReadingTabStop(c);
        if (stop) stops->append(c);
        orderChildrenAsLaidOut(c, stop ? nullptr : stops);
    }
}

void addTabStopsAsLaidOut(QWidget* w, QList<QWidget*>& out) {
    Children ordered;
    childrenInLayoutOrder(w, ordered);
    for (QWidget* c : ordered) {
        if (isReadingTabStop(c))
            out << c;   // a control: what is inside it is its own business
        else
            addTabStopsAsLaidOut(c, out);
    }
}

// A key recorder takes every key (Escape and Return are keys it records):
// the focus reaches it by Tab or a click, never as a page or sheet opens.
bool recordsKeys(const QWidget* w) { return w->property(kRecordsKeysProperty).toBool(); }

bool canTakeFirstFocus(const QWidget* w, const QWidget* root) {
    return w->isVisibleTo(root) && w->isEnabled() && !recordsKeys(w);
}

} // namespace

QList<QWidget*> tabStopsInLayoutOrder(QWidget* root) {
    QList<QWidget*> stops;
    addTabStopsAsLaidOut(root, stops);
    return stops;
}

void orderForReading(QWidget* root) {
    if (!root) return;
    QList<QWidget*> stops;
    orderChildrenAsLaidOut(root, &stops);
    if (stops.size() < 2) return;
    // The Tab chain as it is, entering at root, over the same controls.
    const QSet<QWidget*> isStop(stops.begin(), stops.end());
    QSet<QWidget*> inChain;
    QList<QWidget*> chain;
    QWidget* w = root;
    for (int guard = 0; guard < 100000 && chain.size() < stops.size(); ++guard) {
        w = w->nextInFocusChain();
        if (w == root) break;
        if (isStop.contains(w) && !inChain.contains(w)) {
            inChain.insert(w);
            chain << w;
        }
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
    placeFocus(first);
    return true;
}

} // namespace Vistra
