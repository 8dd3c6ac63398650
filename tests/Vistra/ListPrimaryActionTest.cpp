/*
 * Drives a hosted List with key and mouse events, through the Inspector and through the
 * accessibility tree, and checks what its primary action and its rows' own controls do. The first
 * test logs the ids handed to the action for each way of running it, then takes the action away.
 * The second sends Space to rows holding a button or a check box, first unlocked and then locked.
 * The views write to locals captured by reference, so the expectations read the outcome straight
 * from those.
 */
#include "VistraFixture.h"

#include "Support/MouseInput.h"

#include <QKeyEvent>
#include <QAbstractButton>
#include <QAccessible>
#include <QListWidget>

using namespace Vistra;

TEST_F(VistraTest, ListPrimaryActionRunsOnReturnDoubleClickAndPress) {
    const QStringList items{"a", "b"};
    QString selected;
    // One entry per run, holding the ids the action was given, so the checks cover both how often
    // it ran and what was selected at the time.
    std::vector<QStringList> runs;
    bool withAction = true;
    Binding<QString> selection(&model, [&] { return selected; }, [&](const QString& s) { selected = s; });
    host([&] {
        List list = List(ForEach(items, [](const QString& s) { return s; },
                                 [](const QString& s) { return Text(verbatim(s)); }))
                        .selection(selection);
        // A plain bool is watched by nobody: changing it shows only after a rebuild is asked for,
        // hence the rebuildNow() below.
        if (withAction) list = list.primaryAction([&](const QStringList& ids) { runs.push_back(ids); });
        return list.navigationKey("LIST");
    });
    auto list = inspect().row("LIST");
    auto* widget = qobject_cast<QListWidget*>(list.control());
    ASSERT_TRUE(widget);

    // Tells whether the key was taken. Qt passes an ignored key on to the parent widgets, so false
    // means none of them took it either.
    const auto key = [widget](int code, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QKeyEvent press(QEvent::KeyPress, code, modifiers);
        QCoreApplication::sendEvent(widget, &press);
        return press.isAccepted();
    };
    EXPECT_TRUE(key(Qt::Key_Return));   // kept by the list, none selected
    EXPECT_FALSE(key(Qt::Key_Return, Qt::ControlModifier));
    ASSERT_TRUE(list.set(QStringLiteral("b")));
    settle();
    // Enter on the number pad arrives with KeypadModifier, which must not block the action as
    // Control does.
    EXPECT_TRUE(key(Qt::Key_Enter, Qt::KeypadModifier));
    doubleClickAt(widget->viewport(), widget->visualItemRect(widget->item(0)).center());
    EXPECT_TRUE(list.press());
    // Return, Enter, double click and press() make four runs; Control+Return adds none, or runs[1]
    // would hold an empty list.
    ASSERT_EQ(runs.size(), 4u);
    EXPECT_EQ(runs[0], QStringList());
    EXPECT_EQ(runs[1], QStringList{"b"});
    EXPECT_EQ(runs[2], QStringList{"a"});  // the double click selected its row first
    EXPECT_EQ(runs[3], QStringList{"a"});

    withAction = false;
    _host->rebuildNow();
    EXPECT_FALSE(list.press());
    // Whether the key is accepted no longer matters here, only that the log stays at four.
    key(Qt::Key_Return);
    EXPECT_EQ(runs.size(), 4u);
}

// The controls of a row are read inside the row's item, and Space on a
// focused row presses its primary control (a row's check box toggles),
// unless the list is locked.
TEST_F(VistraTest, ListRowsHoldTheirControlsAndSpacePressesThePrimaryOne) {
    int pressed = 0;
    bool on = false;
    host([&] {
        std::vector<View> rows;
        for (const auto& id : {QStringLiteral("a"), QStringLiteral("b")})
            rows.push_back(View(HStack{Text(verbatim(QStringLiteral("Row ") + id)),
                                       Button(verbatim(QStringLiteral("Edit ") + id), [&pressed] { ++pressed; })})
                               .id(id));
        rows.push_back(View(Toggle(verbatim("Feature"), Binding<bool>(&model, [&on] { return on; },
                                                                       [&on](const bool& v) { on = v; })))
                           .toggleStyle(ToggleStyle::Checkbox)
                           .id("c"));
        return View(List(std::move(rows))).navigationKey("LIST").locked(model.locked.get());
    });
    auto* widget = qobject_cast<QListWidget*>(inspect().row("LIST").control());
    ASSERT_TRUE(widget);
    QAccessibleInterface* list = QAccessible::queryAccessibleInterface(widget);
    ASSERT_EQ(list->childCount(), 3);
    auto* button = widget->itemWidget(widget->item(1))->findChild<QAbstractButton*>();
    ASSERT_TRUE(button);
    QAccessibleInterface* control = QAccessible::queryAccessibleInterface(button);
    // Searches the accessibility tree depth first. Comparing pointers works because Qt keeps one
    // interface per live object and hands out the same one on each query.
    std::function<bool(QAccessibleInterface*)> holds = [&](QAccessibleInterface* node) {
        for (int i = 0; i < node->childCount(); ++i)
            if (QAccessibleInterface* c = node->child(i); c && (c == control || holds(c))) return true;
        return false;
    };
    EXPECT_TRUE(holds(list->child(1)));
    EXPECT_FALSE(holds(list->child(0)));
    // The way up must agree with the way down: climbing from the button has to meet its row before
    // the list. Ending on the list or on null would mean that the row was bypassed.
    QAccessibleInterface* up = control->parent();
    while (up && up != list->child(1) && up != list) up = up->parent();
    EXPECT_EQ(up, list->child(1));

    const auto space = [widget](int row) {
        widget->setCurrentRow(row);
        widget->setFocus(Qt::TabFocusReason);
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
        QCoreApplication::sendEvent(widget, &press);
        settle();
        return press.isAccepted();
    };
    EXPECT_TRUE(space(1));
    EXPECT_EQ(pressed, 1);
    EXPECT_TRUE(space(2));
    EXPECT_TRUE(on);
    // A second Space takes the check box from true back to false, which also leaves it at false
    // for the locked part, where a stray toggle would show as true.
    EXPECT_TRUE(space(2));
    EXPECT_FALSE(on);
    EXPECT_EQ(pressed, 1);

    model.locked = true;
    settle();
    space(1);
    space(2);
    EXPECT_EQ(pressed, 1);
    EXPECT_FALSE(on);
}
