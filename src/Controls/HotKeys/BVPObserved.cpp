/*
 * Ties an observable object to a node of the view tree. The element shows its content in a plain
 * container, and update connects the object's objectWillChange to the node's changed(). The
 * connection is kept in the node's state, so it lasts across rebuilds and ends with the node.
 */
#include "Controls/HotKeys/BVPObserved.h"

#include "Platform/Observable.h"
#include "Vistra/WidgetSupport.h"

namespace {

struct Observation : Vistra::NodeState {
    QPointer<Platform::ObservableObject> object;
    QMetaObject::Connection connection;
    // The connected lambda holds a bare node pointer, so the connection must not outlive the
    // node's state.
    ~Observation() override { QObject::disconnect(connection); }
};

class ObservedElement : public Vistra::ElementBase<ObservedElement> {
public:
    Platform::ObservableObject* object = nullptr;
    std::vector<Vistra::View> content;

    const char* typeName() const override { return "Observed"; }
    QWidget* create(Vistra::RenderNode& node) const override {
        return Vistra::makeContainer(node, QBoxLayout::LeftToRight);
    }
    void update(Vistra::RenderNode& node, const Element*) const override {
        auto& observation = node.stateAs<Observation>();
        // Rebuilds with the same object keep the connection, so signals are not connected twice.
        // The stored pointer turns null when its object is destroyed, so a new object at the same
        // address is still connected.
        if (observation.object == object) return;
        QObject::disconnect(observation.connection);
        observation.object = object;
        if (!object) return;
        Vistra::RenderNode* n = &node;
        observation.connection = QObject::connect(object, &Platform::ObservableObject::objectWillChange,
                                                  node.widget.data(), [n] { n->changed(); });
    }
    const std::vector<Vistra::View>& children() const override { return content; }
    void removeChild(Vistra::RenderNode& node, std::size_t, QWidget* child) const override {
        node.childLayout->removeWidget(child);
    }
    QString text(const Vistra::RenderNode& node) const override { return Vistra::onlyChildText(node); }
    QString accessibleTitle(const Vistra::RenderNode&) const override { return {}; }
};

} // namespace

Vistra::View BVPObserved(Platform::ObservableObject* object, Vistra::View content) {
    auto element = std::make_shared<ObservedElement>();
    element->object = object;
    element->content = {std::move(content)};
    return Vistra::View(element);
}
