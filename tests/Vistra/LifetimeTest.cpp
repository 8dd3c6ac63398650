#include "VistraFixture.h"

#include <QLineEdit>
#include <QMenu>
#include <QSlider>

#include <cmath>
#include <type_traits>

using namespace Vistra;

// Undo steps belong to the page and the model they were made on: once
// either has gone, undo and redo do nothing (no crash, no write) and the
// step leaves the stack.
TEST_F(VistraTest, UndoStepsOfAGoneModelOrPageDoNothingAndLeaveTheStack) {
    for (const bool modelGoesFirst : {true, false}) {
        SCOPED_TRACE(modelGoesFirst ? "model destroyed" : "page destroyed");
        undo.clear();
        auto doomed = std::make_unique<SampleModel>();
        SampleModel* m = doomed.get();
        auto page = std::make_unique<HostingWidget>(
            [m] { return Form{Section{Toggle(verbatim("Invert"), bind(m->invert).undoable("Invert")).navigationKey("INV")}}; },
            std::vector<Platform::ObservableObject*>{m});
        page->setUndoStack(&undo);
        page->show();
        settle();
        ASSERT_TRUE(Inspector(*page).row("INV").set(true));
        settle();
        ASSERT_TRUE(Inspector(*page).row("INV").set(false));
        settle();
        ASSERT_EQ(undo.count(), 2);
        undo.undo();  // both alive: a plain undo
        settle();
        EXPECT_TRUE(m->invert.get());
        ASSERT_TRUE(undo.canRedo());

        if (modelGoesFirst) {
            doomed.reset();
        } else {
            page.reset();
        }
        undo.redo();
        undo.undo();
        settle();
        EXPECT_EQ(undo.count(), 0);
        EXPECT_FALSE(undo.canUndo());
        if (doomed) {
            EXPECT_TRUE(doomed->invert.get());  // left as it was
        }
        page.reset();
    }
}

// A frozen page's undo steps do nothing, however its slider was moved (a
// click, or a drag whose changes merge into one step): the models they
// reach may be gone with the page still shown. A drag reaching the frozen
// page pushes no step and writes nothing.
TEST_F(VistraTest, UndoStepsOfAFrozenPageDoNothing) {
    for (const bool dragged : {false, true}) {
        SCOPED_TRACE(dragged ? "dragged" : "set");
        undo.clear();
        SampleModel kept;
        auto doomed = std::make_unique<SampleModel>();
        SampleModel* k = &kept;
        HostingWidget page(
            [k] { return View(Form{Section{View(Slider(verbatim("Level"), bind(k->level).undoable("Level"))).navigationKey("LEVEL")}}); },
            {k, doomed.get()});
        page.setUndoStack(&undo);
        page.show();
        settle();
        auto* slider = qobject_cast<QSlider*>(Inspector(page).row("LEVEL").control());
        ASSERT_NE(slider, nullptr);
        const auto move = [&](double to) {
            if (!dragged) return Inspector(page).row("LEVEL").set(to);
            slider->setSliderDown(true);
            slider->setValue(int(std::lround(to * slider->maximum())));
            slider->setSliderDown(false);
            return true;
        };
        ASSERT_TRUE(move(0.8));
        settle();
        ASSERT_TRUE(move(0.9));
        settle();
        ASSERT_EQ(undo.count(), 2);
        undo.undo();
        settle();
        ASSERT_DOUBLE_EQ(kept.level.get(), 0.8);

        doomed.reset();
        ASSERT_TRUE(page.isFrozen());
        undo.redo();
        undo.undo();
        undo.undo();
        settle();
        EXPECT_DOUBLE_EQ(kept.level.get(), 0.8);
        EXPECT_EQ(undo.count(), 0);

        page.setEnabled(true);  // reached past the disabled page
        slider->setSliderDown(true);
        slider->setValue(slider->minimum());
        slider->setSliderDown(false);
        settle();
        EXPECT_DOUBLE_EQ(kept.level.get(), 0.8);
        EXPECT_EQ(undo.count(), 0);
    }
}

