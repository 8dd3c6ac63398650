/*
 * Shows a checkable header above an indented body that is hidden while collapsed. The children are
 * handed over in either state, so collapsing hides their widgets and does not remove them. A click
 * flips the header first, then commits the new state to the binding; update() reads the binding
 * and brings header, arrow and body into line with it.
 */
#include "Vistra/DisclosureGroup.h"

#include "Vistra/WidgetSupport.h"

#include <QBoxLayout>
#include <QToolButton>

namespace Vistra {

namespace {

struct DisclosureState : NodeState {
    QToolButton* toggle = nullptr;
    QWidget* body = nullptr;
};

class DisclosureElement : public ElementBase<DisclosureElement> {
public:
    LocalizedString title;
    Binding<bool> isExpanded;
    std::vector<View> content;

    const char* typeName() const override { return "DisclosureGroup"; }
    QWidget* create(RenderNode& node) const override {
        auto& s = node.stateAs<DisclosureState>();
        QBoxLayout* layout = makeBoxWidget();
        s.toggle = new QToolButton;
        s.toggle->setCheckable(true);
        s.toggle->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        s.toggle->setAutoRaise(true);
        s.toggle->setFocusPolicy(Qt::StrongFocus);
        layout->addWidget(s.toggle);
        s.body = makeContainer(node);
        node.childLayout->setContentsMargins(16, 0, 0, 0);
        layout->addWidget(s.body);
        node.control = s.toggle;
        RenderNode* n = &node;
        QObject::connect(s.toggle, &QToolButton::toggled, s.toggle,
                         [n](bool on) { n->commit(n->elementAs<DisclosureElement>().isExpanded, on); });
        return layout->parentWidget();
    }
    void update(RenderNode& node, const Element*) const override {
        auto& s = node.stateAs<DisclosureState>();
        const QString text = title.resolved();
        if (s.toggle->text() != text) {
            s.toggle->setText(text);
            node.touch(s.toggle);
        }
        const bool expanded = isExpanded.get();
        // Both parts are needed. After a click on a collapsed group the header is already checked
        // and matches the binding, but the body is still hidden, so the second test lets the
        // update through. If the binding ignored the write, the first test catches the header and
        // unchecks it.
        if (s.toggle->isChecked() != expanded || s.body->isHidden() == expanded) {
            // Without this, setChecked() would emit toggled and commit the model's own value back
            // as a user change.
            QSignalBlocker b(s.toggle);
            s.toggle->setChecked(expanded);
            s.toggle->setArrowType(expanded ? Qt::DownArrow : Qt::RightArrow);
            s.body->setHidden(!expanded);
            node.touch(s.toggle);
        }
    }
    const std::vector<View>& children() const override { return content; }
    void removeChild(RenderNode& node, std::size_t, QWidget* child) const override {
        node.childLayout->removeWidget(child);
    }
    QString text(const RenderNode&) const override { return title.resolved(); }
    QVariant value(const RenderNode& node) const override {
        // Answers from the button, so it gives the state on screen. The cast is needed because
        // stateAs() can create the state and is not const.
        return const_cast<RenderNode&>(node).stateAs<DisclosureState>().toggle->isChecked();
    }
    bool input(RenderNode& node, const QVariant& v) const override {
        // Writes the binding and leaves the widgets to the next update(), unlike press(), which
        // flips the button first. A value that does not convert to bool reads as false and
        // collapses the group.
        node.commit(isExpanded, v.toBool());
        return true;
    }
    bool press(RenderNode& node) const override {
        node.stateAs<DisclosureState>().toggle->click();
        return true;
    }
};

} // namespace

DisclosureGroup::DisclosureGroup(LocalizedString title, Binding<bool> isExpanded, std::vector<View> content)
    : View(std::make_shared<DisclosureElement>()) {
    auto& e = editElement<DisclosureElement>();
    e.title = std::move(title);
    e.isExpanded = std::move(isExpanded);
    e.content = std::move(content);
}

} // namespace Vistra
