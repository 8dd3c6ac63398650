/*
 * Checks how a rebuild carries a new view tree over to the widgets already on screen, and how
 * input goes back to the model. Tests host a closure, keep widget pointers, change the state and
 * compare the pointers afterwards, because an equal address proves that focus, text and position
 * could survive. Changes of the model schedule a rebuild that settle() lets run; plain local
 * variables schedule nothing, so tests that use them call rebuildNow(). Input takes the other way,
 * through a binding that writes the model and may record an undo step.
 */
#include "VistraFixture.h"

#include "Platform/Log.h"
#include "Vistra/Renderer.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QAccessible>
#include <QCoreApplication>
#include <QEvent>
#include <QLayout>
#include <algorithm>
#include <map>

using namespace Vistra;

namespace {
// The third row is disabled while contrast or locked is true. That expression is evaluated as the
// views are built, so it follows the model when the hosted closure calls this again.
View threeToggles(SampleModel& m) {
    return Form{Section{
        Toggle("sample.display.invertColors", bind(m.invert)).navigationKey("AX_INVERT_COLOR"),
        Toggle("sample.display.increaseContrast", bind(m.contrast)).navigationKey("AX_INCREASE_CONTRAST"),
        Toggle("sample.display.reduceTransparency", bind(m.transparency))
            .navigationKey("AX_REDUCE_TRANSPARENCY")
            .disabled(m.contrast || m.locked),
    }};
}
} // namespace

TEST_F(VistraTest, RowsCarryTheirKeyAsObjectNameAndTheirTitleAsAccessibleName) {
    host([&] { return Form{Section{Toggle("global.button.ok", bind(model.invert)).navigationKey("AX_OK")}}; });
    auto row = inspect().row("AX_OK");
    ASSERT_TRUE(row.exists());
    EXPECT_EQ(row.control()->objectName(), "AX_OK");
    // The title key global.button.ok is resolved to its text, while the navigation key appears as
    // the object name alone.
    EXPECT_EQ(row.accessibleName(), "OK");   // localised title, never the key
    EXPECT_EQ(row.accessibleRole(), int(QAccessible::CheckBox));
    EXPECT_EQ(row.typeName(), "Toggle");
}

TEST_F(VistraTest, ChangesCoalesceIntoOneRebuildPerTurn) {
    auto& h = host([&] { return threeToggles(model); });
    // The checks compare with this count, so builds made while hosting do not matter.
    const int before = h.rebuildCount();
    model.invert = true;
    model.contrast = true;
    model.transparency = true;
    EXPECT_EQ(h.rebuildCount(), before);   // nothing happens inside the change
    settle();
    EXPECT_EQ(h.rebuildCount(), before + 1);
    EXPECT_TRUE(inspect().row("AX_INCREASE_CONTRAST").isOn());
}

// A hidden host skips the work but must remember that it is out of date, so that showing it
// catches up.
TEST_F(VistraTest, HiddenHostDoesNotRebuildUntilShown) {
    auto& h = host([&] { return threeToggles(model); });
    h.hide();
    const int before = h.rebuildCount();
    model.invert = true;
    settle();
    EXPECT_EQ(h.rebuildCount(), before);
    EXPECT_FALSE(inspect().row("AX_INVERT_COLOR").isOn());
    h.show();
    // No settle() comes between: the missed rebuild runs inside show(), before old values could be
    // seen.
    EXPECT_EQ(h.rebuildCount(), before + 1);
    EXPECT_TRUE(inspect().row("AX_INVERT_COLOR").isOn());
}

// Twenty rows are built and row 7 alone is bound to invert; the other nineteen share contrast.
// Changing invert must therefore update one widget, although the closure builds all twenty views
// again.
TEST_F(VistraTest, OneValueChangeTouchesOnlyThatWidget) {
    host([&] {
        std::vector<View> rows;
        for (int i = 0; i < 20; ++i)
            rows.push_back(Toggle(verbatim(QString::number(i)), i == 7 ? bind(model.invert) : bind(model.contrast))
                               .navigationKey(QStringLiteral("ROW_%1").arg(i)));
        return Form{Section(rows).header("sample.display.header.text")};
    });
    QWidget* before = inspect().row("ROW_7").control();
    model.invert = true;
    settle();
    const auto& touched = _host->renderer().touched();
    EXPECT_EQ(touched.size(), 1);
    EXPECT_TRUE(touched.contains(before));
    EXPECT_EQ(inspect().row("ROW_7").control(), before);   // same widget, updated in place
}

