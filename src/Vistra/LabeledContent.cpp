#include "Vistra/DynamicProperty.h"
#include "Vistra/LabeledContent.h"

#include "Vistra/Accessibility.h"
#include "Vistra/Element.h"
#include "Vistra/Text.h"

#include <QBoxLayout>
#include <QLabel>

namespace Vistra {

namespace {

QWidget* focusWidgetOf(QWidget* control) {
    if (!control) return nullptr;
    if (control->focusPolicy() & Qt::TabFocus) return control;
    if (control->focusProxy()) return control->focusProxy();
    for (QWidget* inside : control->findChildren<QWidget*>())
        if ((inside->focusPolicy() & Qt::TabFocus) && !inside->isWindow()) return inside;
    return control;
}

class LabeledContentElement : public ElementBase<LabeledContentElement> {
public:
    std::vector<View> parts;   // label, content
    bool vertical = false;
    const char* typeName() const override { return "LabeledContent"; }
    bool canUpdate(const RenderNode& node, const Environment& env) const override {
        return Element::canUpdate(node, env) && node.elementAs<LabeledContentElement>().vertical == vertical;
    }
    QWidget* create(RenderNode& node) const override {
        auto* w = new QWidget;
        auto* layout = new QBoxLayout(vertical ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight, w);
        layout->setContentsMargins(0, 0, 0, 0);
        if (!vertical) layout->addStretch(1);
        node.childLayout = layout;
        return w;
    }
    const std::vector<View>& children() const override { return parts; }
    void placeChild(RenderNode& node, std::size_t slot, QWidget* child) const override {
        if (slot == 0)
            node.childLayout->insertWidget(0, child, 0, vertical ? Qt::AlignLeading : Qt::Alignment());
        else
            node.childLayout->addWidget(child, 0, vertical ? Qt::AlignLeading : Qt::Alignment());
        // The content is labelled by the label, for assistive technology.
        labelContent(node);
    }
    void childrenUpdated(RenderNode& node) const override {
        labelContent(node);
        if (!vertical) shareRow(node);
    }
    QString text(const RenderNode& node) const override {
        const auto& c = node.children;
        return !c.empty() && c[0]->isPresent() ? c[0]->element().text(*c[0]) : QString();
    }
    QString accessibleTitle(const RenderNode&) const override { return {}; }

private:
    // Side by side, the label takes the room the content leaves, so it wraps
    // only when the row is really too narrow; without a label, the stretch
    // keeps the content at the trailing edge.
    static void shareRow(RenderNode& node) {
        const bool labelled = !node.children.empty() && node.children[0]->isPresent();
        QWidget* label = labelled ? node.children[0]->widget.data() : nullptr;
        QBoxLayout* layout = node.childLayout;
        for (int i = 0; i < layout->count(); ++i) {
            QLayoutItem* item = layout->itemAt(i);
            const int wanted = item->spacerItem() ? (labelled ? 0 : 1) : (label && item->widget() == label ? 1 : 0);
            if (layout->stretch(i) != wanted) layout->setStretch(i, wanted);
        }
    }
    // The label labels the widget the content takes the focus with (its
    // control, else that control's focus proxy, else the first Tab stop inside it),
    // so a screen reader reads the label with the control.
    static void labelContent(RenderNode& node) {
        if (node.children.size() < 2) return;
        auto& label = *node.children[0];
        auto& content = *node.children[1];
        if (!label.isPresent() || !content.isPresent()) return;
        auto* l = qobject_cast<QLabel*>(label.control.data());
        QWidget* control = focusWidgetOf(content.control);
        if (!l || !control) return;
        const QString text = label.element().text(label);
        if (l->buddy() != control) l->setBuddy(control);
        exposeLabelRelation(l, control, text);
        // A content whose control is not its focus widget is named by the label too.
        QWidget* outer = content.control;
        if (outer != control && dynamicProperty(outer, "vistraLabelledBy").toString() != text) {
            outer->setProperty("vistraLabelledBy", text);
            if (outer->accessibleName().isEmpty()) outer->setAccessibleName(text);
        }
    }
};

} // namespace

LabeledContent::LabeledContent(View label, View content) : View(std::make_shared<LabeledContentElement>()) {
    editElement<LabeledContentElement>().parts = {std::move(label), std::move(content)};
}

LabeledContent::LabeledContent(LocalizedString label, View content)
    : LabeledContent(label.isEmpty() ? View() : View(Text(std::move(label))), std::move(content)) {}

LabeledContent LabeledContent::vertical(bool on) const {
    LabeledContent l = *this;
    l.editElement<LabeledContentElement>().vertical = on;
    return l;
}

} // namespace Vistra
