#include "Vistra/Slider.h"

#include "Vistra/WidgetSupport.h"

#include <QBoxLayout>
#include <QPainter>
#include <QSlider>
#include <QStyleOptionSlider>
#include <cmath>

namespace Vistra {

namespace {

constexpr int kContinuousSteps = 1000;

// A slider that draws tick marks at given values.
class MarkedSlider final : public QSlider {
public:
    MarkedSlider() : QSlider(Qt::Horizontal) {}
    std::vector<int> ticks;

protected:
    void paintEvent(QPaintEvent* event) override {
        QSlider::paintEvent(event);
        if (ticks.empty()) return;
        QStyleOptionSlider opt;
        initStyleOption(&opt);
        const QRect groove = style()->subControlRect(QStyle::CC_Slider, &opt, QStyle::SC_SliderGroove, this);
        const int handle = style()->pixelMetric(QStyle::PM_SliderLength, &opt, this);
        QPainter p(this);
        p.setPen(palette().color(QPalette::Mid));
        for (int tick : ticks) {
            const int x = groove.x() + handle / 2 +
                          QStyle::sliderPositionFromValue(minimum(), maximum(), tick, groove.width() - handle,
                                                          opt.upsideDown);
            p.drawLine(x, height() - 4, x, height() - 1);
        }
    }
};

struct SliderState : NodeState {
    QLabel* title = nullptr;
    MarkedSlider* slider = nullptr;
    QWidget* rowWidget = nullptr;
    QHBoxLayout* row = nullptr;
    QHBoxLayout* marks = nullptr;
    quint64 press = 0;
};

class SliderElement : public ElementBase<SliderElement> {
public:
    LocalizedString title;
    Binding<double> bound;
    SliderOptions options;
    std::vector<View> ends;   // minimum and maximum value views

