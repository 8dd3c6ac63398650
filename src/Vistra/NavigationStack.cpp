#include "Vistra/NavigationStack.h"

#include "Vistra/HostingWidget.h"
#include "Vistra/ReadingOrder.h"
#include "Vistra/Renderer.h"
#include "Vistra/WidgetSupport.h"

#include <QPointer>
#include <QPushButton>
#include <QStackedWidget>

namespace Vistra {

namespace {

class NavigationStackElement : public ElementBase<NavigationStackElement> {
public:
    Binding<QVariantList> path;
    std::vector<View> pages;

    const char* typeName() const override { return "NavigationStack"; }
    QWidget* create(RenderNode&) const override { return new QStackedWidget; }
    void childrenUpdated(RenderNode& node) const override {
        auto* stack = static_cast<QStackedWidget*>(node.widget.data());
        QWidget* top = nullptr;
        for (auto it = node.children.rbegin(); it != node.children.rend() && !top; ++it)
            if ((*it)->isPresent()) top = (*it)->widget;
        if (top && stack->currentWidget() != top) {
            const bool first = stack->currentWidget() == nullptr;
            stack->setCurrentWidget(top);
            node.touch(stack);
            // A page opened: its first control takes the focus, once its
            // tree is in place.
            if (!first) {
                QPointer<QWidget> page = top;
                node.renderer->queue([page] {
                    if (page) focusFirstControl(page);
                });
            }
        }
        node.shownValue = path.get();
    }
    std::shared_ptr<const Environment> environmentForChildren(RenderNode& node) const override {
        auto env = std::make_shared<Environment>(*node.env);
        RenderNode* n = &node;
        env->navigate = [n](const QVariant& value) {
            if (sheetBlocks(*n)) return;
            const auto& e = n->elementAs<NavigationStackElement>();
            QVariantList p = e.path.get();
            p.append(value);
            n->commit(e.path, p);
        };
        return env;
    }
    const std::vector<View>& children() const override { return pages; }
    void placeChild(RenderNode& node, std::size_t slot, QWidget* child) const override {
        static_cast<QStackedWidget*>(node.widget.data())->insertWidget(presentChildrenBefore(node, slot), child);
    }
    void removeChild(RenderNode& node, std::size_t, QWidget* child) const override {
        static_cast<QStackedWidget*>(node.widget.data())->removeWidget(child);
    }
    bool input(RenderNode& node, const QVariant& v) const override {
        if (sheetBlocks(node)) return false;
        node.commit(path, v.toList());
        return true;
    }
    // While a sheet is open over the window, the window stays where it is:
    // the sheet would be left over a page that no longer answers it.
    static bool sheetBlocks(const RenderNode& node) {
        return node.widget && HostingWidget::isSheetOpenOver(node.widget->window());
    }
};

class LinkElement : public ElementBase<LinkElement> {
public:
    LocalizedString title;
    QVariant value;
    QString iconName;

    const char* typeName() const override { return "NavigationLink"; }
    QWidget* create(RenderNode& node) const override {
        auto* button = new QPushButton;
        button->setFlat(true);
        button->setStyleSheet(QStringLiteral("text-align: left"));
        activateOnReturn(button);
        RenderNode* n = &node;
        QObject::connect(button, &QPushButton::clicked, button, [n] { follow(*n); });
        return button;
    }
    void update(RenderNode& node, const Element* previous) const override {
        auto* button = static_cast<QPushButton*>(node.widget.data());
        const QString text = title.resolved() + QStringLiteral("  \u203A");
        if (button->text() != text) {
            button->setText(text);
            node.touch(button);
        }
        auto* prev = static_cast<const LinkElement*>(previous);
        if (!prev || prev->iconName != iconName) button->setIcon(iconNamed(iconName));
    }
    QString text(const RenderNode&) const override { return title.resolved(); }
    bool press(RenderNode& node) const override {
        static_cast<QPushButton*>(node.widget.data())->click();
        return true;
    }
    static void follow(RenderNode& node) {
        if (node.env->navigate) node.env->navigate(node.elementAs<LinkElement>().value);
    }
};

} // namespace

NavigationStack::NavigationStack(Binding<QVariantList> path, View root, std::function<View(const QVariant&)> destination)
    : View(std::make_shared<NavigationStackElement>()) {
    auto& e = editElement<NavigationStackElement>();
    e.pages.push_back(std::move(root));
    const QVariantList values = path.get();
    for (const QVariant& value : values) e.pages.push_back(destination ? destination(value) : View());
    e.path = std::move(path);
}

NavigationLink::NavigationLink(LocalizedString title, QVariant value) : View(std::make_shared<LinkElement>()) {
    auto& e = editElement<LinkElement>();
    e.title = std::move(title);
    e.value = std::move(value);
}

NavigationLink NavigationLink::icon(const QString& name) const {
    NavigationLink l = *this;
    l.editElement<LinkElement>().iconName = name;
    return l;
}

} // namespace Vistra
