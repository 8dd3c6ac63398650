/*
 * Shows two columns in a horizontal splitter and sorts up to three child views into them. create
 * leaves the two column layouts in the node state, and placeChild and removeChild work on those,
 * so create has to run first. The optional search binding serves both the search field and the
 * element's own value and input.
 */
#include "Vistra/SplitView.h"

#include "Vistra/Element.h"
#include "Vistra/TextField.h"

#include <QBoxLayout>
#include <QLineEdit>
#include <QSplitter>

namespace Vistra {

namespace {

enum SplitSlot : std::size_t { SearchSlot, SidebarSlot, DetailSlot };

// Plain pointers: each layout belongs to its column widget, which the splitter owns, so they hold
// only while the splitter lives.
struct SplitState : NodeState {
    QBoxLayout* sidebar = nullptr;
    QBoxLayout* detail = nullptr;
};

class SplitElement : public ElementBase<SplitElement> {
public:
    std::vector<View> slots{View(), View(), View()};
    std::optional<Binding<QString>> search;

    const char* typeName() const override { return "SplitView"; }
    QWidget* create(RenderNode& node) const override {
        auto& s = node.stateAs<SplitState>();
        auto* splitter = new QSplitter(Qt::Horizontal);
        splitter->setChildrenCollapsible(false);
        auto* sidebar = new QWidget;
        s.sidebar = new QVBoxLayout(sidebar);
        s.sidebar->setContentsMargins(0, 0, 0, 0);
        auto* detail = new QWidget;
        s.detail = new QVBoxLayout(detail);
        s.detail->setContentsMargins(0, 0, 0, 0);
        splitter->addWidget(sidebar);
        splitter->addWidget(detail);
        // Extra width goes to the detail column, factor 1, while the sidebar, factor 0, keeps its
        // width as the splitter grows.
        splitter->setStretchFactor(0, 0);
        splitter->setStretchFactor(1, 1);
        return splitter;
    }
    const std::vector<View>& children() const override { return slots; }
    void placeChild(RenderNode& node, std::size_t slot, QWidget* child) const override {
        auto& s = node.stateAs<SplitState>();
        switch (slot) {
        case SearchSlot:
            // Index 0 keeps the field on top even when the sidebar content was placed earlier.
            s.sidebar->insertWidget(0, child);
            if (auto* field = child->findChild<QLineEdit*>()) field->setClearButtonEnabled(true);
            break;
        case SidebarSlot: s.sidebar->addWidget(child, 1); break;
        default: s.detail->addWidget(child, 1); break;
        }
    }
    void removeChild(RenderNode& node, std::size_t, QWidget* child) const override {
        auto& s = node.stateAs<SplitState>();
        // indexOf gives -1 for a widget the sidebar does not hold, so the layout itself tells the
        // column and the slot number is not needed.
        if (s.sidebar->indexOf(child) >= 0)
            s.sidebar->removeWidget(child);
        else
            s.detail->removeWidget(child);
    }
    // The search text: what the sidebar is filtered by.
    QVariant value(const RenderNode&) const override { return search ? QVariant(search->get()) : QVariant(); }
    bool input(RenderNode& node, const QVariant& v) const override {
        if (!search) return false;
        node.commit(*search, v.toString());
        return true;
    }
};

} // namespace

SplitView::SplitView(View sidebar, View detail) : View(std::make_shared<SplitElement>()) {
    auto& slots = editElement<SplitElement>().slots;
    slots[SidebarSlot] = std::move(sidebar);
    slots[DetailSlot] = std::move(detail);
}

SplitView SplitView::searchable(Binding<QString> text, LocalizedString prompt) const {
    SplitView v = *this;
    auto& e = v.editElement<SplitElement>();
    if (prompt.isEmpty()) prompt = LocalizedString::inTable(QStringLiteral("Search"), QStringLiteral("Vistra"));
    // Copied here first, because the next line moves text away.
    e.search = text;
    e.slots[SearchSlot] = TextField({}, std::move(text), std::move(prompt));
    return v;
}

} // namespace Vistra
