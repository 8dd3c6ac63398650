/*
 * Checks when a view's actions run and what a host hands down to its tree: appearing, tasks,
 * change handlers, hover, focus, menus, highlights, the environment and nested hosts. Closures
 * append to local lists or counters, which the tests compare after each step. Model changes reach
 * the tree through a rebuild, so settle() stands between the change and the check. Showing or
 * hiding the host and field observers act within the call itself, and are checked without it.
 */
#include "VistraFixture.h"

#include <QLineEdit>
#include <QApplication>
#include <QVBoxLayout>

using namespace Vistra;

TEST_F(VistraTest, AppearAndDisappearFollowVisibilityAndPresence) {
    QStringList events;
    host([&] {
        return Form{Section{
            Text("a").onAppear([&] { events << "appear a"; }).onDisappear([&] { events << "disappear a"; }),
            Text("b").absent(!model.showRow).onAppear([&] { events << "appear b"; }).onDisappear([&] { events << "disappear b"; }),
        }};
    }, /*show*/ false);
    EXPECT_TRUE(events.isEmpty());   // built but not on screen
    _host->show();
    EXPECT_EQ(events, QStringList({"appear a", "appear b"}));
    events.clear();
    model.showRow = false;
    settle();
    EXPECT_EQ(events, QStringList({"disappear b"}));
    events.clear();
    _host->hide();
    EXPECT_EQ(events, QStringList({"disappear a"}));
    events.clear();
    model.showRow = true;
    settle();
    EXPECT_TRUE(events.isEmpty());   // hidden: no rebuild, nothing appears
    // Showing the host also catches up with the change made while it was hidden, so b is built and
    // appears along with a, with no settle() in between.
    _host->show();
    EXPECT_EQ(events, QStringList({"appear a", "appear b"}));
}

// A wrapper or tag adding its own action to a view keeps the view's: each
// action added runs, in the order added.
TEST_F(VistraTest, EveryAppearAndDisappearActionAddedRunsInTheOrderAdded) {
    QStringList events;
    host([&] {
        // Adding an action to row yields a view holding both actions. If the later call replaced
        // the earlier one, only the "tag" entries would be seen.
        const View row = Text("a").onAppear([&] { events << "own appear"; }).onDisappear([&] { events << "own disappear"; });
        return Form{Section{row.onAppear([&] { events << "tag appear"; }).onDisappear([&] { events << "tag disappear"; })}};
    }, /*show*/ false);
    _host->show();
    EXPECT_EQ(events, QStringList({"own appear", "tag appear"}));
    events.clear();
    _host->hide();
    EXPECT_EQ(events, QStringList({"own disappear", "tag disappear"}));
}

TEST_F(VistraTest, TaskLivesAsLongAsItsView) {
    int started = 0, cancelled = 0;
    host([&] {
        return Text("t").absent(!model.showRow).task([&] {
            ++started;
            // The task returns its own cancel function, which is run when the view leaves the
            // tree.
            return std::function<void()>([&] { ++cancelled; });
        });
    });
    EXPECT_EQ(started, 1);
    model.invert = true;   // a rebuild does not restart it
    settle();
    EXPECT_EQ(started, 1);
    model.showRow = false;
    settle();
    EXPECT_EQ(cancelled, 1);
}

TEST_F(VistraTest, ValueOnChangeSkipsTheFirstValue) {
    QList<QVariant> seen;
    // Passes the value read during the build, not the field, so a change is noticed only when a
    // rebuild brings a different value. The first build merely sets what later ones are compared
    // with.
    host([&] { return Text("t").onChange(model.mode.get(), [&](const QVariant& v) { seen << v; }); });
    EXPECT_TRUE(seen.isEmpty());
    model.mode = 3;
    settle();
    model.invert = true;   // rebuild with the same value
    settle();
    // Two rebuilds, one entry: the second brought 3 again.
    EXPECT_EQ(seen, QList<QVariant>({3}));
}

TEST_F(VistraTest, FieldOnChangeFiresFromTheChangeItselfEvenWhileHidden) {
    QList<int> seen;
    // Passes the field itself, so the handler is tied to the assignment and runs inside it. That
    // is why no settle() follows the writes below.
    host([&] { return Text("t").onChange(model.mode, std::function<void(const int&)>([&](const int& v) { seen << v; })); });
    model.mode = 1;
    EXPECT_EQ(seen, QList<int>({1}));   // no rebuild needed
    _host->hide();
    model.mode = 2;
    EXPECT_EQ(seen, QList<int>({1, 2}));
}

