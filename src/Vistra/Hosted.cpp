#include "Vistra/Hosted.h"

#include "Vistra/Element.h"

#include <QBoxLayout>

namespace Vistra {

namespace {

// The frame a hosted widget sits in. A window deleted whole (closed with a
// sheet open, or at quit) deletes its widgets without the render tree
// taking them down first: the frame then hands back the widget its owner
// keeps, so the owner never deletes it twice.
class HostFrame : public QWidget {
public:
    QPointer<QWidget> handedBack;
    ~HostFrame() override {
        if (handedBack && handedBack->parent() == this) {
            handedBack->hide();
            handedBack->setParent(nullptr);
        }
    }
};

class HostedElement : public ElementBase<HostedElement> {
public:
    QPointer<QWidget> widget;
    std::function<QWidget*()> factory;

    const char* typeName() const override { return "Hosted"; }
    bool canUpdate(const RenderNode& node, const Environment& env) const override {
        // Another widget to show: replace.
        return Element::canUpdate(node, env) && node.elementAs<HostedElement>().widget == widget;
    }
    QWidget* create(RenderNode& node) const override {
        auto* frame = new HostFrame;
        frame->handedBack = widget;
        auto* layout = new QVBoxLayout(frame);
        layout->setContentsMargins(0, 0, 0, 0);
        QWidget* content = widget ? widget.data() : factory ? factory() : nullptr;
        if (content) {
            layout->addWidget(content);
            content->show();
            node.control = content;
        }
        return frame;
    }
    void willDestroy(RenderNode& node) const override {
        if (widget && widget->parent() == node.widget) {
            widget->hide();
            widget->setParent(nullptr);
        }
    }
    // The hosted widget keeps the name its owner gave it (a page: its title).
    QString accessibleTitle(const RenderNode& node) const override {
        return node.control ? node.control->accessibleName() : QString();
    }
    QVariant value(const RenderNode& node) const override {
        return node.control ? node.control->property("text") : QVariant();
    }
};

} // namespace

Hosted::Hosted(QWidget* widget) : View(std::make_shared<HostedElement>()) {
    editElement<HostedElement>().widget = widget;
}

Hosted::Hosted(std::function<QWidget*()> factory) : View(std::make_shared<HostedElement>()) {
    editElement<HostedElement>().factory = std::move(factory);
}

} // namespace Vistra
