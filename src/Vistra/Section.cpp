#include "Vistra/Section.h"

#include "Vistra/Element.h"
#include "Vistra/Layout.h"
#include "Vistra/Text.h"

#include <QBoxLayout>
#include <QFrame>

namespace Vistra {

namespace {

enum Slot : std::size_t { HeaderSlot, ActionsSlot, FooterSlot, FirstRow };

struct SectionState : NodeState {
    QBoxLayout* header = nullptr;
    QBoxLayout* outer = nullptr;
    QFrame* box = nullptr;
};

class SectionElement : public ElementBase<SectionElement> {
public:
    std::vector<View> slots{View(), View(), View()};
    const char* typeName() const override { return "Section"; }
    QWidget* create(RenderNode& node) const override {
        auto& s = node.stateAs<SectionState>();
        auto* w = new QWidget;
        s.outer = new QVBoxLayout(w);
        s.outer->setContentsMargins(0, 4, 0, 8);
        s.header = new QHBoxLayout;
        s.outer->addLayout(s.header);
        s.box = new QFrame;
        s.box->setFrameShape(QFrame::StyledPanel);
        s.box->setAutoFillBackground(true);
        node.childLayout = new QVBoxLayout(s.box);
        s.outer->addWidget(s.box);
        return w;
    }
    void childrenUpdated(RenderNode& node) const override {
        // An empty box (every row absent) takes no room.
        auto& s = node.stateAs<SectionState>();
        const bool empty = presentChildrenBefore(node, node.children.size(), FirstRow) == 0;
        if (s.box->isHidden() != empty) {
            s.box->setHidden(empty);
            node.touch(s.box);
        }
    }
    const std::vector<View>& children() const override { return slots; }
    void placeChild(RenderNode& node, std::size_t slot, QWidget* child) const override {
        auto& s = node.stateAs<SectionState>();
        switch (slot) {
        case HeaderSlot: s.header->insertWidget(0, child, 1); break;
        case ActionsSlot: s.header->addWidget(child); break;
        case FooterSlot: s.outer->addWidget(child); break;
        default: node.childLayout->insertWidget(presentChildrenBefore(node, slot, FirstRow), child); break;
        }
    }
    void removeChild(RenderNode& node, std::size_t slot, QWidget* child) const override {
        if (slot >= FirstRow) node.childLayout->removeWidget(child);
    }
    QString text(const RenderNode& node) const override {
        const auto& header = node.children.empty() ? nullptr : node.children[HeaderSlot];
        return header && header->isPresent() ? header->element().text(*header) : QString();
    }
    QString accessibleTitle(const RenderNode&) const override { return {}; }
};

} // namespace

Section::Section(std::vector<View> rows) : View(std::make_shared<SectionElement>()) {
    auto& slots = editElement<SectionElement>().slots;
    slots.insert(slots.end(), rows.begin(), rows.end());
}

Section Section::header(View header) const {
    Section s = *this;
    s.editElement<SectionElement>().slots[HeaderSlot] = std::move(header).accessibilityTraits({.isHeader = true});
    return s;
}

Section Section::header(LocalizedString title, LocalizedString subtitle) const {
    if (subtitle.isEmpty()) return header(Text(std::move(title)).font(Font::Headline));
    return header(VStack{Text(std::move(title)).font(Font::Headline),
                         Text(std::move(subtitle)).foregroundStyle(Foreground::Secondary)}
                      .alignment(Alignment::Leading)
                      .spacing(2));
}

Section Section::footer(View footer) const {
    Section s = *this;
    s.editElement<SectionElement>().slots[FooterSlot] = std::move(footer).foregroundStyle(Foreground::Secondary);
    return s;
}

Section Section::actions(View actions) const {
    Section s = *this;
    s.editElement<SectionElement>().slots[ActionsSlot] = std::move(actions);
    return s;
}

} // namespace Vistra
