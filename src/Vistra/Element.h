#pragma once

// What a kind of view does on screen. Each view kind defines one Element
// subclass in its own source file; the renderer drives them. Not needed by
// pages, only by code that adds a new kind of view.

#include "Vistra/Modifiers.h"
#include "Vistra/View.h"

#include <QPointer>
#include <QStringList>
#include <QWidget>
#include <memory>
#include <typeinfo>
#include <vector>

class QBoxLayout;

namespace Vistra {

class Renderer;
struct RenderNode;
struct PresentationState;

class Element {
public:
    virtual ~Element() = default;
    virtual std::shared_ptr<Element> clone() const = 0;
    virtual const char* typeName() const = 0;

    // Whether widgets made for `node` can show this element (same kind, same
    // resolved style); otherwise they are replaced.
    virtual bool canUpdate(const RenderNode& node, const Environment& env) const;

    // Makes the widgets: returns the outer widget and sets node.control
    // (the accessible control; the outer widget by default) and, for
    // containers, node.childLayout. Signals are connected here, once, to
    // trampolines that call the node's current element.
    virtual QWidget* create(RenderNode& node) const = 0;
    // Applies values, with signals blocked, writing only what differs from
    // what is shown. previous is null right after create.
    virtual void update(RenderNode& node, const Element* previous) const {}

    // The environment the children inherit (a navigation stack adds navigate).
    virtual std::shared_ptr<const Environment> environmentForChildren(RenderNode& node) const;
    // After the children were reconciled.
    virtual void childrenUpdated(RenderNode& node) const {}
    // Views shown inside this one, by slot.
    virtual const std::vector<View>& children() const;
    // Whether the child in slot waits to be made until it is wanted (a row
    // of a long list far below what is shown). A deferred child keeps its
    // view but has no widgets; the element asks for a rebuild once it wants
    // it. Only children not yet made are deferred.
    virtual bool isChildDeferred(RenderNode& node, std::size_t slot) const { return false; }
    // Puts a child's widget in place (default: node.childLayout at the index
    // counted over present siblings before it).
    virtual void placeChild(RenderNode& node, std::size_t slot, QWidget* child) const;
    // Takes a child's widget out before it is deleted.
    virtual void removeChild(RenderNode& node, std::size_t slot, QWidget* child) const {}
    // Called before the node's widgets go.
    virtual void willDestroy(RenderNode& node) const {}

    // For the inspector and for accessibility.
    virtual QString text(const RenderNode& node) const { return {}; }
    virtual QString accessibleTitle(const RenderNode& node) const { return text(node); }
    // What the pointer shows over the control when no help text is set.
    virtual QString toolTip(const RenderNode&) const { return {}; }
    // The control's accessible description where the view sets no help.
    virtual QString accessibleDescription(const RenderNode&) const { return {}; }
    // The value shown on screen (as of the last render or user input).
    virtual QVariant value(const RenderNode& node) const;
    // Changes the value as the user would, through the binding.
    virtual bool input(RenderNode& node, const QVariant& value) const { return false; }
    // Presses the control as the user would.
    virtual bool press(RenderNode& node) const { return false; }
    virtual QStringList options(const RenderNode& node) const { return {}; }

    // A row of a long list described only when it is made (LazyRows.h)
    // stands in for its view until then: it answers its identity among its
    // siblings and, when asked, the view it stands for. Others answer null.
    virtual const QString* placeholderIdentity() const { return nullptr; }
    virtual View describePlaceholder() const { return {}; }
};

// A row's identity among its siblings: its .id, else its navigation key (a
// row described only when made: the identity it was given); empty for a row
// matched by its slot.
const QString& rowIdentity(const View& view);

// Helper base: clone() for a copyable element.
template <class Derived>
class ElementBase : public Element {
public:
    std::shared_ptr<Element> clone() const override {
        return std::make_shared<Derived>(static_cast<const Derived&>(*this));
    }
};

// Per-node state an element keeps next to its widgets.
struct NodeState {
    virtual ~NodeState() = default;
};

// One rendered view: its current description and the widgets made for it.
struct RenderNode {
    Renderer* renderer = nullptr;
    RenderNode* parent = nullptr;
    std::size_t slot = 0;
    View view;
    std::shared_ptr<const Environment> env;
    QPointer<QWidget> widget;   // outer widget; null while absent
    QPointer<QWidget> control;  // accessible control
    QBoxLayout* childLayout = nullptr;
    QBoxLayout* rootLayout = nullptr;  // where a root node's widget goes
    std::vector<std::shared_ptr<RenderNode>> children;
    std::vector<std::unique_ptr<PresentationState>> presentations;
    std::unique_ptr<NodeState> state;
    std::function<void()> cancelTask;
    QPointer<QObject> events;    // event filter for hover and focus; lives with the widget
    QObject* ring = nullptr;     // highlight ring
    bool appeared = false;
    QVariant shownValue;         // the value the last render showed

