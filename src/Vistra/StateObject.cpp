/*
 * Keeps an observable object in the node state and shows the view that body computes from it.
 * create makes the object, ties its change signal to the renderer's rebuild hook and computes the
 * content; update only recomputes, so the object stays the same from render to render. Value,
 * input, press and options go to the content, the single child.
 */
#include "Vistra/StateObject.h"

#include "Vistra/Renderer.h"
#include "Vistra/WidgetSupport.h"

namespace Vistra {

namespace {

struct StateObjectState : NodeState {
    std::unique_ptr<Platform::ObservableObject> object;
};

class StateObjectElement : public ElementBase<StateObjectElement> {
public:
    std::function<std::unique_ptr<Platform::ObservableObject>()> make;
    std::function<View(Platform::ObservableObject&)> body;
    // Mutable because create and update are const yet refill it through compute; children() hands
    // out this same one-entry vector.
    mutable std::vector<View> computed{View()};

    const char* typeName() const override { return "StateObject"; }
    QWidget* create(RenderNode& node) const override {
        QWidget* w = makeContainer(node);
        auto& s = node.stateAs<StateObjectState>();
        s.object = make ? make() : nullptr;
        if (s.object) {
            auto hook = node.renderer->rebuildHook();
            // The hook is locked on each signal, so a change arriving after the hook is gone does
            // nothing. The object is also the context, which ends the connection with it.
            QObject::connect(s.object.get(), &Platform::ObservableObject::objectWillChange, s.object.get(), [hook] {
                if (auto rebuild = hook.lock(); rebuild && *rebuild) (*rebuild)();
            });
        }
        compute(node);
        return w;
    }
    void update(RenderNode& node, const Element*) const override { compute(node); }
    const std::vector<View>& children() const override { return computed; }
    QString text(const RenderNode& node) const override { return onlyChildText(node); }
    QString accessibleTitle(const RenderNode&) const override { return {}; }
    // A row found by a key set on this view reads and drives its content.
    QVariant value(const RenderNode& node) const override {
        const RenderNode* c = content(node);
        return c ? c->element().value(*c) : QVariant();
    }
    bool input(RenderNode& node, const QVariant& value) const override {
        RenderNode* c = content(node);
        // False when there is no content or it accepts no input; reading a value has no such
        // check.
        return c && c->acceptsInput() && c->element().input(*c, value);
    }
    bool press(RenderNode& node) const override {
        RenderNode* c = content(node);
        return c && c->acceptsInput() && c->element().press(*c);
    }
    QStringList options(const RenderNode& node) const override {
        const RenderNode* c = content(node);
        return c ? c->element().options(*c) : QStringList();
    }

private:
    static RenderNode* content(const RenderNode& node) {
        return !node.children.empty() && node.children[0]->isPresent() ? node.children[0].get() : nullptr;
    }
    void compute(RenderNode& node) const {
        auto& s = node.stateAs<StateObjectState>();
        // Without an object, or with an empty body, the content is an empty View.
        computed[0] = s.object && body ? body(*s.object) : View();
    }
};

} // namespace

View StateObjectView(std::function<std::unique_ptr<Platform::ObservableObject>()> make,
                     std::function<View(Platform::ObservableObject&)> body) {
    auto e = std::make_shared<StateObjectElement>();
    e->make = std::move(make);
    e->body = std::move(body);
    return View(e);
}

} // namespace Vistra
