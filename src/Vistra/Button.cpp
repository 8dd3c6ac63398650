/*
 * Shows a clickable control, as a tool button when a glyph is set and as a push button otherwise.
 * create() connects the click once; its handler looks up the node's current element at each click,
 * so a re-render can swap title and action without reconnecting. update() then writes what differs
 * from the screen and passes push buttons on to applyStyle(). The public functions fill in an
 * element and make no widget.
 */
#include "Vistra/Button.h"
#include "Vistra/DynamicProperty.h"

#include "Vistra/WidgetSupport.h"

#include <QPointer>
#include <QPushButton>
#include <QToolButton>

namespace Vistra {

namespace {

class ButtonElement : public ElementBase<ButtonElement> {
public:
    LocalizedString title;
    std::function<void()> action;
    QString iconName;
    QIcon image;
    // Set for the small round buttons (information, help): what they show.
    QString glyph;

    const char* typeName() const override { return "Button"; }
    bool canUpdate(const RenderNode& node, const Environment& env) const override {
        // The glyph decides the widget class, so going between empty and set needs a new widget.
        // From "i" to "?" the tool button stays and update() changes its text.
        return Element::canUpdate(node, env) && node.elementAs<ButtonElement>().glyph.isEmpty() == glyph.isEmpty();
    }
    QWidget* create(RenderNode& node) const override {
        QAbstractButton* button = nullptr;
        if (!glyph.isEmpty()) {
            auto* tool = new QToolButton;
            tool->setAutoRaise(true);
            tool->setFocusPolicy(Qt::StrongFocus);
            button = tool;
        } else {
            button = new FittedTextButton<QPushButton>;
            button->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
        }
        RenderNode* n = &node;
        QObject::connect(button, &QAbstractButton::clicked, button, [n, pressed = QPointer<QAbstractButton>(button)] {
            // Read before the action runs, since the action may rebuild the tree and replace this
            // element or delete the button. After perform() the node is not used again, and the
            // guarded pointer tells whether the button still exists.
            const QString title = n->elementAs<ButtonElement>().title.resolved();
            n->perform(n->elementAs<ButtonElement>().action);
            if (pressed) notePressed(pressed, title);
        });
        return button;
    }
    void update(RenderNode& node, const Element* previous) const override {
        auto* button = static_cast<QAbstractButton*>(node.widget.data());
        auto* prev = static_cast<const ButtonElement*>(previous);
        const QString text = glyph.isEmpty() ? title.resolved() : glyph;
        if (button->text() != text) {
            button->setText(text);
            node.touch(button);
        }
        // Copies of one icon share a cache key and compare equal; an icon drawn afresh has a new
        // key and is set again. A non-null image wins over the name.
        if (!prev || prev->iconName != iconName || prev->image.cacheKey() != image.cacheKey())
            button->setIcon(image.isNull() ? iconNamed(iconName) : image);
        if (auto* push = qobject_cast<QPushButton*>(button)) applyStyle(node, push);
    }
    QString text(const RenderNode&) const override { return title.resolved(); }
    // A round button says what it does when the pointer rests on it.
    QString toolTip(const RenderNode&) const override { return glyph.isEmpty() ? QString() : title.resolved(); }
    bool press(RenderNode& node) const override {
        static_cast<QAbstractButton*>(node.widget.data())->click();
        return true;
    }

private:
    static void applyStyle(const RenderNode& node, QPushButton* push) {
        const ButtonStyle style = node.env->buttonStyle;
        // The property holds the style last applied. Its validity is tested too because a missing
        // property reads as 0, the value of Automatic, and a new button would pass for one already
        // styled.
        if (dynamicProperty(push, "vistraStyle").isValid() && dynamicProperty(push, "vistraStyle").toInt() == int(style)) return;
        // Must be read before the property is set below; the first styling of a new button is not
        // reported through touch().
        const bool first = !dynamicProperty(push, "vistraStyle").isValid();
        push->setProperty("vistraStyle", int(style));
        push->setFlat(style == ButtonStyle::Plain || style == ButtonStyle::Borderless || style == ButtonStyle::Link);
        QFont f = push->font();
        f.setUnderline(style == ButtonStyle::Link);
        push->setFont(f);
        QPalette p = push->palette();
        if (style == ButtonStyle::Link) p.setColor(QPalette::ButtonText, p.color(QPalette::Link));
        push->setPalette(p);
        push->setCursor(style == ButtonStyle::Link ? Qt::PointingHandCursor : Qt::ArrowCursor);
        if (!first) node.touch(push);
    }
};

} // namespace

Button::Button(LocalizedString title, std::function<void()> action) : View(std::make_shared<ButtonElement>()) {
    auto& e = editElement<ButtonElement>();
    e.title = std::move(title);
    e.action = std::move(action);
}

Button Button::info(LocalizedString title, std::function<void()> action) {
    Button b(std::move(title), std::move(action));
    b.editElement<ButtonElement>().glyph = QStringLiteral("i");
    return b;
}

Button Button::help(LocalizedString title, std::function<void()> action) {
    Button b(std::move(title), std::move(action));
    b.editElement<ButtonElement>().glyph = QStringLiteral("?");
    return b;
}

Button Button::icon(const QString& name) const {
    Button b = *this;
    b.editElement<ButtonElement>().iconName = name;
    return b;
}

Button Button::icon(const QIcon& image) const {
    Button b = *this;
    b.editElement<ButtonElement>().image = image;
    return b;
}

} // namespace Vistra
