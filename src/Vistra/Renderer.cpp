#include "Vistra/DynamicProperty.h"
#include "Vistra/Renderer.h"

#include "Platform/Localization.h"
#include "Platform/Log.h"
#include "Platform/PreferenceStore.h"
#include "Platform/Scheduler.h"
#include "Platform/Services.h"
#include "Vistra/Accessibility.h"
#include "Vistra/HighlightRing.h"
#include "Vistra/Lock.h"
#include "Vistra/MenuSupport.h"

#include <QAbstractButton>
#include <QBoxLayout>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QUndoCommand>
#include <QUndoStack>
#include <algorithm>
#include <unordered_map>
#include <utility>

namespace Vistra {

namespace {

const std::vector<View>& noViews() {
    static const std::vector<View> none;
    return none;
}

// One undoable change made through a binding. It belongs to the page that
// made it: once that page's renderer has gone, or the binding's objects
// have (isAlive), undo and redo do nothing and the step leaves the stack.
class BindingUndoCommand final : public QUndoCommand {
public:
    BindingUndoCommand(const QString& text, std::function<void()> redo, std::function<void()> undo,
                       std::weak_ptr<std::function<void()>> after, quint64 mergeKey, std::function<bool()> isAlive)
        : QUndoCommand(text), _redo(std::move(redo)), _undo(std::move(undo)), _after(std::move(after)),
          _mergeKey(mergeKey), _isAlive(std::move(isAlive)) {}
    void redo() override { run(_redo); }
    void undo() override { run(_undo); }
    int id() const override { return _mergeKey ? 0x5649 : -1; }
    bool mergeWith(const QUndoCommand* other) override {
        auto* next = static_cast<const BindingUndoCommand*>(other);
        if (next->_mergeKey != _mergeKey) return false;
        _redo = next->_redo;
        return true;
    }

private:
    void run(const std::function<void()>& f) {
        auto after = _after.lock();
        if (!after || (_isAlive && !_isAlive())) {
            setObsolete(true);  // the stack drops it
            return;
        }
        f();
        (*after)();
    }
    std::function<void()> _redo, _undo;
    std::weak_ptr<std::function<void()>> _after;
    quint64 _mergeKey;
    std::function<bool()> _isAlive;
};

void showContextMenu(RenderNode* node, QObject* nodeLifetime, const QPoint& pos);

// Hover, focus, field-change and context-menu events of one node, passed to
// the node's current closures. It lives as long as the node's widget, so
// connections made with it as context end with the node's presence (a
// hosted widget outlives the node that shows it). A node that goes first
// lets it forget the node: a widget being deleted still sends focus and
// hover events through it.
class NodeEvents final : public QObject {
public:
    NodeEvents(RenderNode* node, QWidget* parent) : QObject(parent), _node(node) {}

    void forget() { _node = nullptr; }

    void offerContextMenu(QWidget* control) {
        if (_menuControls.contains(control)) return;
        _menuControls.insert(control);
        control->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(control, &QWidget::customContextMenuRequested, this, [this](const QPoint& pos) {
            if (_node) showContextMenu(_node, this, pos);
        });
    }