    const char* typeName() const override { return "Slider"; }
    QWidget* create(RenderNode& node) const override {
        auto& s = node.stateAs<SliderState>();
        auto* w = new QWidget;
        auto* column = new QVBoxLayout(w);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(2);
        s.title = makeTitleLabel();
        column->addWidget(s.title);
        s.rowWidget = new QWidget;
        s.row = new QHBoxLayout(s.rowWidget);
        s.row->setContentsMargins(0, 0, 0, 0);
        s.slider = new MarkedSlider;
        s.row->addWidget(s.slider, 1);
        column->addWidget(s.rowWidget);
        s.marks = new QHBoxLayout;
        column->addLayout(s.marks);
        node.control = s.slider;
        RenderNode* n = &node;
        QObject::connect(s.slider, &QSlider::valueChanged, s.slider, [n](int position) { moved(*n, position); });
        QObject::connect(s.slider, &QSlider::sliderPressed, s.slider, [n] {
            ++n->stateAs<SliderState>().press;
            if (const auto& f = n->elementAs<SliderElement>().options.onEditingChanged) f(true);
        });
        QObject::connect(s.slider, &QSlider::sliderReleased, s.slider, [n] {
            if (const auto& f = n->elementAs<SliderElement>().options.onEditingChanged) f(false);
        });
        return w;
    }
    void update(RenderNode& node, const Element* previous) const override {
        auto& s = node.stateAs<SliderState>();
        auto* prev = static_cast<const SliderElement*>(previous);
        updateTitleLabel(node, s.title, title.resolved(), s.slider);
        const int steps = stepCount();
        if (s.slider->maximum() != steps) {
            QSignalBlocker b(s.slider);
            s.slider->setRange(0, steps);
            s.slider->setSingleStep(options.step ? 1 : steps / 100);
            s.slider->setPageStep(options.step ? std::max(1, steps / 10) : steps / 10);
            node.touch(s.slider);
        }
        if (!prev || prev->options.marks != options.marks || prev->options.step != options.step ||
            prev->options.minimum != options.minimum || prev->options.maximum != options.maximum) {
            s.slider->ticks.clear();
            if (!options.step)
                for (const auto& mark : options.marks) s.slider->ticks.push_back(positionOf(mark.value));
            rebuildMarkLabels(node, s);
            s.slider->update();
        }
        const double current = bound.get();
        node.shownValue = current;
        const int position = positionOf(current);
        if (s.slider->value() != position) {
            QSignalBlocker b(s.slider);
            s.slider->setValue(position);
            node.touch(s.slider);
        }
        // Sliders whose ends mean left and right keep them there under a right-to-left interface.
        if (options.alwaysLeftToRight && !s.rowWidget->testAttribute(Qt::WA_SetLayoutDirection)) {
            s.rowWidget->setLayoutDirection(Qt::LeftToRight);
            node.touch(s.rowWidget);
        }
    }
    const std::vector<View>& children() const override { return ends; }
    void placeChild(RenderNode& node, std::size_t slot, QWidget* child) const override {
        auto& s = node.stateAs<SliderState>();
        if (slot == 0)
            s.row->insertWidget(0, child);
        else
            s.row->addWidget(child);
    }
    void removeChild(RenderNode& node, std::size_t, QWidget* child) const override {
        node.stateAs<SliderState>().row->removeWidget(child);
    }
    QString text(const RenderNode&) const override { return title.resolved(); }
    bool input(RenderNode& node, const QVariant& v) const override {
        const double clamped = std::clamp(v.toDouble(), options.minimum, options.maximum);
        const double snapped = options.step ? valueOf(positionOf(clamped)) : clamped;
        auto* slider = node.stateAs<SliderState>().slider;
        {
            QSignalBlocker b(slider);
            slider->setValue(positionOf(snapped));
        }
        node.shownValue = snapped;
        node.commit(bound, snapped);
        return true;
    }

private:
    int stepCount() const {
        if (!options.step || *options.step <= 0) return kContinuousSteps;
        return std::max(1, int(std::lround((options.maximum - options.minimum) / *options.step)));
    }
    int positionOf(double v) const {
        const double span = options.maximum - options.minimum;
        if (span <= 0) return 0;
        return int(std::lround((std::clamp(v, options.minimum, options.maximum) - options.minimum) / span * stepCount()));
    }
    double valueOf(int position) const {
        if (options.step) return std::min(options.maximum, options.minimum + position * *options.step);
        return options.minimum + (options.maximum - options.minimum) * position / kContinuousSteps;
    }
    static void moved(RenderNode& node, int position) {
        const auto& e = node.elementAs<SliderElement>();
        auto& s = node.stateAs<SliderState>();
        const double v = e.valueOf(position);
        node.shownValue = v;
        // A drag is one undo step: changes while the handle is held merge.
        if (s.slider->isSliderDown() && e.bound.undoActionName()) {
            const double old = e.bound.get();
            const auto binding = e.bound;
            node.pushUndo(*e.bound.undoActionName(), [binding, v] { binding.set(v); },
                          [binding, old] { binding.set(old); },
                          quint64(quintptr(&node)) * 31 + s.press);
            node.changed();
            return;
        }
        node.commit(e.bound, v);
    }
    void rebuildMarkLabels(RenderNode& node, SliderState& s) const {
        while (QLayoutItem* item = s.marks->takeAt(0)) {
            delete item->widget();
            delete item;
        }
        if (options.step) return;
        bool first = true;
        for (const auto& mark : options.marks) {
            if (mark.label.isEmpty()) continue;
            if (!first) s.marks->addStretch(1);
            first = false;
            auto* label = new QLabel(mark.label.resolved());
            QFont f = label->font();
            f.setPointSizeF(f.pointSizeF() - 2);
            label->setFont(f);
            s.marks->addWidget(label);
        }
        node.touch(node.widget);
    }
};

} // namespace

Slider::Slider(LocalizedString title, Binding<double> value, SliderOptions options)
    : View(std::make_shared<SliderElement>()) {
    auto& e = editElement<SliderElement>();
    e.title = std::move(title);
    e.bound = std::move(value);
    e.ends = {options.minimumValueLabel, options.maximumValueLabel};
    e.options = std::move(options);
}

std::vector<SliderMark> standardMarks(double lower, double upper) {
    std::vector<SliderMark> marks;
    for (int k = 0; k < 6; ++k) marks.push_back({lower + k * (upper - lower) / 6, {}});
    marks.push_back({upper, {}});
    return marks;
}

} // namespace Vistra