TEST_F(VistraTest, RebuildNeverWritesBindings) {
    int writes = 0;
    // Wraps the model's value in a binding of its own so that calls of the setter can be counted.
    // Assigning to model.invert directly goes past this setter.
    Binding<bool> counted(&model, [&] { return model.invert.get(); }, [&](const bool& v) { ++writes, model.invert = v; });
    host([&] { return Form{Section{Toggle("t", counted).navigationKey("T"), Slider("s", bind(model.level))}}; });
    model.invert = true;
    model.level = 0.75;
    settle();
    // Updating a check box or slider from the model must not come back as user input, or a rebuild
    // would write the model and schedule another.
    EXPECT_EQ(writes, 0);
    EXPECT_EQ(undo.count(), 0);
    EXPECT_TRUE(inspect().row("T").isOn());
}

// An absent row has no widget at all, so it is missing from the layout and refuses input. Its
// neighbours must keep theirs both when it leaves and when it returns.
TEST_F(VistraTest, AbsentRowLeavesAndReturnsInItsSlot) {
    host([&] {
        return Form{Section{
            Toggle("a", bind(model.invert)).navigationKey("A"),
            Toggle("b", bind(model.contrast)).navigationKey("B").absent(!model.showRow),
            Toggle("c", bind(model.transparency)).navigationKey("C"),
        }};
    });
    auto ins = inspect();
    QWidget* a = ins.row("A").widget();
    QWidget* c = ins.row("C").widget();
    model.showRow = false;
    settle();
    EXPECT_FALSE(ins.row("B").exists());
    EXPECT_FALSE(ins.row("B").set(true));
    EXPECT_EQ(ins.row("A").widget(), a);   // neighbours stay
    EXPECT_EQ(ins.row("C").widget(), c);
    model.showRow = true;
    settle();
    ASSERT_TRUE(ins.row("B").isShown());
    auto* layout = ins.row("B").widget()->parentWidget()->layout();
    EXPECT_EQ(layout->indexOf(a), 0);
    // The returning row goes between its neighbours; simply appended, it would have index 2.
    EXPECT_EQ(layout->indexOf(ins.row("B").widget()), 1);
    EXPECT_EQ(layout->indexOf(c), 2);
}

// Unlike an absent row, a hidden one still exists and comes back with the same widget. It refuses
// input while it is not shown.
TEST_F(VistraTest, HiddenRowKeepsItsWidgetButIsNotShown) {
    host([&] { return Form{Section{Toggle("a", bind(model.invert)).navigationKey("A").hidden(!model.showRow)}}; });
    auto row = inspect().row("A");
    QWidget* w = row.widget();
    model.showRow = false;
    settle();
    EXPECT_TRUE(row.exists());
    EXPECT_FALSE(row.isShown());
    EXPECT_FALSE(row.set(true));
    model.showRow = true;
    settle();
    EXPECT_TRUE(row.isShown());
    EXPECT_EQ(row.widget(), w);
}

TEST_F(VistraTest, DisabledRowRefusesInput) {
    // Set before hosting, so the row is disabled from the first build and not by a later update.
    model.contrast = true;
    host([&] { return threeToggles(model); });
    auto row = inspect().row("AX_REDUCE_TRANSPARENCY");
    EXPECT_TRUE(row.isDisabled());
    // A refused input reports false and leaves the binding alone, which the unchanged model value
    // confirms.
    EXPECT_FALSE(row.set(true));
    EXPECT_FALSE(row.press());
    EXPECT_FALSE(model.transparency.get());
    model.contrast = false;
    settle();
    EXPECT_FALSE(row.isDisabled());
    EXPECT_TRUE(row.set(true));
    EXPECT_TRUE(model.transparency.get());
}

