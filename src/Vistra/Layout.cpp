/*
 * Builds the elements behind the layout views and turns their settings into Qt box layouts, size
 * limits and size policies. A view function or constructor fills an element with child views and
 * settings; create then makes a widget with a layout, update applies the settings, and the child
 * hooks place, realign or remove the children's widgets. Stacks do the most work: they decide for
 * each child whether to align it or let it fill the stack's width or height. Modifiers work on a
 * copy of the view, so the view they are called on keeps its settings.
 */
#include "Vistra/Layout.h"

#include "Vistra/WidgetSupport.h"

#include <QBoxLayout>
#include <QFrame>

namespace Vistra {

namespace {

// Maps an alignment to the axis across the stack: horizontal for a vertical stack, vertical for a
// horizontal one. Leading thus becomes AlignTop in an HStack, and FirstBaseline, which has no
// meaning across a column, becomes AlignLeading in a VStack. Top and Bottom map to the same flags
// in both.
Qt::Alignment qtAlignment(Alignment a, bool vertical) {
    switch (a) {
    case Alignment::Leading: return vertical ? Qt::AlignLeading : Qt::AlignTop;
    case Alignment::Trailing: return vertical ? Qt::AlignTrailing : Qt::AlignBottom;
    case Alignment::Top: return Qt::AlignTop;
    case Alignment::Bottom: return Qt::AlignBottom;
    case Alignment::FirstBaseline: return vertical ? Qt::AlignLeading : Qt::AlignBaseline;
    case Alignment::Center: break;
    }
    // Center leaves the switch to reach this line, which centres on the cross axis only.
    return vertical ? Qt::AlignHCenter : Qt::AlignVCenter;
}

class StackElement : public ElementBase<StackElement> {
public:
    std::vector<View> items;
    bool vertical = true;
    // Negative lets QBoxLayout take its spacing from the style or the parent layout.
    int spacing = -1;
    // Unset differs from Center: without a value no child gets an alignment, so each may fill its
    // cell.
    std::optional<Alignment> alignment;

