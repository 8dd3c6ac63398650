#include "Vistra/Section.h"

#include "Platform/Scheduler.h"
#include "Vistra/Element.h"
#include "Vistra/ItemViewSupport.h"
#include "Vistra/Layout.h"
#include "Vistra/Text.h"

#include <QBoxLayout>
#include <QFrame>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpacerItem>
#include <algorithm>

namespace Vistra {

namespace {

enum Slot : std::size_t { HeaderSlot, ActionsSlot, FooterSlot, FirstRow };

// A long section (more than kRowsMadeAtFirst rows) in a scrolling form makes
// its rows as they come into view, as long lists do. In each pass that makes
// rows it makes kRowsMeasuredAtFirst rows, then, by their height, those
// whose room the form's viewport shows and kRowsMadeAheadAtFirst rows'
// height below it (kRowsMadeAtFirst before the form is on screen, when
// nothing can tell what shows), and those the form scrolled to; as the form
// scrolls, up to kRowsMadeAhead rows' height past its bottom edge. The rows
// not made yet keep their room (a spacer under the made ones, as tall as
// they would be), so the scroll bar tells the whole length.
struct SectionState : NodeState {
    QBoxLayout* header = nullptr;
    QBoxLayout* outer = nullptr;
    QFrame* box = nullptr;
    QSpacerItem* unmade = nullptr;           // the room of the rows not made yet
    std::size_t made = FirstRow + kRowsMadeAtFirst;   // rows in slots below this are made
    std::size_t wanted = 0;                  // rows in slots below this were wanted as the form scrolled or grew
    bool passDecided = false;                // made is set for this pass
    bool lookedForScrollArea = false;
    QPointer<QScrollArea> scrollArea;        // the form the section scrolls in; null: makes every row
    int rowHeight = 0;                       // a made row's height, with the spacing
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
        // Rows go in before it, so it stays last.
        s.unmade = new QSpacerItem(0, 0, QSizePolicy::Minimum, QSizePolicy::Fixed);
        node.childLayout->addSpacerItem(s.unmade);
        s.outer->addWidget(s.box);
        return w;
    }
    // Each pass decides anew, at its first row to make, where the rows made
    // at first end (rows that replace those shown come in the same number
    // as the viewport shows).
    void update(RenderNode& node, const Element* previous) const override {
        if (previous) node.stateAs<SectionState>().passDecided = false;
    }
    bool isChildDeferred(RenderNode& node, std::size_t slot) const override {
        // A short section makes every row, without watching.
        if (slot < FirstRow + kRowsMeasuredAtFirst || node.children.size() <= FirstRow + kRowsMadeAtFirst) return false;
        auto& s = node.stateAs<SectionState>();
        if (!s.lookedForScrollArea) watchScrolling(node, s);
        if (!s.scrollArea) return false;
        if (!s.passDecided) {
            s.passDecided = true;
            s.made = firstRowsEnd(node, s);
        }
        return slot >= s.made;
    }
    void childrenUpdated(RenderNode& node) const override {
        // An empty box (every row absent) takes no room.
        auto& s = node.stateAs<SectionState>();
        const bool empty = presentChildrenBefore(node, node.children.size(), FirstRow) == 0;
        if (s.box->isHidden() != empty) {
            s.box->setHidden(empty);
            node.touch(s.box);
        }
        keepRoomForUnmadeRows(node, s);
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

private:
    // Finds the form the section scrolls in and watches it; without one
    // (a section shown whole) every row is made.
    static void watchScrolling(RenderNode& node, SectionState& s) {
        s.lookedForScrollArea = true;
        for (QWidget* w = node.widget ? node.widget->parentWidget() : nullptr; w; w = w->parentWidget()) {
            if (auto* area = qobject_cast<QScrollArea*>(w)) {
                s.scrollArea = area;
                break;
            }
            if (qobject_cast<QAbstractScrollArea*>(w)) return;   // an item view's: not ours to follow
        }
        if (!s.scrollArea) return;
        RenderNode* n = &node;
        // Scrolling makes rows well ahead; a form that grows or shows only
        // fills what it shows.
        QObject::connect(s.scrollArea->verticalScrollBar(), &QScrollBar::valueChanged, s.box,
                         [n] { rowsMayShow(*n, kRowsMadeAhead); });
        const auto fill = [n] { rowsMayShow(*n, kRowsMadeAheadAtFirst); };
        QObject::connect(s.scrollArea->verticalScrollBar(), &QScrollBar::rangeChanged, s.box, fill);
        watchResizeAndShow(s.scrollArea->viewport(), s.box, fill);
    }
    // The height of a made row with the spacing: the first made rows'
    // average, kept once known; before any row is made, a line of text.
    static int rowHeightOf(const RenderNode& node, SectionState& s) {
        if (s.rowHeight > 0) return s.rowHeight;
        int height = 0, rows = 0;
        for (std::size_t i = FirstRow; i < node.children.size() && rows < 8; ++i)
            if (const RenderNode& row = *node.children[i]; row.isPresent() && !row.mods().hidden) {
                height += row.widget->sizeHint().height();
                ++rows;
            }
        const int spacing = std::max(0, node.childLayout->spacing());
        if (rows == 0) return s.box->fontMetrics().height() + spacing;
        s.rowHeight = std::max(1, height / rows) + spacing;
        return s.rowHeight;
    }
    // The end of the rows made at first: those whose room shows in the
    // viewport, measured by the rows made so far, and kRowsMadeAheadAtFirst
    // rows' height below it; kRowsMadeAtFirst while the form is not on
    // screen. A section not laid out yet counts from the viewport's top.
    // Rows the form scrolled to, and a row among rows already made, are made
    // with them.
    static std::size_t firstRowsEnd(const RenderNode& node, SectionState& s) {
        std::size_t end = FirstRow + kRowsMadeAtFirst;
        if (QWidget* port = s.scrollArea->viewport(); port->isVisible() && port->height() > 0) {
            const int height = rowHeightOf(node, s);
            const int top = s.box->isVisible() ? s.box->mapTo(port, QPoint(0, 0)).y() : 0;
            const int reach = port->height() + int(kRowsMadeAheadAtFirst) * height;
            end = FirstRow + (top >= reach ? 0 : std::size_t((reach - top) / height) + 1);
        }
        for (std::size_t i = node.children.size(); i-- > FirstRow;)
            if (node.children[i]->isPresent()) return std::max({end, i + 1, s.wanted});
        return std::max(end, s.wanted);
    }
    static std::size_t unmadeRows(const RenderNode& node) {
        std::size_t count = 0;
        for (std::size_t i = FirstRow; i < node.children.size(); ++i) {
            const RenderNode& row = *node.children[i];
            if (!row.isPresent() && !row.view.isEmpty() && !row.mods().absent) ++count;
        }
        return count;
    }
    static void keepRoomForUnmadeRows(RenderNode& node, SectionState& s) {
        const std::size_t unmade = s.scrollArea ? unmadeRows(node) : 0;
        if (unmade > 0 && s.rowHeight == 0) s.rowHeight = rowHeightOf(node, s);
        const int room = int(std::min<std::size_t>(unmade, 1u << 20)) * s.rowHeight;
        if (s.unmade->sizeHint().height() == room) return;
        s.unmade->changeSize(0, room, QSizePolicy::Minimum, QSizePolicy::Fixed);
        node.childLayout->invalidate();
        node.touch(s.box);
        // Rows made in the room's place move it down, which the form need
        // not tell (its length may stay): look again once laid out.
        if (room > 0)
            Platform::Scheduler::main().post([n = &node, box = QPointer<QFrame>(s.box)] {
                if (box) rowsMayShow(*n, kRowsMadeAheadAtFirst);
            });
    }
    // Makes the rows whose room comes into view, and those up to ahead
    // rows' height below it.
    static void rowsMayShow(RenderNode& node, std::size_t ahead) {
        auto& s = node.stateAs<SectionState>();
        QScrollArea* area = s.scrollArea;
        if (!area || !s.box->isVisible() || s.rowHeight <= 0 || s.unmade->sizeHint().height() <= 0) return;
        if (!s.unmade->geometry().isValid()) return;   // not laid out yet: the layout's turn tells again
        QWidget* port = area->viewport();
        const int top = s.box->mapTo(port, s.unmade->geometry().topLeft()).y();
        const int reach = port->height() + int(ahead) * s.rowHeight;
        if (top >= reach) return;
        const std::size_t wanted = std::size_t((reach - std::max(top, 0)) / s.rowHeight) + 1;
        // The rows made so far end at the spacer: count on from the last made slot.
        std::size_t last = FirstRow;
        for (std::size_t i = FirstRow; i < node.children.size(); ++i)
            if (node.children[i]->isPresent()) last = i + 1;
        const std::size_t made = std::max(s.made, last) + wanted;
        if (made <= s.made) return;
        s.made = s.wanted = made;
        node.changed();
    }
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
