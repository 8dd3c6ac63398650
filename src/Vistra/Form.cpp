#include "Vistra/Form.h"

#include "Vistra/Element.h"

#include <QApplication>
#include <QBoxLayout>
#include <QEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QScreen>

namespace Vistra {

namespace {

// A form asks for the room its content wants, up to most of the screen, and
// never less than the width its content needs where the screen has it, so a
// sheet opens wide enough for its rows and scrolls only up and down. (Qt's
// scroll area keeps its first measure of the content and caps it at a few
// dozen lines of text.)
class FormScrollArea final : public QScrollArea {
public:
    // Whatever brings the focus to a row (Tab coming round from a sheet's
    // buttons, Backtab, a reveal) scrolls that row into view; Qt does so
    // only when Tab moves from one row of the form to another.
    FormScrollArea() {
        connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
            // A click lands where the user looks: the form stays where it is.
            if (QGuiApplication::mouseButtons() != Qt::NoButton) return;
            if (now && widget() && widget()->isAncestorOf(now) && isVisible()) ensureWidgetVisible(now, 8, 8);
        });
    }
    QSize sizeHint() const override {
        if (!widget()) return QScrollArea::sizeHint();
        return fitted(widget()->sizeHint() + chrome());
    }
    QSize minimumSizeHint() const override {
        const QSize standard = QScrollArea::minimumSizeHint();
        if (!widget()) return standard;
        const int width = widget()->minimumSizeHint().width() + chrome().width();
        return {std::max(standard.width(), fitted({width, 0}).width()), standard.height()};
    }

protected:
    // The scroll area does not tell its own layout when the content's size
    // changes, so a sheet would keep the width of its first rows.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == widget() && event->type() == QEvent::LayoutRequest) updateGeometry();
        return QScrollArea::eventFilter(watched, event);
    }

private:
    QSize chrome() const {
        const int frame = 2 * frameWidth();
        return {frame + verticalScrollBar()->sizeHint().width(), frame};
    }
    QSize fitted(QSize size) const {
        const QScreen* shown = screen();
        if (!shown) return size;
        const QSize room = shown->availableSize();
        return size.boundedTo({room.width() * 9 / 10, room.height() * 8 / 10});
    }
};

// Slot 0 holds the footer, the sections follow.
class FormElement : public ElementBase<FormElement> {
public:
    std::vector<View> slots{View()};
    const char* typeName() const override { return "Form"; }
    QWidget* create(RenderNode& node) const override {
        auto* scroll = new FormScrollArea;
        scroll->setWidgetResizable(true);
        // Not a Tab stop of its own: Tab and the first focus go to its rows.
        scroll->setFocusPolicy(Qt::NoFocus);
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
