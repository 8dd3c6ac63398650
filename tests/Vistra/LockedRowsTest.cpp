/*
 * Checks that locked controls keep their values and their place in the Tab order while refusing
 * input from the pointer, wheel, keys, Inspector and assistive technology. A shared fixture hosts
 * one row per kind of control, bound to its own small model, and model.locked decides at each
 * build whether they are locked. Events are sent straight to the widgets by the helpers, and the
 * tests then compare the model with its starting values. The last test hosts its own page and
 * sheet to show that no key presses a locked button in either.
 */
#include "VistraFixture.h"

#include "Vistra/Accessibility.h"

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QWheelEvent>

using namespace Vistra;

namespace {

// Backs the rows that showLockableRows() builds, except the inner toggle, which uses model.invert.
// Level 0.5 in a range of 0 to 1 and size 12 in 9 to 40 leave room on both sides, so a step either
// way would show.
class LockedFixtureModel : public Platform::ObservableObject {
public:
    Platform::Published<bool> on{this, false};
    Platform::Published<double> level{this, 0.5};
    Platform::Published<int> choice{this, 0};
    Platform::Published<double> size{this, 12};
    Platform::Published<QString> text{this, QStringLiteral("Alpha")};
};

// Sends the press and the release, since a Qt button clicks on the release of Space and a press
// alone would prove nothing.
void sendKeyToLocked(QWidget* target, int key) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, key == Qt::Key_Space ? QStringLiteral(" ") : QString());
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
    QApplication::sendEvent(target, &release);
}