// The toggle has no disabled modifier of its own; it takes the state from its section.
TEST_F(VistraTest, DisabledSectionDisablesItsRows) {
    host([&] { return Form{Section{Toggle("a", bind(model.invert)).navigationKey("A")}.disabled(model.locked)}; });
    model.locked = true;
    settle();
    EXPECT_TRUE(inspect().row("A").isDisabled());
    EXPECT_FALSE(inspect().row("A").set(true));
}

TEST_F(VistraTest, UndoRestoresAToggledValueUnderItsTitle) {
    host([&] {
        return Form{Section{Toggle("global.button.ok", bind(model.invert).undoable("global.button.ok")).navigationKey("A")}};
    });
    auto row = inspect().row("A");
    ASSERT_TRUE(row.set(true));
    EXPECT_TRUE(model.invert.get());
    ASSERT_EQ(undo.count(), 1);
    // The undo step is named by the localised title and not by the key passed to undoable().
    EXPECT_EQ(undo.undoText(), "OK");
    // Undo changes the model at once, but the check box follows with the next rebuild, hence the
    // settle() before it is read.
    undo.undo();
    EXPECT_FALSE(model.invert.get());
    settle();
    EXPECT_FALSE(static_cast<QCheckBox*>(row.control())->isChecked());
    undo.redo();
    settle();
    EXPECT_TRUE(row.isOn());
}

// A real click and the set() of an inspected row must have the same effect: one write and one undo
// step.
TEST_F(VistraTest, ClickingTheWidgetGoesThroughTheSameBinding) {
    host([&] { return Form{Section{Toggle("a", bind(model.invert).undoable("a")).navigationKey("A")}}; });
    static_cast<QCheckBox*>(inspect().row("A").control())->click();
    EXPECT_TRUE(model.invert.get());
    EXPECT_EQ(undo.count(), 1);
}

TEST_F(VistraTest, RebuildKeepsFocusTypedTextAndScrollPosition) {
    host([&] {
        std::vector<View> rows{TextField("name", bind(model.name)).navigationKey("NAME")};
        // Forty more rows make the page taller than its window, so there is something to scroll.
        for (int i = 0; i < 40; ++i) rows.push_back(Toggle(verbatim(QString::number(i)), bind(model.invert)));
        return Form{Section(rows)};
    });
    _host->activateWindow();
    auto field = inspect().row("NAME");
    auto* edit = static_cast<QLineEdit*>(field.control());
    edit->setFocus();
    // QLineEdit inserts the text carried by the event, so the key code alone would type nothing.
    QKeyEvent a(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, "a");
    QKeyEvent b(QEvent::KeyPress, Qt::Key_B, Qt::NoModifier, "b");
    QCoreApplication::sendEvent(edit, &a);
    QCoreApplication::sendEvent(edit, &b);
    EXPECT_EQ(model.name.get(), "ab");   // each edit writes the binding
    auto* area = qobject_cast<QScrollArea*>(inspect().root().widget());
    ASSERT_NE(area, nullptr);
    area->widget()->adjustSize();
    area->verticalScrollBar()->setValue(30);
    // Read back because a scroll bar clamps to its range: with a maximum of 20, setting 30 would
    // give 20.
    const int scrolled = area->verticalScrollBar()->value();

    model.invert = true;   // rebuild
    settle();
    EXPECT_EQ(field.control(), edit);
    EXPECT_EQ(edit->text(), "ab");
    EXPECT_EQ(edit->cursorPosition(), 2);
    // Asks the window for its focus widget, which is kept even while the window is not the active
    // one.
    EXPECT_EQ(_host->window()->focusWidget(), edit);
    EXPECT_EQ(area->verticalScrollBar()->value(), scrolled);
}