    const char* typeName() const override { return vertical ? "VStack" : "HStack"; }
    bool canUpdate(const RenderNode& node, const Environment& env) const override {
        // The direction is given to the layout only in create, and update does not touch it, so a
        // node built for the other direction can't be reused.
        return Element::canUpdate(node, env) && node.elementAs<StackElement>().vertical == vertical;
    }
    QWidget* create(RenderNode& node) const override {
        return makeContainer(node, vertical ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight);
    }
    void update(RenderNode& node, const Element* previous) const override {
        auto* prev = static_cast<const StackElement*>(previous);
        // A null previous means no earlier settings to compare with, so the spacing is set
        // unconditionally.
        if (!prev || prev->spacing != spacing) node.childLayout->setSpacing(spacing);
    }
    // Runs after every rebuild of the children, once their own content stands.
    void childrenUpdated(RenderNode& node) const override {
        QBoxLayout* layout = node.childLayout;
        // placeChild already aligned each child, but that answer may rest on a child whose own
        // content was still unbuilt. It is worked out again here, and set only when it differs,
        // which spares the layout a needless invalidation.
        for (int i = 0; i < layout->count(); ++i) {
            QLayoutItem* item = layout->itemAt(i);
            QWidget* w = item->widget();
            if (!w) continue;
            const Qt::Alignment wanted = alignmentFor(w);
            if (item->alignment() != wanted) layout->setAlignment(w, wanted);
        }
    }
    const std::vector<View>& children() const override { return items; }
    void placeChild(RenderNode& node, std::size_t slot, QWidget* child) const override {
        // The slot counts absent children too, while the layout index must not: with slot 1
        // absent, the child in slot 2 goes to index 1.
        node.childLayout->insertWidget(presentChildrenBefore(node, slot), child, 0, alignmentFor(child));
    }
    void removeChild(RenderNode& node, std::size_t, QWidget* child) const override {
        // Takes the widget out of the layout only; QLayout neither deletes it nor changes its
        // parent.
        node.childLayout->removeWidget(child);
    }
    // Joins the texts of the present children in order and skips empty ones, so "Name", "" and
    // "42" give "Name 42" with a single space.
    QString text(const RenderNode& node) const override {
        QStringList parts;
        for (const auto& child : node.children)
            if (child->isPresent()) {
                const QString t = child->element().text(*child);
                if (!t.isEmpty()) parts << t;
            }
        return parts.join(QLatin1Char(' '));
    }
    QString accessibleTitle(const RenderNode&) const override { return {}; }

private:
    // A child that grows across the stack fills it, as does one whose height
    // follows its width (wrapped text): Qt would give an aligned child only
    // its preferred width, so wrapped text would overflow the height laid
    // out for it. The alignment places the other children.
    Qt::Alignment alignmentFor(QWidget* child) const {
        if (!alignment) return {};
        const Qt::Orientation across = vertical ? Qt::Horizontal : Qt::Vertical;
        if (fillsAcross(child, across)) return {};
        return qtAlignment(*alignment, vertical);
    }
    // Decided from the views' widgets themselves, whether or not they are
    // shown yet: Qt's layouts leave out a widget not shown, and a stack
    // built before its window shows (a sheet's content) is not built again
    // when it does, so an answer taken from them would hold a growing child
    // at its preferred width until something else changed.
    static bool fillsAcross(QWidget* w, Qt::Orientation across) {
        const QSizePolicy policy = w->sizePolicy();
        // An expanding policy settles it without looking inside; a frame with infiniteMaxWidth is
        // caught here.
        if (policy.expandingDirections() & across) return true;
        // A widget without a layout ends the recursion. Height for width matters only in a
        // vertical stack, where the width is the axis across.
        if (!w->layout()) return across == Qt::Horizontal && policy.hasHeightForWidth();
        // A container with a Fixed or Maximum policy lacks GrowFlag, so growing children can't
        // make it fill. Wrapped text inside it still can, which is why the search goes on with
        // grows false.
        const QSizePolicy::Policy grows = across == Qt::Horizontal ? policy.horizontalPolicy() : policy.verticalPolicy();
        return itemsFillAcross(w->layout(), across, grows & QSizePolicy::GrowFlag);
    }
    // Searches a layout's items, nested layouts included, for one that should fill the axis. With
    // grows false only a child whose height follows its width counts.
    static bool itemsFillAcross(const QLayout* layout, Qt::Orientation across, bool grows) {
        for (int i = 0; i < layout->count(); ++i) {
            QLayoutItem* item = layout->itemAt(i);
            if (QWidget* child = item->widget()) {
                // What the view hid, or a window of its own, takes no room.
                const bool hidden = child->isHidden() && child->testAttribute(Qt::WA_WState_ExplicitShowHide) &&
                                    !child->sizePolicy().retainSizeWhenHidden();
                if (hidden || child->isWindow()) continue;
                // Tested before grows, since wrapped text needs the full width even in a container
                // that doesn't grow.
                if (across == Qt::Horizontal && followsWidth(child)) return true;
                if (grows && fillsAcross(child, across)) return true;
            } else if (const QLayout* inner = item->layout()) {
                if (itemsFillAcross(inner, across, grows)) return true;
            } else if (grows && (item->expandingDirections() & across)) {
                return true;
            }
        }
        return false;
    }
    // Its height follows its width, or that of something inside it does.
    static bool followsWidth(QWidget* w) {
        if (!w->layout()) return w->sizePolicy().hasHeightForWidth();
        // Passing false turns off the growth tests, leaving a search for height-for-width widgets
        // at any depth.
        return itemsFillAcross(w->layout(), Qt::Horizontal, false);
    }
};

class GroupElement : public ElementBase<GroupElement> {
public:
    std::vector<View> items;
    const char* typeName() const override { return "Group"; }
    QWidget* create(RenderNode& node) const override { return makeContainer(node); }
    const std::vector<View>& children() const override { return items; }
    void removeChild(RenderNode& node, std::size_t, QWidget* child) const override {
        node.childLayout->removeWidget(child);
    }
};

class SpacerElement : public ElementBase<SpacerElement> {
public:
    int minLength = 0;
    bool divider = false;
    const char* typeName() const override { return divider ? "Divider" : "Spacer"; }
    bool canUpdate(const RenderNode& node, const Environment& env) const override {
        // A divider is a QFrame and a spacer a plain widget, so neither can be updated into the
        // other.
        return Element::canUpdate(node, env) && node.elementAs<SpacerElement>().divider == divider;
    }
    QWidget* create(RenderNode&) const override {
        if (divider) {
            auto* line = new QFrame;
            line->setFrameShape(QFrame::HLine);
            line->setFrameShadow(QFrame::Sunken);
            return line;
        }
        auto* w = new QWidget;
        // Expands both ways because the spacer doesn't know its stack's direction. For the same
        // reason update applies minLength to width and height alike: Spacer(10) in an HStack is
        // also at least 10 tall.
        w->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        w->setFocusPolicy(Qt::NoFocus);
        return w;
    }
    void update(RenderNode& node, const Element* previous) const override {
        if (!divider && (!previous || static_cast<const SpacerElement*>(previous)->minLength != minLength))
            node.widget->setMinimumSize(minLength, minLength);
    }
};

class EnvironmentReaderElement : public ElementBase<EnvironmentReaderElement> {
public:
    std::function<View(const Environment&)> content;
    // Holds exactly one view, empty until computed, because children() returns a reference to it.
    // It is mutable since create and update are const yet must store their result.
    mutable std::vector<View> computed{View()};
    const char* typeName() const override { return "EnvironmentReader"; }
    QWidget* create(RenderNode& node) const override {
        QWidget* w = makeContainer(node);
        computed[0] = content ? content(*node.env) : View();
        return w;
    }
    void update(RenderNode& node, const Element*) const override {
        // Runs content again on every update, so the child follows the environment; an empty
        // function gives an empty view.
        computed[0] = content ? content(*node.env) : View();
    }
    const std::vector<View>& children() const override { return computed; }
    QString text(const RenderNode& node) const override { return onlyChildText(node); }
    // A wrapper is no control: its child carries the name, read once.
    QString accessibleTitle(const RenderNode&) const override { return {}; }
};

// Serves both padding and frames: a container around one child, with margins and, when isFrame is
// set, size limits. A frame keeps the default zero margins.
class PaddingElement : public ElementBase<PaddingElement> {
public:
    std::vector<View> content;
    QMargins margins;
    FrameSpec frame;
    bool isFrame = false;
    const char* typeName() const override { return isFrame ? "Frame" : "Padding"; }
    QWidget* create(RenderNode& node) const override { return makeContainer(node); }
    void update(RenderNode& node, const Element*) const override {
        if (node.childLayout->contentsMargins() != margins) node.childLayout->setContentsMargins(margins);
        if (!isFrame) return;
        QWidget* w = node.widget;
        // A negative value means unset. A fixed width overrides both limits: width 200 gives
        // minimum and maximum 200, while width -1, minWidth -1 and maxWidth 300 give 0 to 300.
        // Height works the same way.
        const int minW = frame.width >= 0 ? frame.width : std::max(frame.minWidth, 0);
        const int maxW = frame.width >= 0 ? frame.width : frame.maxWidth >= 0 ? frame.maxWidth : QWIDGETSIZE_MAX;
        const int minH = frame.height >= 0 ? frame.height : std::max(frame.minHeight, 0);
        const int maxH = frame.height >= 0 ? frame.height : frame.maxHeight >= 0 ? frame.maxHeight : QWIDGETSIZE_MAX;
        w->setMinimumSize(minW, minH);
        w->setMaximumSize(maxW, maxH);
        // Only the horizontal policy changes. An enclosing vertical stack then sees the frame as
        // expanding and leaves it unaligned, so it gets the full width.
        if (frame.infiniteMaxWidth) w->setSizePolicy(QSizePolicy::Expanding, w->sizePolicy().verticalPolicy());
    }
    const std::vector<View>& children() const override { return content; }
    QString text(const RenderNode& node) const override { return onlyChildText(node); }
    // A wrapper is no control: its child carries the name, read once.
    QString accessibleTitle(const RenderNode&) const override { return {}; }
};

} // namespace

VStack::VStack(std::vector<View> children) : View(std::make_shared<StackElement>()) {
    editElement<StackElement>().items = std::move(children);
}
VStack VStack::spacing(int points) const {
    VStack v = *this;
    v.editElement<StackElement>().spacing = points;
    return v;
}
VStack VStack::alignment(Alignment alignment) const {
    VStack v = *this;
    v.editElement<StackElement>().alignment = alignment;
    return v;
}

HStack::HStack(std::vector<View> children) : View(std::make_shared<StackElement>()) {
    auto& e = editElement<StackElement>();
    e.items = std::move(children);
    // The element defaults to vertical, so this is what makes the stack a row.
    e.vertical = false;
}
HStack HStack::spacing(int points) const {
    HStack v = *this;
    v.editElement<StackElement>().spacing = points;
    return v;
}
HStack HStack::alignment(Alignment alignment) const {
    HStack v = *this;
    v.editElement<StackElement>().alignment = alignment;
    return v;
}

Group::Group(std::vector<View> children) : View(std::make_shared<GroupElement>()) {
    editElement<GroupElement>().items = std::move(children);
}

View Spacer(int minLength) {
    auto e = std::make_shared<SpacerElement>();
    e->minLength = minLength;
    return View(e);
}

View Divider() {
    auto e = std::make_shared<SpacerElement>();
    e->divider = true;
    return View(e);
}

View EnvironmentReader(std::function<View(const Environment&)> content) {
    auto e = std::make_shared<EnvironmentReaderElement>();
    e->content = std::move(content);
    return View(e);
}

namespace {
// A padding or frame view whose element can be changed in place (copied
// first when shared), keeping the view's modifiers.
class WrapperView : public View {
public:
    explicit WrapperView(const View& view) : View(view) {}
    PaddingElement& wrapper() { return editElement<PaddingElement>(); }
};
} // namespace

View changingWrappedContent(const View& view, const std::function<View(const View&)>& change) {
    // The cast gives null for any other element, which ends the recursion: change gets the first
    // view that is not a padding or frame.
    const auto* padding = dynamic_cast<const PaddingElement*>(view.element());
    if (!padding || padding->content.size() != 1) return change(view);
    WrapperView changed(view);
    View& content = changed.wrapper().content.front();
    // For a padding around a frame around a button, change is called once, with the button; the
    // frame and then the padding are rebuilt around its result. The wrappers edited belong to the
    // copy, so the view passed in stays as it was.
    content = changingWrappedContent(content, change);
    return View(changed);
}

View makePadding(const View& content, const QMargins& margins) {
    auto e = std::make_shared<PaddingElement>();
    e->content = {content};
    e->margins = margins;
    return View(e);
}

View makeFrame(const View& content, const FrameSpec& frameSpec) {
    auto e = std::make_shared<PaddingElement>();
    e->content = {content};
    e->frame = frameSpec;
    e->isFrame = true;
    return View(e);
}

} // namespace Vistra