// Clicks the middle of the widget. The release reports no buttons held, because Qt's buttons()
// describes the state after the event.
void clickLocked(QWidget* target) {
    const QPointF at(target->width() / 2.0, target->height() / 2.0);
    QMouseEvent press(QEvent::MouseButtonPress, at, target->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(target, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, target->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(target, &release);
}

// Turns the wheel one notch: Qt counts angles in eighths of a degree, so 120 is 15 degrees.
void turnWheelOn(QWidget* target) {
    const QPointF at(target->width() / 2.0, target->height() / 2.0);
    QWheelEvent wheel(at, target->mapToGlobal(at), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(target, &wheel);
}

// The widget that takes the keyboard focus for a row's control.
QWidget* focusTargetOf(QWidget* control) { return control->focusProxy() ? control->focusProxy() : control; }

} // namespace

class LockedRowsTest : public VistraTest {
protected:
    // Hosts the rows. Call it once per test; later changes to model.locked reach the rows through
    // a rebuild.
    void showLockableRows() {
        host([this] {
            // Read inside the builder, so that each rebuild passes the current state to the rows.
            const bool locked = model.locked.get();
            return Form{Section{
                Toggle("Switch", bind(rows.on)).navigationKey("SWITCH").locked(locked),
                Slider("Level", bind(rows.level), {.minimum = 0, .maximum = 1}).navigationKey("LEVEL").locked(locked),
                Picker("Choice", bind(rows.choice), {Option("Alpha", 0), Option("Beta", 1), Option("Gamma", 2)})
                    .navigationKey("CHOICE")
                    .locked(locked),
                Stepper("Size", bind(rows.size), {.minimum = 9, .maximum = 40}).navigationKey("SIZE").locked(locked),
                TextField("Name", bind(rows.text)).navigationKey("NAME").locked(locked),
                // Locking a group locks the controls inside it.
                VStack{Toggle("Inner", bind(model.invert)).navigationKey("INNER")}.locked(locked),
            }};
        });
        // The rows are bound to a second model, which the page has to observe as well to follow
        // its changes.
        _host->observe(&rows);
    }
    LockedFixtureModel rows;
};

TEST_F(LockedRowsTest, ALockedRowShowsItsValueRefusesEveryChangeAndStaysATabStop) {
    // Starts the switch on, so that a stray toggle would turn it off, while the inner toggle
    // starts off and would turn on.
    rows.on = true;
    model.locked = true;
    showLockableRows();
    const char* keys[] = {"SWITCH", "LEVEL", "CHOICE", "SIZE", "NAME", "INNER"};
    for (const char* key : keys) {
        SCOPED_TRACE(key);
        Row row = inspect().row(QString::fromLatin1(key));
        ASSERT_TRUE(row.isShown());
        EXPECT_TRUE(row.isDisabled());
        // The answer must be a refusal even where 1 matches the present value, as it does for the
        // switch that is already on.
        EXPECT_FALSE(row.set(QVariant(1)));
        EXPECT_FALSE(row.press());
        QWidget* control = row.control();
        // Enabled for the focus: Tab stops on it.
        EXPECT_TRUE(control->isEnabled());
        // Some controls hand the focus to an inner widget, so the policy is read from whichever
        // widget really takes it.
        EXPECT_TRUE(focusTargetOf(control)->focusPolicy() & Qt::TabFocus);
        // Drawn as a disabled control would be.
        EXPECT_EQ(control->palette().color(QPalette::Active, QPalette::WindowText),
                  control->palette().color(QPalette::Disabled, QPalette::WindowText));
        // The pointer, the wheel and the keys change nothing.
        QWidget* target = focusTargetOf(control);
        target->setFocus();
        clickLocked(target);
        turnWheelOn(target);
        // The set covers toggling (Space), stepping and jumping (Up, Down, End) and editing (X,
        // Backspace). Each control gets all of them, not just those meant for its kind.
        for (int key : {int(Qt::Key_Space), int(Qt::Key_Up), int(Qt::Key_Down), int(Qt::Key_End), int(Qt::Key_X),
                        int(Qt::Key_Backspace)})
            sendKeyToLocked(target, key);
        settle();
    }
    // One check after the loop is enough: a change made by any of the six rows would still show in
    // the value it is bound to.
    EXPECT_TRUE(rows.on.get());
    EXPECT_DOUBLE_EQ(rows.level.get(), 0.5);
    EXPECT_EQ(rows.choice.get(), 0);
    EXPECT_DOUBLE_EQ(rows.size.get(), 12);
    EXPECT_EQ(rows.text.get(), "Alpha");
    EXPECT_FALSE(model.invert.get());
    // The control itself must still show the first option too; a pop-up could move its own
    // selection without writing to the model.
    EXPECT_EQ(inspect().row("CHOICE").value(), QVariant(0));

    // Assistive technology reads the controls as unavailable and cannot change them.
    for (const char* key : {"SWITCH", "LEVEL", "CHOICE", "SIZE", "NAME", "INNER"}) {
        SCOPED_TRACE(key);
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(inspect().row(key).control());
        ASSERT_TRUE(iface);
        EXPECT_TRUE(iface->state().disabled);
        EXPECT_TRUE(iface->state().focusable);
        // Not every control offers actions or a value, so each interface is tried only where it
        // exists.
        if (auto* action = iface->actionInterface())
            for (const QString& name : action->actionNames()) action->doAction(name);
        // The maximum differs from what is stored (1 against 0.5 for the level, 40 against 12 for
        // the size), so a write that got through would be seen below.
        if (auto* value = iface->valueInterface()) value->setCurrentValue(value->maximumValue());
        settle();
    }
    EXPECT_TRUE(rows.on.get());
    EXPECT_DOUBLE_EQ(rows.level.get(), 0.5);
    EXPECT_DOUBLE_EQ(rows.size.get(), 12);
    EXPECT_FALSE(model.invert.get());
    // A locked pop-up reads its choice, a locked field its text, as its value.
    for (const char* key : {"CHOICE", "NAME"})
        EXPECT_EQ(QAccessible::queryAccessibleInterface(inspect().row(key).control())->text(QAccessible::Value),
                  "Alpha")
            << key;
    EXPECT_TRUE(QAccessible::queryAccessibleInterface(inspect().row("NAME").control())->state().readOnly);
}

// Locks first and unlocks in the same page, so the second half shows that a rebuild undoes the
// locked look, the refusals and the accessible state.
TEST_F(LockedRowsTest, TabWalksThroughLockedRowsAndUnlockingGivesTheControlsBack) {
    model.locked = true;
    showLockableRows();
    _host->activateWindow();
    // Qt reports a focus widget only for the active window, so the window is made active before
    // the focus is set and asserted.
    QApplication::setActiveWindow(_host.get());
    QWidget* first = focusTargetOf(inspect().row("SWITCH").control());
    first->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), first);
    QList<QWidget*> visited{QApplication::focusWidget()};
    // The first of six controls already has the focus, so five Tabs must reach the other five. The
    // order is not checked, only that each was visited.
    for (int i = 0; i < 5; ++i) {
        sendKeyToLocked(QApplication::focusWidget(), Qt::Key_Tab);
        visited << QApplication::focusWidget();
    }
    for (const char* key : {"SWITCH", "LEVEL", "CHOICE", "SIZE", "NAME", "INNER"})
        EXPECT_TRUE(visited.contains(focusTargetOf(inspect().row(key).control()))) << key;

    model.locked = false;
    settle();
    const QWidget* level = inspect().row("LEVEL").control();
    // The reverse of the locked look, where the two colours were equal.
    EXPECT_NE(level->palette().color(QPalette::Active, QPalette::WindowText),
              level->palette().color(QPalette::Disabled, QPalette::WindowText));
    for (const char* key : {"SWITCH", "LEVEL", "CHOICE", "NAME", "INNER"}) {
        SCOPED_TRACE(key);
        EXPECT_FALSE(inspect().row(key).isDisabled());
        EXPECT_FALSE(QAccessible::queryAccessibleInterface(inspect().row(key).control())->state().disabled);
    }
    EXPECT_TRUE(inspect().row("SWITCH").set(true));
    EXPECT_TRUE(inspect().row("CHOICE").set(2));
    EXPECT_EQ(rows.choice.get(), 2);
    // This toggle was locked only through its group, so the key working here shows that the
    // group's lock has been lifted from its contents.
    sendKeyToLocked(focusTargetOf(inspect().row("INNER").control()), Qt::Key_Space);
    EXPECT_TRUE(model.invert.get());
    auto* slider = qobject_cast<QAbstractSlider*>(inspect().row("LEVEL").control());
    ASSERT_TRUE(slider);
    // End moves a slider to its maximum, here from 0.5 to 1.0.
    sendKeyToLocked(slider, Qt::Key_End);
    EXPECT_DOUBLE_EQ(rows.level.get(), 1.0);
}