TEST_F(VistraTest, HoverReachesTheCurrentClosure) {
    QList<bool> hovers;
    host([&] { return Text("t").navigationKey("T").onHover([&](bool inside) { hovers << inside; }); });
    auto row = inspect().row("T");
    EXPECT_TRUE(row.hover(true));
    EXPECT_TRUE(row.hover(false));
    EXPECT_EQ(hovers, QList<bool>({true, false}));
}

TEST_F(VistraTest, FocusedBindingMovesFocusBothWays) {
    bool focused = false;
    // The binding reads and writes a plain local, so setting focused notifies nobody. The test
    // therefore calls rebuildNow() to have the new value applied.
    Binding<bool> focus(&model, [&] { return focused; }, [&](const bool& v) { focused = v; });
    host([&] {
        return VStack{TextField("a", bind(model.name)).navigationKey("A"),
                      TextField("b", bind(model.name)).navigationKey("B").focused(focus)};
    });
    _host->activateWindow();
    // Qt gives keyboard focus only within the active window, so the window is made active before
    // focus is moved.
    QApplication::setActiveWindow(_host.get());
    focused = true;
    _host->rebuildNow();
    auto* b = inspect().row("B").control();
    EXPECT_EQ(_host->window()->focusWidget(), b);
    // The other direction: when A takes the focus, B loses it and writes false through the
    // binding's setter.
    inspect().row("A").control()->setFocus();
    EXPECT_FALSE(focused);
}

TEST_F(VistraTest, ContextMenuItemsRunTheirActions) {
    int removed = 0;
    host([&] {
        return Text("row").navigationKey("R").contextMenu(
            {MenuItem{verbatim("Remove"), [&] { ++removed; }}, MenuItem::divider(), MenuItem{verbatim("Off"), {}, true}});
    });
    auto row = inspect().row("R");
    // The divider is not listed, while the disabled item is. Choosing that item returns false and
    // runs nothing.
    EXPECT_EQ(row.contextMenu(), QStringList({"Remove", "Off"}));
    EXPECT_TRUE(row.chooseContextMenuItem("Remove"));
    EXPECT_FALSE(row.chooseContextMenuItem("Off"));
    EXPECT_EQ(removed, 1);
    EXPECT_EQ(row.control()->contextMenuPolicy(), Qt::CustomContextMenu);
}

TEST_F(VistraTest, HighlightFlashesAndFadesOverThreeSeconds) {
    host([&] { return Form{Section{Toggle("a", bind(model.invert)).navigationKey("A").highlight(model.showSheet)}}; });
    auto row = inspect().row("A");
    EXPECT_EQ(row.highlightOpacity(), 0.0);
    model.showSheet = true;
    settle();
    EXPECT_EQ(row.highlightOpacity(), 1.0);
    // The fade is linear over 3000 ms: 1500 ms in, the opacity is 1 - 1500/3000 = 0.5. The next
    // 1600 ms bring the total to 3100, past the end, so it is exactly 0.
    scheduler().advance(1500);
    EXPECT_NEAR(row.highlightOpacity(), 0.5, 0.02);
    scheduler().advance(1600);
    EXPECT_EQ(row.highlightOpacity(), 0.0);
}

TEST_F(VistraTest, ScrollToFlashesTheRowWithTheKey) {
    host([&] {
        std::vector<View> rows;
        // The rows get the keys R0 to R59, enough that R50 lies far down the form.
        for (int i = 0; i < 60; ++i) rows.push_back(Toggle(verbatim(QString::number(i)), bind(model.invert)).navigationKey(QString("R%1").arg(i)));
        return Form{Section(rows)};
    });
    EXPECT_TRUE(_host->scrollTo("R50", true));
    EXPECT_EQ(inspect().row("R50").highlightOpacity(), 1.0);
    // A key that no row carries is reported as false.
    EXPECT_FALSE(_host->scrollTo("nothing"));
}

TEST_F(VistraTest, EnvironmentReachesNestedViews) {
    host([&] {
        return VStack{EnvironmentReader([](const Environment& env) {
                          return Text(verbatim(env.increasedContrast ? "contrast" : "normal")).navigationKey("T");
                      })}
            .labelsHidden();
    });
    EXPECT_EQ(inspect().row("T").text(), "normal");
    // This is set on the host and not in the model, so the host itself has to rebuild for the
    // reader to run again with the new environment.
    _host->setIncreasedContrast(true);
    settle();
    EXPECT_EQ(inspect().row("T").text(), "contrast");
}

