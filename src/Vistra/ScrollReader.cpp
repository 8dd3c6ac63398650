#include "Vistra/ScrollReader.h"

#include "Platform/Scheduler.h"
#include "Vistra/FocusChoice.h"
#include "Vistra/HostingWidget.h"
#include "Vistra/ReadingOrder.h"
#include "Vistra/Renderer.h"
#include "Vistra/WidgetSupport.h"

#include <QAbstractButton>
#include <QBoxLayout>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>

namespace Vistra {

struct ScrollTarget {
    RenderNode* node = nullptr;
};

namespace {

struct ReaderState : NodeState {
    std::shared_ptr<ScrollTarget> target = std::make_shared<ScrollTarget>();
    ~ReaderState() override { target->node = nullptr; }
};

class ReaderElement : public ElementBase<ReaderElement> {
public:
    std::function<View(const ScrollProxy&)> content;
    mutable std::vector<View> computed{View()};

    const char* typeName() const override { return "ScrollReader"; }
    QWidget* create(RenderNode& node) const override {
        QWidget* w = makeContainer(node);
        node.stateAs<ReaderState>().target->node = &node;
        compute(node);
        return w;
    }
    void update(RenderNode& node, const Element*) const override { compute(node); }
    const std::vector<View>& children() const override { return computed; }

private:
    void compute(RenderNode& node) const {
        computed[0] = content ? content(ScrollProxy(node.stateAs<ReaderState>().target)) : View();
    }
};

// The present row under root whose .id is identity, or whose navigation key
// is identity in any letter case (search and deep links lower-case keys).
RenderNode* rowWithIdentity(RenderNode& root, const QString& identity) {
    RenderNode* found = nullptr;
    Renderer::forEachNode(root, [&](RenderNode& n) {
        if (found) return false;
        const Modifiers& m = n.mods();
        if (n.isPresent() && (m.id == identity || (!m.navigationKey.isEmpty() &&
                                                   m.navigationKey.compare(identity, Qt::CaseInsensitive) == 0)))
            found = &n;
        return !found;
    });
    return found;
}

// The button whose press opens what a row opens: the row's own control, else
// the one action button of the row, or of the nearest container of the row
// that holds one (the options button beside a switch). Null when a
// container holds several first.
QAbstractButton* openingButton(QWidget* row, QWidget* control, const QWidget* form) {
    const auto acts = [](const QAbstractButton* b) { return b && !b->isCheckable(); };
    if (auto* own = qobject_cast<QAbstractButton*>(control); acts(own)) return own;
    for (QWidget* around = row; around && around != form; around = around->parentWidget()) {
        QAbstractButton* only = nullptr;
        for (QAbstractButton* b : around->findChildren<QAbstractButton*>()) {
            if (!acts(b) || !b->isVisibleTo(around)) continue;
            if (only) return nullptr;
            only = b;
        }
        if (only) return only;
    }
    return nullptr;
}

bool takesFocusHere(const QWidget* w, const QWidget* window) {
    return w && (w->focusPolicy() & Qt::TabFocus) && w->isEnabled() && w->isVisibleTo(window);
}

// The page that shows w: its nearest hosting widget (null: none).
QWidget* pageShowing(QWidget* w) {
    for (QWidget* p = w; p && !p->isWindow(); p = p->parentWidget())
        if (qobject_cast<HostingWidget*>(p)) return p;
    return nullptr;
}

// The control a revealed row gives the focus to (null: none).
QWidget* revealedControl(QWidget* row, QWidget* control) {
    QWidget* window = row->window();
    if (takesFocusHere(control, window)) return control;
    if (takesFocusHere(row, window)) return row;
    if (QWidget* inside = firstTabStop(row)) return inside;
    // A heading or a text: the first control laid out below it.
    const int top = row->mapTo(window, QPoint(0, 0)).y();
    for (QWidget* stop : tabStopsInLayoutOrder(window))
        if (!row->isAncestorOf(stop) && takesFocusHere(stop, window) && stop->mapTo(window, QPoint(0, 0)).y() >= top)
            return stop;
    return nullptr;
}

// Scrolls the row of identity under node to the top of its scroll area;
// the row's node, or null when there is none.
RenderNode* scrollRowToTop(ScrollTarget& target, const QString& identity) {
    const auto find = [&] { return target.node ? rowWithIdentity(*target.node, identity) : nullptr; };
    RenderNode* found = find();
    Renderer* renderer = target.node->renderer;
    if (!found && renderer && !renderer->makesEveryRow() && renderer->hasDeferredRows()) {
        // The row may be one of a long list or section not made yet.
        renderer->makeDeferredRows();
        found = find();
    }
    if (!found) return nullptr;
    QWidget* row = found->widget;
    for (QWidget* w = row->parentWidget(); w; w = w->parentWidget()) {
        auto* area = qobject_cast<QScrollArea*>(w);
        if (!area || !area->widget()) continue;
        area->widget()->adjustSize();
        area->verticalScrollBar()->setValue(row->mapTo(area->widget(), QPoint(0, 0)).y());
        break;
    }
    return found;
}

// A sheet the page opens next without a press (the reveal asks the page for
// it) is named as if the row's button had been pressed.
void noteSheetOpener(RenderNode& node, const QWidget* form) {
    if (!node.widget) return;
    QAbstractButton* button = openingButton(node.widget, node.control, form);
    HostingWidget* host = nullptr;
    for (QWidget* w = node.widget; w && !host; w = w->parentWidget()) host = qobject_cast<HostingWidget*>(w);
    if (button && host) host->setSheetOpener(button, button->accessibleName().isEmpty() ? button->text() : button->accessibleName());
}

} // namespace

void ScrollProxy::focusPage() const {
    QWidget* form = _target && _target->node ? _target->node->widget.data() : nullptr;
    QWidget* page = form ? pageShowing(form) : nullptr;
    if (!page) return;
    Platform::Scheduler::main().post([page = QPointer<QWidget>(page)] {
        if (!page || !page->isVisible()) return;
        // Only where the focus is in the page (no sheet took it meanwhile).
        QWidget* focus = page->window()->focusWidget();
        if (focus && focus != page && !page->isAncestorOf(focus)) return;
        placeFocus(page);
    });
}

bool ScrollProxy::scrollTo(const QString& identity) const {
    if (!_target || !_target->node || identity.isEmpty()) return false;
    QWidget* row = nullptr;
    QWidget* control = nullptr;
    if (RenderNode* node = scrollRowToTop(*_target, identity)) {
        row = node->widget;
        control = node->control;
        noteSheetOpener(*node, _target->node ? _target->node->widget.data() : nullptr);
    } else if (QWidget* form = _target->node ? _target->node->widget : nullptr) {
        // A control of the window outside the form (a sheet's toolbar
        // button), named by its navigation key: it stays where it is.
        for (QWidget* w : form->window()->findChildren<QWidget*>())
            if (w->objectName().compare(identity, Qt::CaseInsensitive) == 0) row = control = w;
    }
    if (!row) return false;
    Platform::Scheduler::main().post([target = std::weak_ptr<ScrollTarget>(_target), identity,
                                      row = QPointer<QWidget>(row), control = QPointer<QWidget>(control)]() mutable {
        // The page may have made the row anew meanwhile (it re-reads its
        // settings as it shows): the row as it is now.
        if (const auto alive = target.lock(); alive && alive->node) {
            if (RenderNode* now = rowWithIdentity(*alive->node, identity); now && now->widget) {
                row = now->widget;
                control = now->control;
            }
        }
        if (!row || !row->isVisible()) return;
        placeFocus(revealedControl(row, control));
    });
    return true;
}

View ScrollReader(std::function<View(const ScrollProxy&)> content) {
    auto e = std::make_shared<ReaderElement>();
    e->content = std::move(content);
    return View(e);
}

} // namespace Vistra
