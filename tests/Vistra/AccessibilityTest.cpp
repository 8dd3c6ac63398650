#include "VistraFixture.h"

#include <QAccessible>

using namespace Vistra;

namespace {
// The widgets Tab visits from the first one, in order, once round.
QList<QWidget*> tabOrder(QWidget* root) {
    QList<QWidget*> order;
    QWidget* w = root;
    do {
        w = w->nextInFocusChain();
        if (w->isVisibleTo(root) && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus) && root->isAncestorOf(w))
            order << w;
    } while (w != root);
    return order;
}
} // namespace

TEST_F(VistraTest, EveryControlIsReachableWithTabAndNamedForAssistiveTechnology) {
    host([&] {
        return Form{Section{
            Toggle("global.button.ok", bind(model.invert)).navigationKey("TOGGLE"),
            Button("global.button.cancel", [] {}).navigationKey("BUTTON"),
            Picker("zoom.zoomStyle", bind(model.mode), {Option(verbatim("A"), 0), Option(verbatim("B"), 1)}).navigationKey("MENU"),
            Picker("radio", bind(model.mode), {Option(verbatim("A"), 0), Option(verbatim("B"), 1)})
                .navigationKey("RADIO")
                .pickerStyle(PickerStyle::RadioGroup),
            Slider("display.contrast", bind(model.level)).navigationKey("SLIDER"),
            Stepper("stepper", bind(model.level)).navigationKey("STEPPER"),
            TextField("field", bind(model.name)).navigationKey("FIELD"),
        }};
    });
    const auto order = tabOrder(_host.get());
    struct Expect {
        const char* key;
        QAccessible::Role role;
        const char* name;   // own name, or the name of its label
    };
    const Expect table[] = {
        {"TOGGLE", QAccessible::CheckBox, "OK"},         {"BUTTON", QAccessible::Button, "Cancel"},
        {"MENU", QAccessible::ComboBox, "zoom.zoomStyle"}, {"SLIDER", QAccessible::Slider, "display.contrast"},
        {"STEPPER", QAccessible::SpinBox, "stepper"},     {"FIELD", QAccessible::EditableText, "field"},
    };
    for (const auto& e : table) {
        SCOPED_TRACE(e.key);
        auto row = inspect().row(e.key);
        ASSERT_TRUE(row.exists());
        QWidget* control = row.control();
        EXPECT_TRUE(order.contains(control)) << "not reachable with Tab";
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(control);
        ASSERT_NE(iface, nullptr);
        EXPECT_EQ(iface->role(), e.role);
        QStringList names{iface->text(QAccessible::Name), control->accessibleName()};
        for (const auto& rel : iface->relations(QAccessible::Label)) names << rel.first->text(QAccessible::Name);
        EXPECT_TRUE(names.contains(e.name)) << names.join(", ").toStdString();
        EXPECT_FALSE(names.contains(QString::fromLatin1(e.key)) && QString::fromLatin1(e.key) != e.name);
    }
    // Each option of a radio group is its own named radio button.
    for (QWidget* w : inspect().row("RADIO").control()->findChildren<QWidget*>()) {
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(w);
        if (iface->role() != QAccessible::RadioButton) continue;
        EXPECT_FALSE(iface->text(QAccessible::Name).isEmpty());
    }
}

TEST_F(VistraTest, RightToLeftMirrorsRowsButKeepsFixedDirectionSliders) {
    host([&] {
        return Form{Section{
            HStack{Text("a"), Text("b")}.navigationKey("ROW"),
            Slider("balance", bind(model.level), {.alwaysLeftToRight = true}).navigationKey("BAL"),
        }};
    });
    _host->setLayoutDirection(Qt::RightToLeft);
    settle();
    EXPECT_EQ(inspect().row("ROW").widget()->layoutDirection(), Qt::RightToLeft);
    EXPECT_EQ(inspect().row("BAL").control()->layoutDirection(), Qt::LeftToRight);
}