TEST_F(VistraTest, AHostPlacedBeforeItRendersRendersOnceWithItsWindowsEnvironment) {
    int renders = 0;
    Environment seen;
    auto body = [&] {
        ++renders;
        return View(EnvironmentReader([&](const Environment& env) {
            // Keeps a copy of the environment from the latest render, for comparison after the
            // window is shown.
            seen = env;
            return Text(verbatim("row")).navigationKey("ROW");
        }));
    };
    // Placed and given its undo stack, then shown: one render, seeing both.
    QWidget window;
    // No parent is given here. Adding it to the window's layout makes it the window's child, and
    // the window then deletes it.
    auto* placed = new HostingWidget(body, {&model}, nullptr, HostingWidget::FirstRender::WhenNeeded);
    placed->setUndoStack(&undo);
    (new QVBoxLayout(&window))->addWidget(placed);
    EXPECT_EQ(renders, 0);
    window.show();
    EXPECT_EQ(renders, 1);
    EXPECT_EQ(seen.window, &window);
    EXPECT_EQ(seen.undoStack, &undo);
    model.invert = true;  // later changes rebuild as before
    settle();
    EXPECT_EQ(renders, 2);

    // One never shown renders when its rows are first asked for.
    renders = 0;
    HostingWidget hidden(body, {&model}, nullptr, HostingWidget::FirstRender::WhenNeeded);
    EXPECT_EQ(renders, 0);
    EXPECT_EQ(Inspector(hidden).row("ROW").text(), "row");
    EXPECT_EQ(renders, 1);
    // scrollTo needs the rows as well, so it brings about the first render. Without one, no row
    // would carry the key and it would return false.
    HostingWidget scrolled(body, {&model}, nullptr, HostingWidget::FirstRender::WhenNeeded);
    EXPECT_TRUE(scrolled.scrollTo("ROW"));
}

TEST_F(VistraTest, AHostShownInsideAnotherInheritsItsEnvironment) {
    // The test owns the inner host and the outer tree only borrows it through Hosted(). The outer
    // host must let go of it when destroyed, or it would be deleted twice.
    auto inner = std::make_unique<HostingWidget>(
        [&] {
            return VStack{
                Toggle(verbatim("Invert"), bind(model.invert).undoable("Invert")).navigationKey("INNER"),
                EnvironmentReader([](const Environment& env) {
                    return Text(verbatim(env.increasedContrast ? "contrast" : "normal")).navigationKey("LOOK");
                }),
            };
        },
        std::vector<Platform::ObservableObject*>{&model});
    EXPECT_EQ(inner->environment().undoStack, nullptr);  // on its own it has none
    host([&] { return Hosted(inner.get()); });
    EXPECT_EQ(inner->enclosingHost(), _host.get());
    EXPECT_EQ(inner->environment().undoStack, &undo);
    EXPECT_EQ(inner->undoStack(), nullptr);  // inherited, not assigned

    Inspector page(*inner);
    // The inner toggle's undoable binding records the change on the outer host's stack, which it
    // finds through the inherited environment. Undoing there sets invert back to false.
    ASSERT_TRUE(page.row("INNER").set(true));
    settle();
    ASSERT_EQ(undo.count(), 1);
    EXPECT_EQ(undo.undoText(), "Invert");
    undo.undo();
    settle();
    EXPECT_FALSE(model.invert.get());

    _host->setIncreasedContrast(true);  // a change of the outer host reaches the inner tree
    settle();
    EXPECT_EQ(page.row("LOOK").text(), "contrast");
    // An explicit false counts as a setting of its own and is not taken for "unset", so it
    // overrides the true inherited from outside.
    inner->setIncreasedContrast(false);  // its own setting wins
    settle();
    EXPECT_EQ(page.row("LOOK").text(), "normal");

    QUndoStack own;
    inner->setUndoStack(&own);
    // An assigned stack takes the place of the inherited one at once, with no rebuild needed to
    // see it in environment().
    EXPECT_EQ(inner->environment().undoStack, &own);
    _host.reset();  // the inner widget is handed back, not deleted
    EXPECT_EQ(inner->parentWidget(), nullptr);
}
