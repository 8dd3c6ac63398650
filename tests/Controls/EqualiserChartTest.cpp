/*
 * Drives the equaliser chart with synthetic mouse and key events, first as a bare widget and then
 * inside a hosted view tree bound to a model. The bare tests check how pointer positions become
 * values and back, and what counts as a user edit as opposed to a setter call. The hosted tests
 * follow changes both ways: input goes through the bindings to the model and the undo stack, and a
 * model change reaches the widget when the body is rebuilt. That rebuild is scheduled, so the
 * scheduler has to run until idle before the widget is compared with the model.
 */
#include "Controls/BVPChartForEQ.h"
#include "Controls/BVPChartForEQWidget.h"

#include "Support/TestServices.h"
#include "Vistra/Inspector.h"
#include "Vistra/Vistra.h"

#include <QAccessible>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QUndoStack>

using namespace Vistra;
using Configuration = BVPChartForEQ::Configuration;

namespace {

// Delivered synchronously and straight to w, so a position outside the widget still arrives, as it
// does in a real drag that holds the mouse grab. button is the one that changed and held is the
// state after the event, so a move has NoButton and Left, and a release has Left and NoButton.
void sendMouse(QWidget* w, QEvent::Type type, QPointF at, Qt::MouseButton button, Qt::MouseButtons held) {
    QMouseEvent event(type, at, w->mapToGlobal(at), button, held, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &event);
}
void press(QWidget* w, QPointF at) { sendMouse(w, QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton); }
void moveTo(QWidget* w, QPointF at) { sendMouse(w, QEvent::MouseMove, at, Qt::NoButton, Qt::LeftButton); }
void release(QWidget* w, QPointF at) { sendMouse(w, QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton); }
bool sendKey(QWidget* w, int key) {
    QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &event);
    return event.isAccepted();
}

// What the chart reported as user changes.
struct Edits {
    // The lambdas capture this, so an Edits must stay where it was built. context is the receiver
    // of both connections: destroying it cuts them, which lets a loop make a fresh Edits for each
    // case on a chart that lives on.
    explicit Edits(BVPChartForEQWidget& chart) {
        QObject::connect(&chart, &BVPChartForEQWidget::valueEdited, &context, [this](QPointF v) { values.push_back(v); });
        QObject::connect(&chart, &BVPChartForEQWidget::activeEdited, &context, [this](bool on) { active.push_back(on); });
    }
    QObject context;
    std::vector<QPointF> values;
    std::vector<bool> active;
};

void expectNear(QPointF actual, QPointF expected, double tolerance = 1e-9) {
    EXPECT_NEAR(actual.x(), expected.x(), tolerance) << "x";
    EXPECT_NEAR(actual.y(), expected.y(), tolerance) << "y";
}

// A chart as the tinnitus filter uses it: range (-1, -1) to (1, 1), corbix, 350 × 250.
class ChartWidgetTest : public ServicesTest {
protected:
    ChartWidgetTest() {
        chart.setConfiguration(Configuration::corbix());
        chart.resize(350, 250);
    }
    BVPChartForEQWidget chart;
};

} // namespace

TEST_F(ChartWidgetTest, ReachableAreaKnobAndCornersFollowTheConfiguration) {
    const QRectF area = chart.reachableArea();
    // The margins are equal on both sides: 36.6667 + 276.6667 + 36.6667 is the width of 350.
    // Pixels grow downwards and values upwards, hence the top-left corner is (-1, 1).
    EXPECT_NEAR(area.left(), 36.6667, 1e-3);
    EXPECT_NEAR(area.top(), 23.3333, 1e-3);
    EXPECT_NEAR(area.width(), 276.6667, 1e-3);
    EXPECT_NEAR(area.height(), 203.3333, 1e-3);
    expectNear(chart.knobPosition(), {175, 125});
    expectNear(chart.valueAt(area.topLeft()), {-1, 1});
    expectNear(chart.valueAt(area.bottomRight()), {1, -1});
    expectNear(chart.gridPosition(), {5, 5});

    // The phone preset leaves a wider reachable area and draws no inset.
    chart.setConfiguration(Configuration::phone());
    EXPECT_NEAR(chart.reachableArea().width(), 350 - 2 * (350 * 2.3 / 12 - 10), 1e-9);
    EXPECT_EQ(Configuration::automatic(), Configuration::corbix());
    EXPECT_EQ(Configuration::corbix().edgeAntiAliasingSafetyInset, 1);
    EXPECT_EQ(Configuration::phone().padCornerRadius, 20);
}

