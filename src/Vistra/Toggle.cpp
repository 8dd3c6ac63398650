/*
 * Shows a boolean binding as a check box or a sliding switch, with optional detail views indented
 * beneath it. The environment's toggle style picks the widget in create, and canUpdate refuses a
 * node whose widget is of the other kind. After that update brings title, state, icon and size up
 * to date, touching the box only where something differs. User clicks, input and press all end in
 * commitValue, and code that sets the box blocks its signals so that a change is committed once.
 */
#include "Vistra/DynamicProperty.h"
#include "Vistra/Toggle.h"

#include "Vistra/SwitchButton.h"
#include "Vistra/WidgetSupport.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QStyle>

namespace Vistra {

namespace {

bool wantsSwitch(const Environment& env) { return env.toggleStyle == ToggleStyle::Switch; }

// Valid only after create has stored its button in node.control; the cast is unchecked, and both
// kinds of widget derive from QAbstractButton.
QAbstractButton* buttonOf(const RenderNode& node) { return static_cast<QAbstractButton*>(node.control.data()); }

class ToggleElement : public ElementBase<ToggleElement> {
public:
    LocalizedString title;
    Binding<bool> isOn;
    std::vector<View> details;
    QString iconName;

    const char* typeName() const override { return "Toggle"; }
    // Only the style decides here, beside the base class's own test. A changed control size is no
    // reason to refuse, since update applies it to the existing widget.
    bool canUpdate(const RenderNode& node, const Environment& env) const override {
        // Another style is another widget.
        const bool isSwitch = qobject_cast<SwitchButton*>(node.control) != nullptr;
        return Element::canUpdate(node, env) && isSwitch == wantsSwitch(env);
    }
    QWidget* create(RenderNode& node) const override {
        auto* w = new QWidget;
        auto* layout = new QVBoxLayout(w);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(2);
        QAbstractButton* box = nullptr;
        int indent = 0;
        if (wantsSwitch(*node.env)) {
            auto* toggle = new SwitchButton;
            // Set before the size hint is read, so the indent is taken from the switch in the size
            // it starts with.
            toggle->setSmall(isSmall(*node.env));
            indent = toggle->sizeHint().width();   // no title yet: the track
            box = toggle;
        } else {
            box = new FittedTextButton<QCheckBox>;
            // Here only the box itself counts: an indicator 16 pixels wide gives the details a
            // left margin of 16 + 6 = 22.
            indent = box->style()->pixelMetric(QStyle::PM_IndicatorWidth);
        }
        layout->addWidget(box);
        auto* details = new QVBoxLayout;
        // Explanations line up with the title, after the switch.
        details->setContentsMargins(indent + 6, 0, 0, 0);
        layout->addLayout(details);
        // Child views belong in this inner layout, not the outer one that holds the button;
        // removeChild takes them out of the same one.
        node.childLayout = details;
        node.control = box;
        RenderNode* n = &node;
        QObject::connect(box, &QAbstractButton::toggled, box, [n](bool on) { commitValue(*n, on); });
        return w;
    }
    void update(RenderNode& node, const Element* previous) const override {
        QAbstractButton* box = buttonOf(node);
        const QString text = title.resolved();
        if (box->text() != text) {
            box->setText(text);
            node.touch(box);
        }
        const bool on = isOn.get();
        if (box->isChecked() != on) {
            // Otherwise toggled would fire and commit the binding's own value back to it.
            QSignalBlocker block(box);
            box->setChecked(on);
            node.touch(box);
        }
        auto* prev = static_cast<const ToggleElement*>(previous);
        // Looked up again only on the first update or when the name changed; a name that became
        // empty clears the icon.
        if (!prev || prev->iconName != iconName) box->setIcon(iconName.isEmpty() ? QIcon() : iconNamed(iconName));
        const bool small = isSmall(*node.env);
        // The size last applied is remembered on the box itself, so the font is set only when it
        // changes.
        if (dynamicProperty(box, "vistraSmall").toBool() != small) {
            box->setProperty("vistraSmall", small);
            QFont f = box->font();
            // Counted from the application's default font, not the box's current one, so repeated
            // changes do not add up: with a default of 10 points, small gives 9 and normal gives
            // 10 again.
            f.setPointSizeF(QFont().pointSizeF() - (small ? 1 : 0));
            box->setFont(f);
            if (auto* toggle = qobject_cast<SwitchButton*>(box)) toggle->setSmall(small);
            node.touch(box);
        }
    }
    const std::vector<View>& children() const override { return details; }
    // Only takes the child out of the layout; the widget is not deleted here.
    void removeChild(RenderNode& node, std::size_t, QWidget* child) const override {
        node.childLayout->removeWidget(child);
    }
    QString text(const RenderNode&) const override { return title.resolved(); }
    QString accessibleTitle(const RenderNode&) const override { return title.resolved(); }
    QVariant value(const RenderNode& node) const override { return buttonOf(node)->isChecked(); }
    bool input(RenderNode& node, const QVariant& value) const override {
        QAbstractButton* box = buttonOf(node);
        QSignalBlocker block(box);
        box->setChecked(value.toBool());
        commitValue(node, value.toBool());
        return true;
    }
    // Goes through input with the opposite of the shown state, so box and binding change together.
    bool press(RenderNode& node) const override { return input(node, !value(node).toBool()); }

    static bool isSmall(const Environment& env) {
        return env.controlSize == ControlSize::Small || env.controlSize == ControlSize::Mini;
    }
    // Static, and reads the binding from the node's present element, because the handler connected
    // in create can outlast the element that made it.
    static void commitValue(RenderNode& node, bool on) { node.commit(node.elementAs<ToggleElement>().isOn, on); }
};

} // namespace

Toggle::Toggle(LocalizedString title, Binding<bool> isOn, std::vector<View> details)
    : View(std::make_shared<ToggleElement>()) {
    auto& e = editElement<ToggleElement>();
    e.title = std::move(title);
    e.isOn = std::move(isOn);
    e.details = std::move(details);
}

// The copy shares its element with this toggle, so editElement clones it before the name is set
// and this toggle keeps its own icon.
Toggle Toggle::icon(const QString& name) const {
    Toggle t = *this;
    t.editElement<ToggleElement>().iconName = name;
    return t;
}

} // namespace Vistra