    void watch(QWidget* w) {
        if (_watched.contains(w)) return;
        _watched.insert(w);
        w->installEventFilter(this);
    }
    void observe(Platform::ObservableObject* owner) {
        if (!owner || _owners.contains(owner)) return;
        _owners.insert(owner);
        connect(owner, &Platform::ObservableObject::fieldDidChange, this, [this, owner](const void* field) {
            if (!_node || !_node->runsClosures()) return;
            for (const auto& change : _node->mods().onFieldChange)
                if (change.owner == owner && change.field == field && change.action) change.action();
        });
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (!_node || !_node->runsClosures()) return QObject::eventFilter(watched, event);
        const auto& m = _node->mods();
        switch (event->type()) {
        case QEvent::Enter:
            if (m.onHover) m.onHover(true);
            break;
        case QEvent::Leave:
            if (m.onHover) m.onHover(false);
            break;
        case QEvent::FocusIn:
            if (m.focused && !m.focused->get()) _node->commit(*m.focused, true);
            break;
        case QEvent::FocusOut:
            if (m.focused && m.focused->get()) _node->commit(*m.focused, false);
            break;
        default:
            break;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    RenderNode* _node;
    QSet<QWidget*> _watched;
    QSet<Platform::ObservableObject*> _owners;
    QSet<QWidget*> _menuControls;
};

NodeEvents& eventsOf(RenderNode& node) {
    if (!node.events) node.events = new NodeEvents(&node, node.widget);
    return *static_cast<NodeEvents*>(node.events.data());
}

// The menu's items reach the node only while nodeLifetime (its events
// object) lives: a choice made after the node went does nothing.
void showContextMenu(RenderNode* node, QObject* nodeLifetime, const QPoint& pos) {
    QWidget* control = node->control;
    const auto& items = node->mods().contextMenu;
    if (!control || items.empty()) return;
    auto* menu = new ItemMenu(control);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    showMenuItems(menu, items, [node, lifetime = QPointer<QObject>(nodeLifetime)](std::size_t i) {
        if (!lifetime) return;
        const auto& current = node->mods().contextMenu;
        if (i < current.size()) node->perform(current[i].action);
    });
    menu->popup(control->mapToGlobal(pos));
}

// A heading made of several views (a title over its instructions) is named
// by its first text, which is its title.
QString headingText(const RenderNode& node) {
    if (qobject_cast<const QLabel*>(node.control.data())) return {};   // a label reads its own text
    for (const auto& child : node.children) {
        if (!child->isPresent()) continue;
        const QString text = child->element().text(*child);
        if (!text.isEmpty()) return text;
    }
    return node.element().text(node);
}

} // namespace

// Showing a widget in a shown parent lays out that parent and each shown
// ancestor above it at once, so rows made one by one in a shown container
// would lay the page out once per row. While a pass makes a run of rows
// there, the container's layout waits; after the run it and its ancestors
// are laid out once, as showing the run's last row alone would have. Rows
// kept between runs are updated with the layout as it would be without the
// hold.
class Renderer::RowLayoutHold {
public:
    RowLayoutHold() = default;
    RowLayoutHold(const RowLayoutHold&) = delete;
    RowLayoutHold& operator=(const RowLayoutHold&) = delete;
    ~RowLayoutHold() { release(); }