    RenderNode();
    ~RenderNode();

    const Element& element() const { return *view.element(); }
    const Modifiers& mods() const { return view.modifiers(); }
    bool isPresent() const { return widget != nullptr; }
    template <class E>
    const E& elementAs() const {
        return static_cast<const E&>(element());
    }
    template <class S>
    S& stateAs() {
        if (!state) state = std::make_unique<S>();
        return static_cast<S&>(*state);
    }

    // Records that a widget's shown state was written during this pass.
    void touch(QWidget* w) const;
    // Writes value through binding as a user change: an undo step when the
    // binding is undoable, then a rebuild of the tree (see written).
    // The writes are the user's change of this node's control
    // (asUserChange), its undo and redo too.
    template <class T>
    void commit(const Binding<T>& binding, const T& value) {
        if (!runsClosures()) return;
        const quint64 refusedBefore = refusedWrites();
        if (binding.undoActionName()) {
            pushWrite(binding, value);
        } else {
            asUserChange([this, &binding, &value] { asControlChange([&binding, &value] { binding.set(value); }); });
        }
        written(refusedBefore);
    }
    // The writes the installed preference store has refused so far.
    static quint64 refusedWrites();
    // Ends a user's write begun when refusedWrites() answered refusedBefore:
    // when the store refused a write on the way, the tree shows what is
    // stored (Environment::showStoredAfterRefusal); then a rebuild.
    void written(quint64 refusedBefore);
    // Runs a user action (a button press), then rebuilds.
    void perform(const std::function<void()>& action);
    // Runs change as a change a control of this node makes: through the
    // environment's controlChanges when it has one.
    void asControlChange(const std::function<void()>& change) const;
    // Runs change as the user's change of the setting this node's control
    // shows: a write of it the store cannot save is told with the name the
    // control reads as (PreferenceStore::UserChange).
    void asUserChange(const std::function<void()>& change) const;
    // Whether user actions and binding writes run: not once the renderer
    // froze (Renderer::freeze), since a model they reach may be gone.
    bool runsClosures() const;
    // Steps pushed with the same non-zero merge key one after another merge
    // into one (a slider drag). A step does nothing, and leaves the stack,
    // once this renderer has gone or isAlive (when given) answers false.
    // Nothing is pushed or run once the renderer froze. The step, undone and
    // redone too, is the user's change of this node's control (asUserChange).
    void pushUndo(const QString& actionName, std::function<void()> redo, std::function<void()> undo,
                  quint64 mergeKey = 0, std::function<bool()> isAlive = {});
    // Writes value through an undoable binding as one undo step (see
    // pushUndo), which does nothing once the binding's owner has gone.
    template <class T>
    void pushWrite(const Binding<T>& binding, const T& value, quint64 mergeKey = 0) {
        const T old = binding.get();
        pushUndo(*binding.undoActionName(), [binding, value] { binding.set(value); },
                 [binding, old] { binding.set(old); }, mergeKey, [binding] { return binding.isAlive(); });
    }
    void changed();
    // Whether user input reaches this node (present, shown, enabled and not locked).
    bool acceptsInput() const;
    // Whether this node or one around it is locked (View::locked).
    bool isLocked() const;
};

// The number of present children in slots [from, slot).
int presentChildrenBefore(const RenderNode& node, std::size_t slot, std::size_t from = 0);

} // namespace Vistra