TEST_F(ChartWidgetTest, PressMovesTheKnobToThePointerAndDragBeyondTheEdgePinsTheValue) {
    Edits edits(chart);

    press(&chart, {100, 60});
    EXPECT_TRUE(chart.isActive());
    EXPECT_EQ(edits.active, std::vector<bool>{true});
    // Pressing at x = 100 gives the value -1 + 2 * (100 - 36.6667) / 276.6667 = -0.542, and y = 60
    // gives 0.639. The knob for that value has to stand at the same pixel again.
    expectNear(chart.knobPosition(), {100, 60}, 1e-6);
    ASSERT_EQ(edits.values.size(), 1u);
    expectNear(edits.values[0], chart.value());
    // The offset is measured over the whole widget, not the reachable area, with y growing
    // downwards: (100, 60) gives (-0.429, -0.52).
    expectNear(chart.gestureOffsetFromCenter(), {2 * 100 / 350.0 - 1, 2 * 60 / 250.0 - 1});

    moveTo(&chart, {-1000, 2000});
    expectNear(chart.value(), {-1, -1});
    // The raw offset would be about (-6.7, 15), so it is held at 3 in either direction, while the
    // value stops at the edge of the range.
    expectNear(chart.gestureOffsetFromCenter(), {-3, 3});
    moveTo(&chart, {400, 125});
    expectNear(chart.value(), {1, 0}, 1e-9);
    expectNear(chart.gestureOffsetFromCenter(), {2 * 400 / 350.0 - 1, 0});
    EXPECT_EQ(edits.active.size(), 1u) << "active is set once per drag";

    release(&chart, {400, 125});
    EXPECT_FALSE(chart.isActive());
    EXPECT_FALSE(chart.isDragging());
    expectNear(chart.gestureOffsetFromCenter(), {0, 0});
    expectNear(chart.value(), {1, 0}, 1e-9);
    EXPECT_EQ(edits.active, (std::vector<bool>{true, false}));

    // Only the left button drags; setters never report user changes.
    sendMouse(&chart, QEvent::MouseButtonPress, {10, 10}, Qt::RightButton, Qt::RightButton);
    chart.setValue({0.5, 0.5});
    EXPECT_EQ(edits.active.size(), 2u);
    // One for the press and one for each of the two moves; the release at the last position and
    // the setValue above add none.
    EXPECT_EQ(edits.values.size(), 3u);
}

TEST_F(ChartWidgetTest, DisablingTheChartMidDragEndsTheDrag) {
    press(&chart, {175, 125});
    ASSERT_TRUE(chart.isActive());
    // No release event follows, so disabling has to clear both states by itself, or the knob would
    // stay active.
    chart.setEnabled(false);
    EXPECT_FALSE(chart.isActive());
    EXPECT_FALSE(chart.isDragging());
}

TEST_F(ChartWidgetTest, RightToLeftMirrorsTheHorizontalAxisAndKeepsTheKnobUnderThePointer) {
    // The last two points lie outside the reachable area, and valueAt does not clamp them: x = 10
    // gives -1.193 left to right and 1.193 right to left.
    const QPointF locations[] = {{60, 40}, {175, 125}, {300, 200}, {10, 10}, {345, 240}};
    std::vector<QPointF> leftToRight;
    for (const QPointF& at : locations) leftToRight.push_back(chart.valueAt(at));
    chart.setLayoutDirection(Qt::RightToLeft);
    for (std::size_t i = 0; i < leftToRight.size(); ++i) {
        SCOPED_TRACE(i);
        // Before clamping: the negation, the vertical axis untouched.
        expectNear(chart.valueAt(locations[i]), {-leftToRight[i].x(), leftToRight[i].y()}, 1e-9);
    }
    press(&chart, {60, 40});
    expectNear(chart.knobPosition(), {60, 40}, 1e-6);
    release(&chart, {60, 40});

    // A range that is not centred on zero still follows the pointer.
    chart.setRange({0, 0}, {1, 1});
    // Here the mirror runs about the middle of the range: x = 100 is 0.229 from the left, so the
    // value is 0.771. Plain negation would give -0.229, which is out of range.
    press(&chart, {100, 100});
    EXPECT_GT(chart.value().x(), 0);
    expectNear(chart.knobPosition(), {100, 100}, 1e-6);
    release(&chart, {100, 100});
}