TEST_F(VistraTest, KeyedRowsKeepTheirWidgetsWhenARowIsInserted) {
    std::vector<QString> items{"one", "three"};
    host([&] {
        // The first function gives the key by which a row is recognised between builds, the second
        // its view.
        return Form{Section(ForEach(items, [](const QString& s) { return s; },
                                    [&](const QString& s) { return Text(verbatim(s)).navigationKey(s); }))};
    });
    auto ins = inspect();
    QWidget* one = ins.row("one").widget();
    QWidget* three = ins.row("three").widget();
    items = {"zero", "one", "two", "three"};
    // The list is an ordinary vector, so changing it notifies nobody and the rebuild has to be
    // asked for.
    _host->rebuildNow();
    EXPECT_EQ(ins.row("one").widget(), one);
    EXPECT_EQ(ins.row("three").widget(), three);
    auto* layout = one->parentWidget()->layout();
    EXPECT_EQ(layout->indexOf(ins.row("zero").widget()), 0);
    EXPECT_EQ(layout->indexOf(one), 1);
    EXPECT_EQ(layout->indexOf(ins.row("two").widget()), 2);
    EXPECT_EQ(layout->indexOf(three), 3);
    items = {"three", "one"};   // reordered: same widgets, new order
    _host->rebuildNow();
    EXPECT_EQ(ins.row("three").widget(), three);
    EXPECT_EQ(layout->indexOf(three), 0);
    EXPECT_EQ(layout->indexOf(one), 1);
}

// Among many siblings, rows that kept their places match in order and the
// rest by key: each row keeps its widgets whether the rows before it stayed,
// one came before it or it moved, and the n-th of a repeated key keeps the
// n-th one's.
TEST_F(VistraTest, ManyKeyedRowsKeepTheirWidgetsWhenRowsComeBeforeThemOrMove) {
    // Each row: its key (its identity) and a navigation key of its own to find it by.
    std::vector<std::pair<QString, QString>> rows;
    for (int i = 0; i < 30; ++i) rows.emplace_back(QStringLiteral("K%1").arg(i), QStringLiteral("K%1a").arg(i));
    // Makes 31 rows, with K5 used at positions 5 and 30. The navigation keys K5a and K5b tell the
    // two apart.
    rows.emplace_back("K5", "K5b");   // the second row keyed K5
    host([&] {
        std::vector<View> views;
        for (const auto& [key, name] : rows) views.push_back(Text(verbatim(name)).navigationKey(name).id(key));
        return VStack(std::move(views));
    });
    auto ins = inspect();
    // Remembers the widget of each original row by its navigation key; NEWa is added later and is
    // not in it.
    std::map<QString, QWidget*> widgets;
    for (const auto& row : rows) widgets[row.second] = ins.row(row.second).widget();
    const auto expectKept = [&](const char* step) {
        SCOPED_TRACE(step);
        for (const auto& [name, widget] : widgets) EXPECT_EQ(ins.row(name).widget(), widget) << name.toStdString();
    };

    // K0 to K9 keep their places, while the rows from K10 on move down by one, which makes 32 rows
    // in all.
    rows.insert(rows.begin() + 10, {"NEW", "NEWa"});   // after ten rows that stay
    _host->rebuildNow();
    expectKept("inserted");
    EXPECT_TRUE(ins.row("NEWa").exists());

    // K29 is now at position 30 and K5b at 31. The rotated range ends before K5b, so K29 comes to
    // the front, K0 moves to 1 and K5b stays at 31.
    std::rotate(rows.begin(), rows.end() - 2, rows.end() - 1);   // K29 moves to the front
    _host->rebuildNow();
    expectKept("moved");
    auto* layout = widgets["K0a"]->parentWidget()->layout();
    EXPECT_EQ(layout->indexOf(widgets["K29a"]), 0);
    EXPECT_EQ(layout->indexOf(widgets["K0a"]), 1);
    EXPECT_EQ(layout->indexOf(widgets["K5b"]), 31);
}

