/*
 * Hosts small forms and checks what Qt's accessibility interfaces, the focus chain and the layout
 * direction report for their controls. Rows are looked up by navigation key, and the control found
 * there is asked for its role, name, value, state and actions. Most checks after the first ones
 * follow one pattern: change the model or act on the control, call settle(), then read again,
 * because texts and styles worked out in the host lambda change only when the view is rebuilt.
 */
#include "VistraFixture.h"

#include "Support/TabWalk.h"
#include "Vistra/SwitchButton.h"

#include <QAccessible>
#include <QKeyEvent>

using namespace Vistra;

TEST_F(VistraTest, EveryControlIsReachableWithTabAndNamedForAssistiveTechnology) {
    host([&] {
        return Form{Section{
            Toggle("global.button.ok", bind(model.invert)).navigationKey("TOGGLE"),
            Button("global.button.cancel", [] {}).navigationKey("BUTTON"),
            Picker("sample.pickerTitle", bind(model.mode), {Option(verbatim("A"), 0), Option(verbatim("B"), 1)}).navigationKey("MENU"),
            Picker("radio", bind(model.mode), {Option(verbatim("A"), 0), Option(verbatim("B"), 1)})
                .navigationKey("RADIO")
                .pickerStyle(PickerStyle::RadioGroup),
            Slider("sample.display.contrast", bind(model.level)).navigationKey("SLIDER"),
            Stepper("stepper", bind(model.level)).navigationKey("STEPPER"),
            TextField("field", bind(model.name)).navigationKey("FIELD"),
        }};
    });
    // Worked out from visibility, enabled state and focus policy along the chain, so no key is
    // sent and no window has to be active.
    const auto order = tabFocusChain(_host.get());
    struct Expect {
        const char* key;
        QAccessible::Role role;
        const char* name;   // own name, or the name of its label
    };
    // RADIO is left out because its row holds several buttons, which the loop after this one
    // checks one by one.
    const Expect table[] = {
        {"TOGGLE", QAccessible::CheckBox, "OK"},         {"BUTTON", QAccessible::Button, "Cancel"},
        {"MENU", QAccessible::ComboBox, "sample.pickerTitle"}, {"SLIDER", QAccessible::Slider, "sample.display.contrast"},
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
        // A control may carry its name itself or get it from a label beside it, so the names from
        // both places are gathered and one match is enough.
        QStringList names{iface->text(QAccessible::Name), control->accessibleName()};
        for (const auto& rel : iface->relations(QAccessible::Label)) names << rel.first->text(QAccessible::Name);
        EXPECT_TRUE(names.contains(e.name)) << names.join(", ").toStdString();
        // The navigation key is for lookup and must not be read out as a name. The second half
        // would excuse a row whose key equals its expected name; no row in this table does.
        EXPECT_FALSE(names.contains(QString::fromLatin1(e.key)) && QString::fromLatin1(e.key) != e.name);
    }
    // Each option of a radio group is its own named radio button.
    for (QWidget* w : inspect().row("RADIO").control()->findChildren<QWidget*>()) {
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(w);
        // The group's children can include widgets that are not options, so only those with the
        // radio button role are held to having a name.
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
    // Set on the host after the form is built: Qt hands the direction down to child widgets that
    // have none set of their own, which is how the row mirrors while the slider with
    // alwaysLeftToRight keeps its direction.
    _host->setLayoutDirection(Qt::RightToLeft);
    settle();
    EXPECT_EQ(inspect().row("ROW").widget()->layoutDirection(), Qt::RightToLeft);
    EXPECT_EQ(inspect().row("BAL").control()->layoutDirection(), Qt::LeftToRight);
}

TEST_F(VistraTest, AccessibilityValueAndTraitsReachAssistiveTechnology) {
    // The percent text and isSelected are plain values computed when this lambda runs, not
    // bindings, so each later change to the model needs settle() before it can be read back.
    host([&] {
        return Form{Section{
            Slider("sample.display.contrast", bind(model.level))
                .navigationKey("SLIDER")
                .accessibilityValue(verbatim(QStringLiteral("%1 percent").arg(qRound(model.level * 100)))),
            Button(verbatim("star"), [&] { model.mode = model.mode + 1; })
                .navigationKey("CELL")
                .accessibilityTraits({.isButton = true, .isSelected = model.invert}),
            TextField("field", bind(model.name)).navigationKey("FIELD").accessibilityValue(verbatim("ignored")),
        }
                        .header(Text("sample.display.header.text").navigationKey("HEADER"))};
    });
    auto slider = inspect().row("SLIDER");
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(slider.control());
    EXPECT_EQ(iface->role(), QAccessible::Slider);
    EXPECT_EQ(iface->text(QAccessible::Name), "sample.display.contrast");
    // The level starts at 0.5, and qRound(0.5 * 100) gives 50.
    EXPECT_EQ(iface->text(QAccessible::Value), "50 percent");
    ASSERT_NE(iface->valueInterface(), nullptr);   // still a slider to move, in the row's units
    iface->valueInterface()->setCurrentValue(0.75);
    // Checked before settle(): the value interface writes through the binding at once, and only
    // the text read below waits for the rebuild.
    EXPECT_DOUBLE_EQ(model.level.get(), 0.75);
    settle();
    EXPECT_EQ(slider.accessibleValue(), "75 percent");   // follows the rebuilt view

    auto header = inspect().row("HEADER");   // section headers are headings
    EXPECT_EQ(header.accessibleRole(), int(QAccessible::Heading));
    EXPECT_EQ(header.accessibleName(), "sample.display.header.text");

    auto cell = inspect().row("CELL");
    QAccessibleInterface* button = QAccessible::queryAccessibleInterface(cell.control());
    EXPECT_EQ(button->role(), QAccessible::Button);
    EXPECT_EQ(button->text(QAccessible::Name), "star");
    EXPECT_FALSE(button->state().selected);
    model.invert = true;
    settle();
    EXPECT_TRUE(QAccessible::queryAccessibleInterface(cell.control())->state().selected);
    // Asked for afresh after the rebuild instead of relying on the pointer taken before it.
    button = QAccessible::queryAccessibleInterface(cell.control());
    ASSERT_NE(button->actionInterface(), nullptr);
    button->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    // The button adds 1 to a mode that starts at 0, so 1 means the press action ran its closure
    // exactly once.
    EXPECT_EQ(model.mode.get(), 1);

    // A text field answers with its own text, not a value it cannot carry.
    auto field = inspect().row("FIELD");
    EXPECT_EQ(field.accessibleRole(), int(QAccessible::EditableText));
    model.name = QStringLiteral("typed");
    settle();
    EXPECT_EQ(field.accessibleValue(), "typed");
}

TEST_F(VistraTest, SwitchStyleToggleIsACheckBoxForAssistiveTechnologyAndTogglesWithSpace) {
    // locked and contrast serve here only as switches for the style and the size of the toggle;
    // neither locks the row nor alters a contrast setting.
    host([&] {
        return Form{Section{Toggle("sample.display.invertColors", bind(model.invert).undoable("sample.display.invertColors"))
                                .navigationKey("SWITCH")
                                .toggleStyle(model.locked ? ToggleStyle::Checkbox : ToggleStyle::Switch)
                                .controlSize(model.contrast ? ControlSize::Small : ControlSize::Regular)}};
    });
    auto row = inspect().row("SWITCH");
    auto* toggle = qobject_cast<SwitchButton*>(row.control());
    ASSERT_NE(toggle, nullptr);
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(toggle);
    EXPECT_EQ(iface->role(), QAccessible::CheckBox);
    EXPECT_EQ(iface->text(QAccessible::Name), "sample.display.invertColors");
    EXPECT_TRUE(iface->state().checkable);
    EXPECT_FALSE(iface->state().checked);
    EXPECT_TRUE(tabFocusChain(_host.get()).contains(toggle));

    // Both halves are needed, as Qt's buttons click when Space is released after a press. They are
    // sent straight to the widget, so it need not have the focus.
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, " ");
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Space, Qt::NoModifier, " ");
    QCoreApplication::sendEvent(toggle, &press);
    QCoreApplication::sendEvent(toggle, &release);
    EXPECT_TRUE(model.invert.get());
    // The binding is undoable, so one toggle by the user leaves one undo entry. The count stays 1
    // further down, where the model changes the switch instead.
    EXPECT_EQ(undo.count(), 1);
    EXPECT_TRUE(iface->state().checked);
    model.invert = false;   // from the model, without a write back
    settle();
    EXPECT_FALSE(toggle->isChecked());
    EXPECT_EQ(undo.count(), 1);

    const QSize regular = toggle->sizeHint();
    model.contrast = true;   // small control size
    settle();
    // A new size keeps the same widget, so toggle is still valid for the checks below and its new
    // height can be compared with the regular one.
    EXPECT_EQ(row.control(), toggle);
    EXPECT_TRUE(toggle->isSmall());
    EXPECT_LT(toggle->sizeHint().height(), regular.height());

    model.locked = true;   // another style: another widget, same binding
    settle();
    // From here the control is fetched through row again, since toggle points to the widget of the
    // former style.
    EXPECT_EQ(qobject_cast<SwitchButton*>(row.control()), nullptr);
    // invert was set back to false above, so finding it true afterwards shows that the new check
    // box writes through the same binding.
    EXPECT_TRUE(row.set(true));
    EXPECT_TRUE(model.invert.get());
}