TEST_F(ChartWidgetTest, SnappingShowsGridMultiplesCountedFromZeroOnlyWhileInactive) {
    Configuration snapping = Configuration::corbix();
    snapping.snapIndicatorToGrid = true;
    snapping.gridDensity = 4;
    chart.setConfiguration(snapping);
    // Density 4 over a range of 2 gives steps of 0.5. Halves round away from zero: 0.25 is half a
    // step and shows as 0.5, -0.25 shows as -0.5, and 0.75 is one and a half steps and shows as 1.
    struct Case {
        double value, inactive;
    } cases[] = {{0.25, 0.5}, {-0.25, -0.5}, {0.2, 0}, {0.75, 1}, {-1, -1}, {0.1, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        chart.setValue({c.value, c.value});
        chart.setActive(false);
        expectNear(chart.displayedValue(), {c.inactive, c.inactive});
        EXPECT_EQ(chart.value(), QPointF(c.value, c.value)) << "snapping never changes the value";
        chart.setActive(true);
        expectNear(chart.displayedValue(), {c.value, c.value});
    }
    chart.setActive(false);
    chart.setValue({0.25, 0});
    // 0.25 shows as 0.5, which is (0.5 + 1) / 2 = 0.75 of the way across; without snapping the
    // knob would stand at 0.625.
    EXPECT_NEAR(chart.knobPosition().x(), chart.reachableArea().left() + chart.reachableArea().width() * 0.75, 1e-9);
}

TEST(ChartGrid, EmphasisesTheBorderOrTheMiddleAxes) {
    using Grid = BVPChartForEQ::DottedGrid;
    const Grid::Dot big{4, 1.0};
    const Grid::Dot small{2, 0.7};
    // With border on, a dot is big when its row or column is 0 or the density. With it off, the
    // middle row and column are big: 5 for density 10, and none for density 9, whose ten dots a
    // side have no middle.
    struct Case {
        int density;
        bool border;
        int row, column;
        Grid::Dot expected;
    } cases[] = {
        {10, true, 0, 3, big},     {10, true, 10, 10, big},   {10, true, 4, 0, big},     {10, true, 5, 5, small},
        {10, true, 3, 7, small},   {10, false, 5, 2, big},    {10, false, 1, 5, big},    {10, false, 0, 0, small},
        {10, false, 10, 3, small}, {9, false, 4, 4, small},   {9, false, 5, 5, small},   {9, false, 0, 9, small},
        {9, true, 0, 4, big},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.density << (c.border ? " border " : " axes ") << c.row << "," << c.column);
        Grid grid;
        grid.gridDensity = c.density;
        grid.colorBorder = c.border;
        EXPECT_EQ(grid.dot(c.row, c.column), c.expected);
    }
    EXPECT_EQ(BVPChartForEQ::GridDot{0}.scale(), 1);
}

TEST_F(ChartWidgetTest, LabelAndAccessibleValueGiveThePositionInPercent) {
    struct Case {
        QPointF value;
        const char* horizontal;
        const char* vertical;
    } cases[] = {{{-1, 1}, "-100%", "100%"}, {{0, 0}, "0%", "0%"}, {{0.5, -0.5}, "50%", "-50%"}, {{1, -1}, "100%", "-100%"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.horizontal);
        chart.setValue(c.value);
        const QPointF percent = chart.grid().percentages();
        EXPECT_EQ(BVPChartForEQ::DottedGrid::formattedPercentage(percent.x()), c.horizontal);
        EXPECT_EQ(BVPChartForEQ::DottedGrid::formattedPercentage(percent.y()), c.vertical);
        EXPECT_EQ(chart.positionDescription(), QStringLiteral("Horizontal %1, vertical %2").arg(c.horizontal, c.vertical));
    }
    // Without a knob position the label reads the top-left corner.
    expectNear(BVPChartForEQ::DottedGrid{}.percentages(), {-100, 100});
    // A value just left of the middle rounds to 0, never to -0.
    EXPECT_EQ(BVPChartForEQ::DottedGrid::formattedPercentage(-0.3), "0%");
}