// A widget made for a text cannot serve as a button, so the same navigation key must not lead to
// its reuse. The neighbour keeps its widget.
TEST_F(VistraTest, ChangingAViewsKindReplacesOnlyThatWidget) {
    host([&] {
        return Form{Section{
            Toggle("a", bind(model.invert)).navigationKey("A"),
            model.showRow ? View(Text("text").navigationKey("X")) : View(Button("press", [] {}).navigationKey("X")),
        }};
    });
    QWidget* a = inspect().row("A").widget();
    EXPECT_EQ(inspect().row("X").typeName(), "Text");
    model.showRow = false;
    settle();
    EXPECT_EQ(inspect().row("X").typeName(), "Button");
    EXPECT_EQ(inspect().row("A").widget(), a);
}

// Rows without an explicit id are matched by their navigation key, so B and C keep their widgets
// as the row before them comes and goes.
TEST_F(VistraTest, RowsKeepTheirWidgetsByNavigationKeyWhenOneIsInsertedOrRemoved) {
    bool extra = false;
    host([&] {
        std::vector<View> rows{Toggle("a", bind(model.invert)).navigationKey("A")};
        if (extra) rows.push_back(Text(verbatim("new")).navigationKey("NEW"));
        rows.push_back(Toggle("b", bind(model.contrast)).navigationKey("B"));
        rows.push_back(Toggle("c", bind(model.transparency)).navigationKey("C"));
        return Form{Section(std::move(rows))};
    });
    auto ins = inspect();
    QWidget* b = ins.row("B").widget();
    QWidget* c = ins.row("C").widget();
    for (bool inserted : {true, false}) {
        SCOPED_TRACE(inserted ? "inserted" : "removed");
        extra = inserted;
        _host->rebuildNow();
        EXPECT_EQ(ins.row("B").widget(), b);
        EXPECT_EQ(ins.row("C").widget(), c);
        EXPECT_EQ(ins.row("NEW").exists(), inserted);
        // A reused widget has to carry the binding of its own row: C writes transparency, and
        // contrast, which belongs to B, must stay false.
        ASSERT_TRUE(ins.row("C").set(true));   // each widget still writes its own row
        EXPECT_TRUE(model.transparency);
        EXPECT_FALSE(model.contrast);
        // Reset so that set(true) in the next round is a real change again.
        model.transparency = false;
        settle();
    }
}

TEST_F(VistraTest, AnUnkeyedRowAddedOrRemovedInTheMiddleIsLoggedInDebugBuilds) {
#ifdef NDEBUG
    GTEST_SKIP() << "logged in Debug builds only";
#endif
    // Three is the starting list of title, button and toggle; the other shapes each differ from it
    // by one row.
    enum Shape { Three, MiddleGone, EndAdded, KeyedAdded };
    const QString logged = QStringLiteral("Vistra: a row without a key was added to or removed from the middle");
    const struct {
        const char* name;
        Shape next;
        bool fault;
    } cases[] = {
        {"an unkeyed row removed from the middle", MiddleGone, true},
        {"an unkeyed row added at the end", EndAdded, false},
        {"a keyed row added in the middle", KeyedAdded, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The first build uses Three; the closure refers to this variable, so the rebuild below
        // sees the case's shape instead.
        Shape shape = Three;
        host([&] {
            std::vector<View> rows{Text(verbatim("title"))};
            if (shape == KeyedAdded) rows.push_back(Text(verbatim("keyed")).id("K"));
            // With the button gone, the toggle moves from the third place to the second. Neither
            // row has a key to tell the renderer which one left, so this case is logged.
            if (shape != MiddleGone) rows.push_back(Button(verbatim("press"), [] {}));
            rows.push_back(Toggle(verbatim("on"), Binding<bool>::constant(true)));
            if (shape == EndAdded) rows.push_back(Text(verbatim("end")));
            return Form{Section(std::move(rows))};
        });
        // Starts after hosting, so it collects what the rebuild logs and not the first build.
        Platform::LogCapture log;
        shape = c.next;
        _host->rebuildNow();
        // Both directions are checked: the message must appear for the unkeyed middle row and must
        // not appear for the end row or the keyed one.
        EXPECT_EQ(log.containsPrefix(logged), c.fault) << log.texts().join('\n').toStdString();
    }
}