// A writable binding made by hand has an owner, and its undo steps do
// nothing once that owner has gone, though the page showing it stays (the
// owner may be a row or a sheet's state the page does not watch). A null
// owner makes a binding that is already gone; one without an owner cannot
// be made.
static_assert(!std::is_constructible_v<Binding<int>, std::function<int()>, std::function<void(const int&)>>);
static_assert(!std::is_constructible_v<Binding<int>, std::nullptr_t, std::function<int()>, std::function<void(const int&)>>);
TEST_F(VistraTest, AHandMadeBindingsUndoStepsEndWithItsOwner) {
    auto owner = std::make_unique<QObject>();
    double stored = 0.5;
    int writes = 0;
    const Binding<double> level =
        Binding<double>(owner.get(), [&stored] { return stored; }, [&](const double& v) { ++writes, stored = v; })
            .undoable("Level");
    host([level] { return View(Form{Section{View(Slider(verbatim("Level"), level)).navigationKey("LEVEL")}}); });
    ASSERT_TRUE(inspect().row("LEVEL").set(0.25));
    settle();
    ASSERT_EQ(writes, 1);
    ASSERT_EQ(undo.count(), 1);

    owner.reset();
    undo.undo();
    settle();
    EXPECT_EQ(writes, 1);
    EXPECT_DOUBLE_EQ(stored, 0.25);
    EXPECT_EQ(undo.count(), 0);

    const QObject* none = nullptr;
    const Binding<double> unowned(none, [&stored] { return stored; }, [&](const double& v) { ++writes, stored = v; });
    unowned.set(1.0);
    EXPECT_FALSE(unowned.isAlive());
    EXPECT_EQ(writes, 1);
}

// A binding kept past its model (in a queued closure, a derived binding)
// reads the default and writes nothing.
TEST_F(VistraTest, ABindingOutlivingItsModelReadsTheDefaultAndWritesNothing) {
    auto doomed = std::make_unique<SampleModel>();
    doomed->level = 0.75;
    const Binding<double> level = bind(doomed->level);
    const Binding<int> percent = level.map<int>([](const double& v) { return int(v * 100); },
                                                [](const int& p) { return p / 100.0; });
    EXPECT_TRUE(percent.isAlive());
    EXPECT_EQ(percent.get(), 75);
    doomed.reset();
    EXPECT_FALSE(level.isAlive());
    EXPECT_FALSE(percent.isAlive());
    EXPECT_EQ(level.get(), 0.0);
    percent.set(10);  // must not reach freed memory
    EXPECT_EQ(percent.get(), 0);
}

// A hosted widget outlives the node that shows it: its context menu reaches
// the node only while that node is there, and a node showing it again
// offers its own menu.
TEST_F(VistraTest, AHostedWidgetsContextMenuEndsWithItsNode) {
    auto hosted = std::make_unique<QLineEdit>();
    QLineEdit* field = hosted.get();
    int removed = 0;
    host([&] {
        return Form{Section{Hosted(field)
                                .navigationKey("FIELD")
                                .contextMenu({MenuItem{verbatim("Remove"), [&] { ++removed; }}})
                                .absent(!model.showRow)}};
    });
    const auto menus = [field] { return field->findChildren<QMenu*>(Qt::FindDirectChildrenOnly); };

    Q_EMIT field->customContextMenuRequested(QPoint(2, 2));
    ASSERT_EQ(menus().size(), 1);
    QMenu* open = menus().front();
    ASSERT_EQ(open->actions().size(), 1);

    model.showRow = false;  // the node goes while its menu is open
    settle();
    ASSERT_EQ(field->parent(), nullptr);
    open->actions().front()->trigger();
    EXPECT_EQ(removed, 0);
    Q_EMIT field->customContextMenuRequested(QPoint(2, 2));
    EXPECT_EQ(menus().size(), 1);  // no new menu
    delete open;

    model.showRow = true;
    settle();
    Q_EMIT field->customContextMenuRequested(QPoint(2, 2));
    ASSERT_EQ(menus().size(), 1);
    menus().front()->actions().front()->trigger();
    settle();
    EXPECT_EQ(removed, 1);

    _host.reset();  // hands the field back before it goes
}

// A page's body reaches the models it shows: once one of them is destroyed
// the page never runs its body again (no change of another observed object,
// no showing again, no direct rebuild) and keeps what it shows.
TEST_F(VistraTest, AHostingWidgetFreezesOnceAModelItShowsIsDestroyed) {
    auto doomed = std::make_unique<SampleModel>();
    doomed->name = QStringLiteral("Kept");
    SampleModel* m = doomed.get();
    int builds = 0;
    HostingWidget page(
        [m, &builds] {
            ++builds;
            return View(Text(verbatim(m->name.get())).navigationKey("NAME"));
        },
        {m, &model});
    page.show();
    settle();
    const int before = builds;
    EXPECT_FALSE(page.isFrozen());

    doomed.reset();
    EXPECT_TRUE(page.isFrozen());
    model.invert = true;  // another observed object changes
    settle();
    page.hide();
    model.contrast = true;
    page.show();
    settle();
    page.rebuildNow();
    EXPECT_EQ(builds, before);
    EXPECT_EQ(Inspector(page).row("NAME").text(), "Kept");
}

