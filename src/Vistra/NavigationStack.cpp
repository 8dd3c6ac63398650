#include "Vistra/NavigationStack.h"

#include "Vistra/FocusChoice.h"
#include "Vistra/HostingWidget.h"
#include "Vistra/ReadingOrder.h"
#include "Vistra/Renderer.h"
#include "Vistra/WidgetSupport.h"

#include <QApplication>
#include <QPointer>
#include <QPushButton>
#include <QStackedWidget>
#include <QStyleOptionButton>
#include <QStyleOptionFocusRect>
#include <QStylePainter>

#include <utility>

namespace Vistra {

namespace {

// Kept with a stack and each of its pages: the page shown last, and the
// control a page had the focus on when another covered it.
class ShownPageHolder final : public QObject {
public:
    explicit ShownPageHolder(QWidget* owner) : QObject(owner) { setObjectName(QStringLiteral("vistraShownPage")); }
    QPointer<QWidget> widget;
    bool shownAny = false;   // of a stack: whether it has shown a page yet
    static ShownPageHolder& of(QWidget* owner) {
        auto* holder = owner->findChild<ShownPageHolder*>(QStringLiteral("vistraShownPage"), Qt::FindDirectChildrenOnly);
        return holder ? *holder : *new ShownPageHolder(owner);
    }
};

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
        // The page shown before (gone once taken off the stack).
        ShownPageHolder& stackHolder = ShownPageHolder::of(stack);
        QPointer<QWidget>& shown = stackHolder.widget;
        if (top && shown != top) {
            // The stack's first page, shown as it is made: the focus stays where it is.
            const bool first = !std::exchange(stackHolder.shownAny, true) &&
                               (stack->currentWidget() == nullptr || stack->currentWidget() == top);
            // Covered by a page opened over it, a page keeps the control the
            // focus was on (its row of the page opened); back, it has it again.
            const bool back = !shown || stack->indexOf(shown) < 0 || stack->indexOf(shown) > stack->indexOf(top);
            if (shown && !back)
                if (QWidget* focus = QApplication::focusWidget(); focus && shown->isAncestorOf(focus))
                    ShownPageHolder::of(shown).widget = focus;
            shown = top;
            stack->setCurrentWidget(top);
            node.touch(stack);
            // A page opened: its first control takes the focus, once its
            // tree is in place; a page of text alone takes it itself (the
            // page it hosts, named by its title), so Tab goes on from there.
            if (!first) {
                QPointer<QWidget> page = top;
                QPointer<QWidget> left = back ? ShownPageHolder::of(top).widget : nullptr;
                node.renderer->queue([page, left] {
                    if (!page) return;
                    if (left && page->isAncestorOf(left) && left->isVisible() && left->isEnabled()) {
                        placeFocus(left);
                        return;
                    }
                    if (focusFirstControl(page)) return;
                    auto* hosted = page->findChild<HostingWidget*>(QString(), Qt::FindDirectChildrenOnly);
                    (hosted ? hosted : page.data())->setFocus(Qt::OtherFocusReason);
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

// A flat push button with its title at the left, drawn as a style sheet of
// "text-align: left" draws it: the style's bevel, contents and focus frame,
// the text aligned left and centred vertically. A style sheet would give the
// button a style of its own, which makes each link costly to make, place,
// measure and paint; a link with an icon still takes one (see update).
class LinkButton final : public QPushButton {
protected:
    void paintEvent(QPaintEvent* event) override {
        if (!icon().isNull() || !styleSheet().isEmpty()) return QPushButton::paintEvent(event);
        QStylePainter painter(this);
        QStyleOptionButton option;
        initStyleOption(&option);
        const QStyle* shown = style();
        shown->drawControl(QStyle::CE_PushButtonBevel, &option, &painter, this);
        QRect textRect = shown->subElementRect(QStyle::SE_PushButtonContents, &option, this);
        if (option.state & (QStyle::State_On | QStyle::State_Sunken))
            textRect.translate(shown->pixelMetric(QStyle::PM_ButtonShiftHorizontal, &option, this),
                               shown->pixelMetric(QStyle::PM_ButtonShiftVertical, &option, this));
        int flags = Qt::TextShowMnemonic | Qt::AlignVCenter | Qt::AlignLeft;
        if (!shown->styleHint(QStyle::SH_UnderlineShortcut, &option, this)) flags |= Qt::TextHideMnemonic;
        shown->drawItemText(&painter, textRect, flags, option.palette, option.state & QStyle::State_Enabled, option.text,
                            QPalette::ButtonText);
        if (option.state & QStyle::State_HasFocus) {
            QStyleOptionFocusRect focus;
            focus.QStyleOption::operator=(option);
            focus.rect = shown->subElementRect(QStyle::SE_PushButtonFocusRect, &option, this);
            shown->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, this);
        }
    }
};

class LinkElement : public ElementBase<LinkElement> {
public:
    LocalizedString title;
    QVariant value;
    QString iconName;

    const char* typeName() const override { return "NavigationLink"; }
    QWidget* create(RenderNode& node) const override {
        auto* button = new LinkButton;
        button->setFlat(true);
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
        if (!prev || prev->iconName != iconName) {
            button->setIcon(iconNamed(iconName));
            // A link with an icon lines both up at the left through a style sheet.
            if (!button->icon().isNull() && button->styleSheet().isEmpty())
                button->setStyleSheet(QStringLiteral("text-align: left"));
        }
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