// Return, Enter and Space on a locked button press nothing, neither on a
// page nor in a sheet (where the focused button is the one Return would
// press), and the sheet stays open.
TEST_F(LockedRowsTest, NoKeyPressesALockedButton) {
    int pressed = 0;
    host([this, &pressed] {
        // The sheet's closure below takes a copy of this lambda, because the local is gone by the
        // time the sheet opens. The copy still refers to the counter, which lives as long as the
        // test.
        const auto addButton = [&pressed](const char* key) {
            return Button("Add", [&pressed] { ++pressed; }).navigationKey(key).locked(true);
        };
        return Form{Section{addButton("PAGE_ADD"),
                            Text("x").sheet(bind(model.showSheet), [addButton, this] {
                                // The sheet also has an unlocked default button that closes it. If
                                // Return on the locked button were passed on to that one, the
                                // sheet would close and the last check would fail.
                                return Form{Section{addButton("SHEET_ADD")}}.toolbarItem(
                                    ToolbarPlacement::Confirmation, [this] {
                                        return Button("global.button.done", [this] { model.showSheet = false; })
                                            .navigationKey("AX_OK")
                                            .defaultAction();
                                    });
                            })}};
    });
    const auto pressKeysOn = [this, &pressed](QWidget* button) {
        for (int key : {int(Qt::Key_Return), int(Qt::Key_Enter), int(Qt::Key_Space)}) {
            // The page and the sheet are separate windows, so the button's own window is
            // activated, and the focus set again, before each key.
            button->window()->activateWindow();
            QApplication::setActiveWindow(button->window());
            button->setFocus(Qt::TabFocusReason);
            sendKeyToLocked(button, key);
            settle();
            // Checked after each key, so that a failure names the key that caused it.
            EXPECT_EQ(pressed, 0) << "key " << key;
        }
    };
    pressKeysOn(inspect().row("PAGE_ADD").control());
    model.showSheet = true;
    settle();
    ASSERT_TRUE(inspect().sheet().isOpen());
    pressKeysOn(inspect().sheet().row("SHEET_ADD").control());
    EXPECT_TRUE(inspect().sheet().isOpen());
}
