// The chart's view: its element makes and updates the widget
// (BVPChartForEQWidget), which draws with the chart's parts (BVPChartForEQ.cpp).
#include "Controls/BVPChartForEQ.h"

#include "Controls/BVPChartForEQWidget.h"
#include "Platform/Localization.h"
#include "Vistra/Element.h"

#include <algorithm>
#include <memory>

using namespace Vistra;

namespace {

// What the node keeps between updates: its widget, and a count of activations that tells one
// drag's undo key from the next.
struct ChartState : NodeState {
    BVPChartForEQWidget* chart = nullptr;
    quint64 press = 0;
};

// Carries the chart's settings to the widget and the user's edits back to the bindings. update()
// pushes the fields into the widget; the widget's signals and input() write through the node.
class ChartElement : public ElementBase<ChartElement> {
public:
    Binding<QPointF> value;
    Binding<bool> isActive;
    Binding<bool> colorBorder;
    bool pulsingValueIndicator = false;
    QPointF defaultValue;
    QPointF minValue;
    QPointF maxValue;
    QColor backgroundColor;
    BVPChartForEQ::Configuration configuration;
    QList<BVPChartForEQWidget::MoveAction> moveActions;

    const char* typeName() const override { return "BVPChartForEQ"; }

    QWidget* create(RenderNode& node) const override {
        auto& s = node.stateAs<ChartState>();
        s.chart = new BVPChartForEQWidget;
        node.control = s.chart;
        // The handlers capture the node, not this element, and look up the node's current element
        // when a signal arrives, so edits reach its present bindings. The node must outlive the
        // connections, which end with the widget.
        RenderNode* n = &node;
        QObject::connect(s.chart, &BVPChartForEQWidget::valueEdited, s.chart,
                         [n](QPointF v) { edited(*n, v); });
        QObject::connect(s.chart, &BVPChartForEQWidget::activeEdited, s.chart, [n](bool on) {
            // Counted only when activation starts, so all moves within one activation share a
            // number.
            if (on) ++n->stateAs<ChartState>().press;
            n->commit(n->elementAs<ChartElement>().isActive, on);
        });
        return s.chart;
    }

    void update(RenderNode& node, const Element*) const override {
        auto* chart = node.stateAs<ChartState>().chart;
        chart->setDefaultValue(defaultValue);
        // Using |= runs each setter even after one has reported a change; || would skip the rest.
        // The range is set before the value, so setValue() meets the new limits.
        bool changed = chart->setRange(minValue, maxValue);
        changed |= chart->setConfiguration(configuration);
        changed |= chart->setBackgroundColor(backgroundColor);
        changed |= chart->setPulsingValueIndicator(pulsingValueIndicator);
        changed |= chart->setIncreasedContrast(node.env->increasedContrast);
        changed |= chart->setColorBorder(colorBorder.get());
        changed |= chart->setActive(isActive.get());
        changed |= chart->setValue(value.get());
        chart->setMoveActions(moveActions);
        // Read back from the widget, so the node records what the widget holds rather than what
        // the binding gave.
        node.shownValue = chart->value();
        if (changed) node.touch(chart);
    }

    QString accessibleTitle(const RenderNode&) const override {
        return Platform::localized("eqChart.accessibility.name");
    }
    bool input(RenderNode& node, const QVariant& v) const override {
        if (!v.canConvert<QPointF>()) return false;
        const QPointF point = v.toPointF();
        // Each axis is limited by itself: in a range of -1 to 1, (1.5, -0.2) becomes (1, -0.2).
        // std::clamp needs the minimum not to exceed the maximum.
        const QPointF kept(std::clamp(point.x(), minValue.x(), maxValue.x()),
                           std::clamp(point.y(), minValue.y(), maxValue.y()));
        node.stateAs<ChartState>().chart->setValue(kept);
        node.shownValue = kept;
        node.commit(value, kept);
        return true;
    }

private:
    static void edited(RenderNode& node, const QPointF& v) {
        const auto& e = node.elementAs<ChartElement>();
        auto& s = node.stateAs<ChartState>();
        node.shownValue = v;
        // A drag is one undo step: the changes while the pointer is down merge.
        if (s.chart->isDragging() && e.value.undoActionName()) {
            // The same node and press give the same key, and a new press raises it by one, so
            // separate drags stay separate steps. This path returns before the plain commit, which
            // would write the value a second time.
            node.pushWrite(e.value, v, quint64(quintptr(&node)) * 31 + s.press);
            node.changed();
            return;
        }
        // Edits made without dragging, or through a binding with no undo name, are committed one
        // by one.
        node.commit(e.value, v);
    }
};

} // namespace

BVPChartForEQ BVPChartForEQ::moveActions(QList<QPair<QString, QPointF>> actions) const {
    BVPChartForEQ copy = *this;
    auto& e = copy.editElement<ChartElement>();
    // Cleared first, so a later call replaces the earlier actions instead of adding to them.
    e.moveActions.clear();
    for (const auto& [name, delta] : actions) e.moveActions.append({name, delta});
    return copy;
}

BVPChartForEQ::BVPChartForEQ(Binding<QPointF> value, Binding<bool> isActive, Binding<bool> colorBorder,
                             bool pulsingValueIndicator, QPointF defaultValue, QPointF minValue, QPointF maxValue,
                             QColor backgroundColor, Configuration configuration)
    : View(std::make_shared<ChartElement>()) {
    // The View base has already been given a ChartElement, which this typed access and the cast in
    // configuration() rely on.
    auto& e = editElement<ChartElement>();
    e.value = std::move(value);
    e.isActive = std::move(isActive);
    e.colorBorder = std::move(colorBorder);
    e.pulsingValueIndicator = pulsingValueIndicator;
    e.defaultValue = defaultValue;
    e.minValue = minValue;
    e.maxValue = maxValue;
    e.backgroundColor = std::move(backgroundColor);
    e.configuration = configuration;
}

const BVPChartForEQ::Configuration& BVPChartForEQ::configuration() const {
    // The reference points into the element, so it must not be kept longer than the element lives.
    return static_cast<const ChartElement*>(element())->configuration;
}
