#include "Vistra/Form.h"

#include "Vistra/Element.h"

#include <QBoxLayout>
#include <QScrollArea>

namespace Vistra {

namespace {

// Slot 0 holds the footer, the sections follow.
class FormElement : public ElementBase<FormElement> {
public:
    std::vector<View> slots{View()};
    const char* typeName() const override { return "Form"; }
    QWidget* create(RenderNode& node) const override {
        auto* scroll = new QScrollArea;
        scroll->setWidgetResizable(true);
        scroll->setFrameShape(QFrame::NoFrame);
        auto* content = new QWidget;
        content->setObjectName(QStringLiteral("vistraFormContent"));
        auto* layout = new QVBoxLayout(content);
        layout->addStretch(1);
        scroll->setWidget(content);
        node.childLayout = layout;
        return scroll;
    }
    const std::vector<View>& children() const override { return slots; }
    void placeChild(RenderNode& node, std::size_t slot, QWidget* child) const override {
        const int sections = presentChildrenBefore(node, node.children.size(), 1);
        if (slot == 0)
            node.childLayout->insertWidget(sections, child);
        else
            node.childLayout->insertWidget(presentChildrenBefore(node, slot, 1), child);
    }
    void removeChild(RenderNode& node, std::size_t, QWidget* child) const override {
        node.childLayout->removeWidget(child);
    }
};

} // namespace

Form::Form(std::vector<View> sections) : View(std::make_shared<FormElement>()) {
    auto& slots = editElement<FormElement>().slots;
    slots.insert(slots.end(), sections.begin(), sections.end());
}

Form Form::footer(View footer) const {
    Form f = *this;
    f.editElement<FormElement>().slots[0] = std::move(footer);
    return f;
}

} // namespace Vistra