    // Before a child of node is made.
    void hold(const RenderNode& node) {
        if (_layout || !node.childLayout) return;
        QWidget* holder = node.childLayout->parentWidget();
        QLayout* top = holder && holder->isVisible() ? holder->layout() : nullptr;
        if (!top || !top->isEnabled()) return;
        top->setEnabled(false);
        _layout = top;
    }
    // After a child was made: whether its widget shows.
    void made(const RenderNode& child) {
        if (_layout && child.widget && !child.widget->isHidden()) _shown = true;
    }
    // Before a kept child is updated, and at the end of the pass.
    void release() {
        QPointer<QLayout> layout = std::exchange(_layout, nullptr);
        const bool shown = std::exchange(_shown, false);
        if (!layout) return;
        layout->setEnabled(true);
        if (!shown) return;
        for (QWidget* w = layout->parentWidget(); w && w->isVisible() && w->layout(); w = w->parentWidget()) {
            w->layout()->activate();
            if (w->isWindow()) break;
        }
    }

private:
    QPointer<QLayout> _layout;
    bool _shown = false;
};

// ---- RenderNode ----

RenderNode::RenderNode() = default;
RenderNode::~RenderNode() {
    if (events) static_cast<NodeEvents*>(events.data())->forget();
}
PresentationState::~PresentationState() = default;

void RenderNode::touch(QWidget* w) const { renderer->touch(w); }

bool RenderNode::runsClosures() const { return !renderer || !renderer->isFrozen(); }

void RenderNode::perform(const std::function<void()>& action) {
    if (!runsClosures()) return;
    if (action) asControlChange(action);
    changed();
}

void RenderNode::asControlChange(const std::function<void()>& change) const {
    if (env && env->controlChanges) env->controlChanges(change);
    else change();
}

void RenderNode::asUserChange(const std::function<void()>& change) const {
    const Platform::PreferenceStore::UserChange userChange(control ? control->accessibleName() : QString());
    change();
}

void RenderNode::changed() { renderer->requestRebuild(); }

quint64 RenderNode::refusedWrites() { return Platform::Services::current().preferences().refusedWriteCount(); }

void RenderNode::written(quint64 refusedBefore) {
    if (refusedWrites() != refusedBefore)
        if (const std::shared_ptr<const Environment> shown = env; shown && shown->showStoredAfterRefusal)
            shown->showStoredAfterRefusal();
    changed();
}

void RenderNode::pushUndo(const QString& actionName, std::function<void()> redo, std::function<void()> undo,
                          quint64 mergeKey, std::function<bool()> isAlive) {
    if (!runsClosures()) return;
    using UserChange = Platform::PreferenceStore::UserChange;
    const QString name = control ? control->accessibleName() : QString();
    redo = UserChange::named(name, std::move(redo));
    undo = UserChange::named(name, std::move(undo));
    QUndoStack* stack = env ? env->undoStack : nullptr;
    if (!stack) {
        asControlChange(redo);
        return;
    }
    // Pushing runs the step: the control's change.
    asControlChange([&] {
        stack->push(new BindingUndoCommand(Platform::localized(actionName), std::move(redo), std::move(undo),
                                           renderer->rebuildHook(), mergeKey, std::move(isAlive)));
    });
}

bool RenderNode::isLocked() const {
    for (const RenderNode* n = this; n; n = n->parent)
        if (!n->view.isEmpty() && n->mods().locked) return true;
    return false;
}

bool RenderNode::acceptsInput() const {
    for (const RenderNode* n = this; n; n = n->parent)
        if (!n->widget || n->mods().hidden || n->mods().locked) return false;
    return control && control->isEnabled() && widget->isEnabled();
}

int presentChildrenBefore(const RenderNode& node, std::size_t slot, std::size_t from) {
    int n = 0;
    for (std::size_t i = from; i < slot && i < node.children.size(); ++i)
        if (node.children[i]->isPresent()) ++n;
    return n;
}

const QString& rowIdentity(const View& view) {
    if (const Element* element = view.element())
        if (const QString* identity = element->placeholderIdentity()) return *identity;
    const Modifiers& m = view.modifiers();
    return m.id.isEmpty() ? m.navigationKey : m.id;
}

// ---- Element defaults ----

std::shared_ptr<Element> cloneElement(const Element& element) { return element.clone(); }

bool Element::canUpdate(const RenderNode& node, const Environment&) const {
    return typeid(node.element()) == typeid(*this);
}

const std::vector<View>& Element::children() const { return noViews(); }

QVariant Element::value(const RenderNode& node) const { return node.shownValue; }

std::shared_ptr<const Environment> Element::environmentForChildren(RenderNode& node) const { return node.env; }

void Element::placeChild(RenderNode& node, std::size_t slot, QWidget* child) const {
    if (node.childLayout) node.childLayout->insertWidget(presentChildrenBefore(node, slot), child);
}

// ---- Renderer ----

Renderer::Renderer(std::function<void()> requestRebuild)
    : _requestRebuild(std::make_shared<std::function<void()>>(std::move(requestRebuild))),
      _root(std::make_shared<RenderNode>()) {
    _root->renderer = this;
}

Renderer::~Renderer() {
    destroy(*_root);
}

void Renderer::render(const View& view, const Environment& env, QBoxLayout* layout) {
    _touched.clear();
    _root->rootLayout = layout;
    ++_depth;
    reconcile(*_root, view, std::make_shared<const Environment>(env));
    --_depth;
    runPending();
}

void Renderer::runPending() {
    if (_depth > 0) return;
    // Actions may queue more (an appearing sheet's content); run them all.
    while (!_pending.empty()) {
        auto pending = std::move(_pending);
        _pending.clear();
        for (auto& action : pending) action();
    }
}

std::shared_ptr<const Environment> Renderer::environmentFor(const View& view,
                                                            const std::shared_ptr<const Environment>& parent) {
    const auto& changes = view.modifiers().environment;
    if (changes.empty()) return parent;
    auto env = std::make_shared<Environment>(*parent);
    for (const auto& change : changes) change(*env);
    return env;
}

void Renderer::reconcile(RenderNode& node, const View& given, const std::shared_ptr<const Environment>& parentEnv) {
    node.renderer = this;
    // A row described only when made is described now.
    const bool placeholder = given.element() && given.element()->placeholderIdentity();
    const View described = placeholder ? given.element()->describePlaceholder() : View();
    const View& next = placeholder ? described : given;
    const bool present = !next.isEmpty() && !next.modifiers().absent;
    if (!present) {
        if (node.isPresent()) destroy(node);
        node.view = next;
        return;
    }
    auto env = environmentFor(next, parentEnv);
    ++_depth;
    if (node.isPresent() && next.element()->canUpdate(node, *env)) {
        const View previous = node.view;
        node.view = next;
        node.env = std::move(env);
        update(node, previous);
    } else {
        if (node.isPresent()) destroy(node);
        node.view = next;
        node.env = std::move(env);
        create(node, next);
    }
    --_depth;
}

void Renderer::create(RenderNode& node, const View& next) {
    const Element& element = next.element()[0];
    QWidget* w = element.create(node);
    node.widget = w;
    if (!node.control) node.control = w;
    touch(w);
    place(node);
    reconcileChildren(node, nullptr);
    element.update(node, nullptr);
    element.childrenUpdated(node);
    applyModifiers(node, nullptr);
    updatePresentations(*this, node);
    if (_onScreen) appear(node);
}

void Renderer::update(RenderNode& node, const View& previous) {
    node.element().update(node, previous.element());
    RowLayoutHold hold;
    reconcileChildren(node, &previous.element()->children(), &hold);
    hold.release();
    node.element().childrenUpdated(node);
    applyModifiers(node, &previous.modifiers());
    updatePresentations(*this, node);
}

void Renderer::place(RenderNode& node) {
    if (node.parent)
        node.parent->element().placeChild(*node.parent, node.slot, node.widget);
    else if (node.rootLayout)
        node.rootLayout->addWidget(node.widget);
}

namespace {

const QString& identityOf(const View& view) { return rowIdentity(view); }

#ifndef NDEBUG

// What a slot holds, as far as the renderer can tell rows apart: the key of
// a keyed row, else the kind of view (an empty view has none).
QString slotShape(const View& view) {
    if (!identityOf(view).isEmpty()) return QStringLiteral("#") + identityOf(view);
    return view.isEmpty() ? QString() : QString::fromLatin1(typeid(*view.element()).name());
}

// Rows without a key are matched by slot: one added or removed in the middle
// binds every such row after it to another row's widgets. Logs that as an
// error, once per pass and parent. Rows of the same kind cannot be told
// apart here: a shift among them goes unseen.
void checkUnkeyedShift(const RenderNode& node, const std::vector<std::shared_ptr<RenderNode>>& old,
                       const std::vector<View>& views, const std::vector<std::shared_ptr<RenderNode>>& matched) {
    const auto unkeyed = [](const View& view) { return !view.isEmpty() && identityOf(view).isEmpty(); };
    const auto unkeyedOld = std::count_if(old.begin(), old.end(), [&](const auto& n) { return unkeyed(n->view); });
    if (unkeyedOld == std::count_if(views.begin(), views.end(), unkeyed)) return;
    const std::size_t common = std::min(old.size(), views.size());
    std::size_t first = 0;
    while (first < common && slotShape(old[first]->view) == slotShape(views[first])) ++first;
    for (std::size_t i = first; i < common; ++i) {
        if (!identityOf(views[i]).isEmpty() || views[i].isEmpty() || matched[i] != old[i] || !old[i]->isPresent())
            continue;
        BVLOG_ERROR() << "Vistra: a row without a key was added to or removed from the middle of a "
                      << node.element().typeName() << " (slot " << first << "); the rows after it bind to "
                      << "other rows' widgets: give the rows an id or a navigation key";
        return;
    }
}
#endif

} // namespace

void Renderer::reconcileChildren(RenderNode& node, const std::vector<View>* previous, RowLayoutHold* hold) {
    const auto& views = node.element().children();
    if (views.empty() && node.children.empty()) return;

    // Match each new view with the node that showed the same identity (the
    // n-th of a repeated one with the n-th), or, for views without one, the
    // node without one in the same slot.
    std::vector<std::shared_ptr<RenderNode>> old = std::move(node.children);
    node.children.clear();
    // Views that kept their places (the usual rebuild: nothing came, went
    // or moved before them) match in order, without a lookup. After them,
    // among a few siblings an identity is looked up in order; among many,
    // through the first old slot of each identity and, from each slot, the
    // next one with the same identity.
    constexpr std::size_t none = std::size_t(-1);
    constexpr std::size_t fewSiblings = 16;
    std::vector<std::shared_ptr<RenderNode>> matched(views.size());
    std::vector<bool> taken(old.size(), false);
    bool moved = false;
    std::size_t lastOld = 0;
    std::size_t kept = 0;
    for (const std::size_t common = std::min(old.size(), views.size());
         kept < common && identityOf(old[kept]->view) == identityOf(views[kept]); ++kept) {
        taken[kept] = true;
        if (old[kept]->isPresent()) lastOld = kept;
        matched[kept] = old[kept];
    }
    std::unordered_map<QString, std::size_t> byKey;
    std::vector<std::size_t> nextSame;
    if (old.size() - kept > fewSiblings) {
        nextSame.assign(old.size(), none);
        for (std::size_t i = old.size(); i-- > kept;) {
            const QString& key = identityOf(old[i]->view);
            if (key.isEmpty()) continue;
            auto [it, first] = byKey.try_emplace(key, i);
            if (!first) {
                nextSame[i] = it->second;
                it->second = i;
            }
        }
    }
    for (std::size_t i = kept; i < views.size(); ++i) {
        const QString& key = identityOf(views[i]);
        std::size_t j = old.size();
        if (!key.isEmpty() && old.size() - kept <= fewSiblings) {
            for (std::size_t k = kept; k < old.size(); ++k)
                if (!taken[k] && identityOf(old[k]->view) == key) {
                    j = k;
                    break;
                }
        } else if (!key.isEmpty()) {
            auto it = byKey.find(key);
            if (it != byKey.end() && it->second != none) {
                j = it->second;
                it->second = nextSame[j];
            }
        } else if (i < old.size() && identityOf(old[i]->view).isEmpty()) {
            j = i;
        }
        if (j < old.size() && !taken[j]) {
            taken[j] = true;
            if (old[j]->isPresent()) {
                if (j < lastOld) moved = true;
                lastOld = j;
            }
            matched[i] = old[j];
        }
    }
#ifndef NDEBUG
    checkUnkeyedShift(node, old, views, matched);
#endif
    // Remove what is gone first, so that the layout holds only kept widgets.
    for (std::size_t j = 0; j < old.size(); ++j)
        if (!taken[j]) destroy(*old[j]);

    if (moved) {
        // Keyed rows changed order: take the kept widgets out, they go back in order below.
        for (auto& child : matched)
            if (child && child->isPresent()) node.element().removeChild(node, child->slot, child->widget);
    }
    for (std::size_t i = 0; i < views.size(); ++i) {
        if (!matched[i]) {
            matched[i] = std::make_shared<RenderNode>();
            matched[i]->renderer = this;
        }
        matched[i]->parent = &node;
        matched[i]->slot = i;
    }
    node.children = std::move(matched);
    const auto childEnv = node.element().environmentForChildren(node);
    for (std::size_t i = 0; i < views.size(); ++i) {
        RenderNode& child = *node.children[i];
        if (!child.isPresent() && !_makesEveryRow && node.element().isChildDeferred(node, i)) {
            child.renderer = this;
            child.view = views[i];
            child.env = childEnv;
            continue;
        }
        QWidget* before = child.widget;
        const bool fresh = !child.isPresent();
        if (hold && fresh) hold->hold(node);
        else if (hold) hold->release();
        reconcile(child, views[i], childEnv);
        if (hold && fresh) hold->made(child);
        if (moved && before && child.widget == before) {
            node.element().placeChild(node, i, child.widget);
            child.widget->setVisible(!child.mods().hidden);
        }
    }
    (void)previous;
}

void Renderer::applyModifiers(RenderNode& node, const Modifiers* previous) {
    const Modifiers& m = node.mods();
    QWidget* c = node.control;
    QWidget* w = node.widget;
    const bool fresh = previous == nullptr;

    if (c->objectName() != m.navigationKey) {
        c->setObjectName(m.navigationKey);
        if (!fresh) touch(c);
    }
    QString name = m.accessibilityLabel ? m.accessibilityLabel->resolved() : node.element().accessibleTitle(node);
    // A control without a title of its own takes the label of the row that holds it.
    if (name.isEmpty()) name = dynamicProperty(c, "vistraLabelledBy").toString();
    if (name.isEmpty() && m.accessibilityTraits && m.accessibilityTraits->isHeader) name = headingText(node);
    if (c->accessibleName() != name) {
        c->setAccessibleName(name);
        if (!fresh) touch(c);
    }
    nameTextFieldOfPopUp(c);
    const QString help = m.help ? m.help->resolved() : node.element().accessibleDescription(node);
    const QString tip = m.help ? help : node.element().toolTip(node);
    if (c->toolTip() != tip || c->accessibleDescription() != help) {
        c->setToolTip(tip);
        c->setAccessibleDescription(help);
        if (!fresh) touch(c);
    }
    const QVariant value = m.accessibilityValue ? QVariant(m.accessibilityValue->resolved()) : QVariant();
    const AccessibilityTraits* traits = m.accessibilityTraits ? &*m.accessibilityTraits : nullptr;
    if (exposeAccessibility(c, value, traits) && !fresh) touch(c);
    // Direction is inherited through the widget tree; only a view that sets it applies it.
    if (!m.environment.empty() && w->layoutDirection() != node.env->layoutDirection) {
        w->setLayoutDirection(node.env->layoutDirection);
        if (!fresh) touch(w);
    }
    if (w->testAttribute(Qt::WA_ForceDisabled) != m.disabled) {
        w->setEnabled(!m.disabled);
        if (!fresh) touch(w);
    }
    // A locked view's widgets refuse input; its control, and every control
    // inside it, reads as unavailable.
    if (lockWidgets(w, m.locked) && !fresh) touch(w);
    if (exposeLocked(c, node.isLocked()) && !fresh) touch(c);
    if (node.isLocked()) exposeLockedParts(c);
    if (fresh && !m.hidden && !w->isHidden() && w->parentWidget() && !w->parentWidget()->isVisible()) {
        // A new widget in a container not shown yet shows with it, once the
        // container has given it its place: showing it now would lay it out
        // at a size it never has.
        w->ensurePolished();
    } else if (fresh || w->isHidden() != m.hidden) {
        if (m.hidden) {
            QSizePolicy policy = w->sizePolicy();
            policy.setRetainSizeWhenHidden(true);
            w->setSizePolicy(policy);
        }
        w->setVisible(!m.hidden);
        if (!fresh) touch(w);
    }
    if (auto* button = qobject_cast<QAbstractButton*>(c)) {
        const QKeySequence shortcut = m.keyboardShortcut.value_or(QKeySequence());
        if (button->shortcut() != shortcut) button->setShortcut(shortcut);
        if (auto* push = qobject_cast<QPushButton*>(c); push && push->isDefault() != m.isDefaultAction) {
            push->setDefault(m.isDefaultAction);
            push->setAutoDefault(m.isDefaultAction);
        }
    }
    if (m.onHover) {
        eventsOf(node).watch(w);
        w->setAttribute(Qt::WA_Hover);
    }
    if (m.focused) {
        eventsOf(node).watch(c);
        if (m.focused->get() && !c->hasFocus()) {
            QPointer<QWidget> target = c;
            queue([target] {
                if (!target) return;
                target->setFocus(Qt::OtherFocusReason);
                // A field given the focus holds its text selected, as Tab leaves it: typing replaces it.
                if (auto* field = qobject_cast<QLineEdit*>(target.data())) field->selectAll();
            });
        }
    }
    for (const auto& change : m.onFieldChange) eventsOf(node).observe(change.owner);
    if (!m.contextMenu.empty()) eventsOf(node).offerContextMenu(c);
    if (m.highlight && (fresh || !previous->highlight)) {
        if (!node.ring) node.ring = new HighlightRing(w);
        static_cast<HighlightRing*>(node.ring)->flash();
    } else if (!m.highlight && node.ring) {
        static_cast<HighlightRing*>(node.ring)->setOpacity(0);
    }
    if (previous) {
        for (std::size_t i = 0; i < m.onChange.size() && i < previous->onChange.size(); ++i) {
            if (m.onChange[i].value != previous->onChange[i].value && m.onChange[i].action) {
                auto action = m.onChange[i].action;
                auto value = m.onChange[i].value;
                queue([this, action, value] {
                    if (!_frozen) action(value);
                });
            }
        }
    }
}

void Renderer::appear(RenderNode& node) {
    if (node.appeared || !node.isPresent()) return;
    node.appeared = true;
    const Modifiers& m = node.mods();
    if (!m.hasLifecycleHooks()) return;
    RenderNode* n = &node;
    if (m.onAppear) queue([this, action = m.onAppear] {
        if (!_frozen) action();
    });
    if (m.task) queue([this, n, start = m.task] {
        if (n->appeared && !_frozen) n->cancelTask = start();
    });
}

void Renderer::disappear(RenderNode& node) {
    if (!node.appeared) return;
    node.appeared = false;
    if (node.cancelTask) {
        auto cancel = std::move(node.cancelTask);
        node.cancelTask = nullptr;
        queue(cancel);
    }
    if (node.mods().onDisappear) queue([this, action = node.mods().onDisappear] {
        if (!_frozen) action();
    });
}

void Renderer::freeze() {
    if (_frozen) return;
    _frozen = true;
    _requestRebuild.reset();  // undo steps and state objects holding the hook do nothing
    closeEveryPresentation(*_root);
    runPending();   // the closed trees' task cancellations
}

void Renderer::closeEveryPresentation(RenderNode& node) {
    // Closing a presentation takes the ones opened over it with it.
    for (auto& child : node.children) closeEveryPresentation(*child);
    closePresentations(*this, node);
}

void Renderer::setOnScreen(bool onScreen) {
    if (_onScreen == onScreen) return;
    _onScreen = onScreen;
    ++_depth;
    setTreeOnScreen(*_root, onScreen);
    --_depth;
    runPending();
}

void Renderer::setTreeOnScreen(RenderNode& node, bool onScreen) {
    if (!node.isPresent()) return;
    if (onScreen) appear(node);
    for (auto& child : node.children) setTreeOnScreen(*child, onScreen);
    for (auto& p : node.presentations)
        if (p && p->root) setTreeOnScreen(*p->root, onScreen);
    if (!onScreen) disappear(node);
}

void Renderer::destroy(RenderNode& node, bool deleteWidget) {
    for (auto& child : node.children) destroy(*child, false);
    node.children.clear();
    closePresentations(*this, node);
    disappear(node);
    if (node.widget) {
        node.element().willDestroy(node);
        if (deleteWidget) {
            if (node.parent) node.parent->element().removeChild(*node.parent, node.slot, node.widget);
            delete node.widget.data();
        }
    }
    node.widget = nullptr;
    node.control = nullptr;
    node.childLayout = nullptr;
    if (node.events) static_cast<NodeEvents*>(node.events.data())->forget();
    node.events = nullptr;
    node.ring = nullptr;
    node.state.reset();
}

void Renderer::forEachNode(const std::function<bool(RenderNode&)>& visit) { forEachNode(*_root, visit); }

void Renderer::forEachNode(RenderNode& from, const std::function<bool(RenderNode&)>& visit) {
    if (!visit(from)) return;
    for (auto& child : from.children) forEachNode(*child, visit);
    for (auto& p : from.presentations) {
        if (p && p->root) forEachNode(*p->root, visit);
        if (p && p->toolbar) forEachNode(*p->toolbar, visit);
    }
}

bool Renderer::hasDeferredRows() {
    bool found = false;
    forEachNode([&](RenderNode& n) {
        if (found || !n.isPresent()) return false;
        for (const auto& child : n.children)
            if (!child->isPresent() && !child->view.isEmpty() && !child->mods().absent) found = true;
        return !found;
    });
    return found;
}

void Renderer::makeDeferredRows() {
    _makesEveryRow = true;
    ++_depth;
    makeDeferredRowsIn(*_root);
    --_depth;
    runPending();
}

void Renderer::makeDeferredRowsIn(RenderNode& node) {
    if (!node.isPresent()) return;
    bool made = false;
    RowLayoutHold hold;
    for (const auto& child : node.children) {
        if (!child->isPresent() && !child->view.isEmpty() && !child->mods().absent) {
            // A waiting row kept its view and the environment it would inherit.
            hold.hold(node);
            const View view = child->view;
            reconcile(*child, view, child->env);
            hold.made(*child);
            made = true;
        } else {
            hold.release();
            makeDeferredRowsIn(*child);
        }
    }
    hold.release();
    for (auto& p : node.presentations) {
        if (p && p->root) makeDeferredRowsIn(*p->root);
        if (p && p->toolbar) makeDeferredRowsIn(*p->toolbar);
    }
    if (made) node.element().childrenUpdated(node);
}

RenderNode* Renderer::findByNavigationKey(const QString& key) {
    RenderNode* found = nullptr;
    forEachNode([&](RenderNode& n) {
        if (found) return false;
        if (n.isPresent() && n.mods().navigationKey == key) found = &n;
        return !found;
    });
    return found;
}

} // namespace Vistra