// Once frozen, a page's controls reach nothing: their closures and binding
// writes may reach the destroyed model. The page is disabled, and even a
// control reached past that (the page enabled again from outside) runs no
// closure; its open alert closes unanswered and its views' appear and
// disappear actions stay quiet.
TEST_F(VistraTest, AFrozenPageRunsNoClosureOfAnyControl) {
    auto doomed = std::make_unique<SampleModel>();
    SampleModel* m = doomed.get();
    QStringList ran;
    double seen = 0;
    // Each closure reads the model, as a page's closures do.
    const auto record = [m, &ran, &seen](const QString& what) {
        seen += m->level.get();
        ran << what;
    };
    int lifecycle = 0;
    HostingWidget page(
        [&] {
            return View(Form{Section{
                Button(verbatim("Go"), [&] { record("button"); }).navigationKey("BUTTON"),
                Toggle(verbatim("On"), Binding<bool>(&model, [] { return false; }, [&](const bool&) { record("toggle"); }))
                    .navigationKey("TOGGLE"),
                Picker(verbatim("Mode"), Binding<int>(&model, [] { return 0; }, [&](const int&) { record("picker"); }),
                       {Option(verbatim("One"), 0), Option(verbatim("Two"), 1)})
                    .navigationKey("PICKER"),
                Slider(verbatim("Level"), Binding<double>(&model, [] { return 0.0; }, [&](const double&) { record("slider"); }))
                    .navigationKey("SLIDER"),
                Menu(verbatim("More"), {MenuItem{verbatim("Remove"), [&] { record("menu"); }}}).navigationKey("MENU"),
                TextField(verbatim("Name"), Binding<QString>(&model, [] { return QString(); },
                                                             [&](const QString&) { record("text field"); }))
                    .navigationKey("FIELD"),
                Text(verbatim("x"))
                    .onAppear([&] { ++lifecycle; })
                    .onDisappear([&] { ++lifecycle; })
                    .alert(bind(model.showAlert),
                           Alert{verbatim("Sure?"), verbatim("M"), {{verbatim("Yes"), ButtonRole::Normal, [&] { record("alert"); }}}}),
            }});
        },
        {m, &model});
    page.resize(400, 600);
    page.show();
    settle();

    struct Case {
        const char* kind;
        std::function<bool(Inspector)> operate;
    };
    const std::vector<Case> cases = {
        {"button", [](Inspector i) { return i.row("BUTTON").press(); }},
        {"toggle", [](Inspector i) { return i.row("TOGGLE").set(true); }},
        {"picker", [](Inspector i) { return i.row("PICKER").set(1); }},
        {"slider", [](Inspector i) { return i.row("SLIDER").set(0.75); }},
        {"menu", [](Inspector i) { return i.row("MENU").chooseMenuItem("Remove"); }},
        {"text field", [](Inspector i) { return i.row("FIELD").set(QStringLiteral("typed")); }},
    };
    for (const auto& c : cases) {  // the operations reach the closures while the model lives
        SCOPED_TRACE(c.kind);
        EXPECT_TRUE(c.operate(Inspector(page)));
        settle();
        EXPECT_TRUE(ran.contains(c.kind));
    }
    model.showAlert = true;
    settle();
    ASSERT_TRUE(Inspector(page).alert().isOpen());
    ran.clear();
    lifecycle = 0;

    doomed.reset();
    ASSERT_TRUE(page.isFrozen());
    EXPECT_FALSE(page.isEnabled());
    EXPECT_FALSE(Inspector(page).alert().isOpen());
    EXPECT_TRUE(model.showAlert.get());  // closed, not answered
    EXPECT_FALSE(Inspector(page).row("BUTTON").press());

    page.setEnabled(true);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        c.operate(Inspector(page));
        settle();
    }
    page.hide();
    page.show();
    settle();
    EXPECT_EQ(ran, QStringList());
    EXPECT_EQ(lifecycle, 0);
}