TEST_F(ChartWidgetTest, ArrowKeysStepOntoTheGridAndStopAtTheEdges) {
    // A key moves to the next grid line, not by a fixed amount: with steps of 0.2, Right takes
    // 0.05 to 0.2, Left takes it to 0, and Down takes -0.3 to -0.4. Right to left, the horizontal
    // arrows change the value the other way, so the knob still moves where the arrow points.
    struct Case {
        QPointF from;
        int key;
        Qt::LayoutDirection direction;
        QPointF to;
    } cases[] = {
        {{0, 0}, Qt::Key_Right, Qt::LeftToRight, {0.2, 0}},   {{0, 0}, Qt::Key_Up, Qt::LeftToRight, {0, 0.2}},
        {{0.05, 0}, Qt::Key_Right, Qt::LeftToRight, {0.2, 0}}, {{0.05, 0}, Qt::Key_Left, Qt::LeftToRight, {0, 0}},
        {{0, -0.3}, Qt::Key_Down, Qt::LeftToRight, {0, -0.4}}, {{1, 1}, Qt::Key_Right, Qt::LeftToRight, {1, 1}},
        {{-1, -1}, Qt::Key_Down, Qt::LeftToRight, {-1, -1}},   {{0, 0}, Qt::Key_Right, Qt::RightToLeft, {-0.2, 0}},
        {{0, 0}, Qt::Key_Left, Qt::RightToLeft, {0.2, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from.x() << "," << c.from.y() << " key " << c.key);
        chart.setLayoutDirection(c.direction);
        chart.setValue(c.from);
        Edits edits(chart);
        EXPECT_TRUE(sendKey(&chart, c.key));
        expectNear(chart.value(), c.to, 1e-9);
        // A key at the edge is accepted but reports no edit.
        EXPECT_EQ(edits.values.size(), c.from == c.to ? 0u : 1u);
    }
    EXPECT_FALSE(sendKey(&chart, Qt::Key_A));
    EXPECT_EQ(chart.focusPolicy(), Qt::StrongFocus);
}

// --- In a view tree ---------------------------------------------------------

namespace {

class TinnitusModel : public Platform::ObservableObject {
public:
    Platform::Published<QPointF> point{this, QPointF(0, 0)};
    Platform::Published<bool> active{this, false};
    Platform::Published<bool> coarse{this, true};
};

class ChartViewTest : public ServicesTest {
protected:
    void show() {
        host = std::make_unique<HostingWidget>(
            [this] {
                // point is undoable and active is not, so switching the knob on and off leaves no
                // undo step. coarse goes in one way as a constant: a change to it shows because
                // the observed model makes the body run again and read it anew.
                return BVPChartForEQ(bind(model.point).undoable(QStringLiteral("Tinnitus Filter")), bind(model.active),
                                     constant(model.coarse.get()), false, ChartConstants::defaultChartPoint,
                                     ChartConstants::chartMinPoint, ChartConstants::chartMaxPoint,
                                     ChartConstants::defaultGridBackgroundColor(), Configuration::corbix())
                    .navigationKey(QStringLiteral("AX_TINNITUS_CHART"))
                    .frame({.width = 350, .height = 250});
            },
            std::vector<Platform::ObservableObject*>{&model});
        host->setUndoStack(&undo);
        host->resize(400, 300);
        host->show();
        scheduler().runUntilIdle();
    }
    Row row() { return Inspector(*host).row(QStringLiteral("AX_TINNITUS_CHART")); }
    BVPChartForEQWidget* chart() { return qobject_cast<BVPChartForEQWidget*>(row().control()); }

    TinnitusModel model;
    QUndoStack undo;
    // Declared last so that it is destroyed first: its body and bindings refer to model, and it
    // uses undo.
    std::unique_ptr<HostingWidget> host;
};

} // namespace

TEST_F(ChartViewTest, DragWritesTheBindingsAndIsOneUndoStep) {
    show();
    auto* w = chart();
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(w->size(), QSize(350, 250));
    EXPECT_TRUE(w->colorBorder());

    // The bindings are written during the event, so the model can be read before the scheduler
    // runs.
    press(w, w->reachableArea().topLeft());
    EXPECT_TRUE(model.active.get());
    moveTo(w, {w->width() / 2.0, w->height() / 2.0});
    moveTo(w, {-50, -50});
    scheduler().runUntilIdle();
    EXPECT_TRUE(w->isActive()) << "a rebuild during the drag keeps the knob active";
    release(w, {-50, -50});
    scheduler().runUntilIdle();
    EXPECT_FALSE(model.active.get());
    expectNear(model.point.get(), {-1, 1});
    EXPECT_EQ(row().value().toPointF(), QPointF(-1, 1));
    // The press and the moves wrote several values, yet one undo goes back to the (0, 0) held
    // before the press, not to the previous step of the drag.
    EXPECT_EQ(undo.count(), 1);
    undo.undo();
    scheduler().runUntilIdle();
    expectNear(model.point.get(), {0, 0});
    expectNear(w->value(), {0, 0});
}

TEST_F(ChartViewTest, ShowsModelChangesTakesInspectorInputAndArrowKeys) {
    show();
    auto* w = chart();
    // Set on the model itself, not through the undoable binding, so it adds no undo step.
    model.point = QPointF(0.4, -0.6);
    model.coarse = false;
    scheduler().runUntilIdle();
    expectNear(w->value(), {0.4, -0.6});
    EXPECT_FALSE(w->colorBorder());

    // Input beyond the range is kept at its edge.
    ASSERT_TRUE(row().set(QPointF(5, -5)));
    scheduler().runUntilIdle();
    expectNear(model.point.get(), {1, -1});
    EXPECT_FALSE(row().set(QStringLiteral("not a point")));

    EXPECT_TRUE(sendKey(w, Qt::Key_Left));
    EXPECT_TRUE(sendKey(w, Qt::Key_Up));
    scheduler().runUntilIdle();
    expectNear(model.point.get(), {0.8, -0.8}, 1e-9);
    // One step for the inspector's input and one for each arrow key; the refused text adds none.
    // Unlike the moves of a drag, key presses are not merged.
    EXPECT_EQ(undo.count(), 3);
}

TEST_F(ChartViewTest, AssistiveTechnologyReadsRoleNameAndPosition) {
    show();
    auto* w = chart();
    EXPECT_EQ(row().accessibleRole(), int(QAccessible::Slider));
    EXPECT_EQ(row().accessibleName(), "Equalizer");
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(w);
    ASSERT_NE(iface, nullptr);
    EXPECT_EQ(iface->text(QAccessible::Name), "Equalizer");
    EXPECT_EQ(iface->text(QAccessible::Value), "Horizontal 0%, vertical 0%");
    EXPECT_TRUE(iface->state().focusable);

    press(w, w->reachableArea().topLeft());
    release(w, w->reachableArea().topLeft());
    scheduler().runUntilIdle();
    EXPECT_EQ(row().accessibleValue(), "Horizontal -100%, vertical 100%");
}

TEST_F(ChartWidgetTest, AStandaloneChartIsNamedForAssistiveTechnology) {
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(&chart);
    ASSERT_NE(iface, nullptr);
    EXPECT_EQ(iface->role(), QAccessible::Slider);
    EXPECT_EQ(iface->text(QAccessible::Name), "Equalizer");
    // The built-in name is a default that gives way to a name set later, and the interface
    // obtained before the change reads the new one.
    chart.setAccessibleName(QStringLiteral("Tinnitus filter"));
    EXPECT_EQ(iface->text(QAccessible::Name), "Tinnitus filter");
}
