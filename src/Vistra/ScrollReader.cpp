#include "Vistra/ScrollReader.h"

#include "Vistra/Renderer.h"
#include "Vistra/WidgetSupport.h"

#include <QBoxLayout>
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

} // namespace

bool ScrollProxy::scrollTo(const QString& identity) const {
    if (!_target || !_target->node || identity.isEmpty()) return false;
    const auto find = [&] {
        RenderNode* found = nullptr;
        Renderer::forEachNode(*_target->node, [&](RenderNode& n) {
            if (found) return false;
            if (n.isPresent() && (n.mods().id == identity || n.mods().navigationKey == identity)) found = &n;
            return !found;
        });
        return found;
    };
    RenderNode* found = find();
    Renderer* renderer = _target->node->renderer;
    if (!found && renderer && !renderer->makesEveryRow() && renderer->hasDeferredRows()) {
        // The row may be one of a long list or section not made yet.
        renderer->makeDeferredRows();
        if (_target->node) found = find();
    }
    if (!found) return false;
    QWidget* row = found->widget;
    for (QWidget* w = row->parentWidget(); w; w = w->parentWidget()) {
        auto* area = qobject_cast<QScrollArea*>(w);
        if (!area || !area->widget()) continue;
        area->widget()->adjustSize();
        area->verticalScrollBar()->setValue(row->mapTo(area->widget(), QPoint(0, 0)).y());
        return true;
    }
    return true;
}

View ScrollReader(std::function<View(const ScrollProxy&)> content) {
    auto e = std::make_shared<ReaderElement>();
    e->content = std::move(content);
    return View(e);
}

} // namespace Vistra
