#include "Vistra/DynamicProperty.h"
#include "Vistra/Slider.h"

#include "Vistra/Accessibility.h"
#include "Vistra/PlainNumber.h"
#include "Vistra/WidgetSupport.h"

#include <QBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QResizeEvent>
#include <QLocale>
#include <QPainter>
#include <QRegularExpression>
#include <QSlider>
#include <QStyleOptionSlider>
#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <optional>

namespace Vistra {

namespace {

constexpr int kContinuousSteps = 1000;
// The value text a slider shows beside it, on the slider (see shownValueText).
constexpr char kShownValueTextProperty[] = "vistraShownValueText";

// The step of a continuous slider's keys: a round number (1, 2 or 5 times a
// power of ten) near a twentieth of the range, so each key press lands on a
// value as the row would show it.
double keyStepFor(double span) {
    if (span <= 0) return 1;
    const double target = span / 20;
    const double power = std::pow(10.0, std::floor(std::log10(target)));
    for (double factor : {5.0, 2.0, 1.0})
        if (factor * power <= target * (1 + 1e-9)) return factor * power;
    return power;
}

// The fraction digits a multiple of step needs.
int digitsFor(double step) {
    if (step <= 0 || step >= 1) return 0;
    return std::clamp(int(std::ceil(-std::log10(step) - 1e-9)), 0, 6);
}

// A slider that draws tick marks at given values and hands its keys to the
// row, which moves by whole steps of the row's own units.
class MarkedSlider final : public QSlider {
public:
    MarkedSlider() : QSlider(Qt::Horizontal) {}
    std::vector<int> ticks;
    // Steps to move (+1 up, -1 down), or the ends: returns whether it moved.
    std::function<void(int steps, int end)> onKey;

protected:
    void keyPressEvent(QKeyEvent* event) override {
        if (!onKey) return QSlider::keyPressEvent(event);
        const bool mirrored = isRightToLeft();
        switch (event->key()) {
        case Qt::Key_Left: onKey(mirrored ? 1 : -1, 0); break;
        case Qt::Key_Right: onKey(mirrored ? -1 : 1, 0); break;
        case Qt::Key_Up: onKey(1, 0); break;
        case Qt::Key_Down: onKey(-1, 0); break;
        case Qt::Key_PageUp: onKey(10, 0); break;
        case Qt::Key_PageDown: onKey(-10, 0); break;
        case Qt::Key_Home: onKey(0, -1); break;
        case Qt::Key_End: onKey(0, 1); break;
        default: return QSlider::keyPressEvent(event);
        }
        event->accept();
    }
public:
    // Where the handle's centre stands at position, in the slider's coordinates.
    int xOf(int position) const {
        QStyleOptionSlider opt;
        initStyleOption(&opt);
        const QRect groove = style()->subControlRect(QStyle::CC_Slider, &opt, QStyle::SC_SliderGroove, this);
        const int handle = style()->pixelMetric(QStyle::PM_SliderLength, &opt, this);
        return groove.x() + handle / 2 +
               QStyle::sliderPositionFromValue(minimum(), maximum(), position, groove.width() - handle, opt.upsideDown);
    }

protected:
    void paintEvent(QPaintEvent* event) override {
        QSlider::paintEvent(event);
        if (ticks.empty()) return;
        QPainter p(this);
        p.setPen(palette().color(QPalette::Mid));
        for (int tick : ticks) {
            const int x = xOf(tick);
            p.drawLine(x, height() - 4, x, height() - 1);
        }
    }
};

// The labels of a slider's marks, each centred under its tick (kept inside
// the row at the ends).
class MarkLabels final : public QWidget {
public:
    explicit MarkLabels(MarkedSlider* slider) : _slider(slider) { slider->installEventFilter(this); }

    void setLabels(const std::vector<std::pair<int, QString>>& labels) {
        qDeleteAll(findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly));
        _positions.clear();
        for (const auto& [position, text] : labels) {
            auto* label = new QLabel(text, this);
            QFont f = label->font();
            f.setPointSizeF(f.pointSizeF() - 2);
            label->setFont(f);
            label->adjustSize();
            label->show();
            _positions.push_back(position);
        }
        setVisible(!labels.empty());
        updateGeometry();
        place();
    }
    QSize sizeHint() const override {
        int h = 0;
        for (auto* label : findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly)) h = std::max(h, label->height());
        return {0, h};
    }
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void resizeEvent(QResizeEvent* event) override {
        QWidget::resizeEvent(event);
        place();
    }
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Resize || event->type() == QEvent::Move) place();
        return QWidget::eventFilter(watched, event);
    }

private:
    void place() {
        const auto labels = findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly);
        for (int i = 0; i < labels.size() && std::size_t(i) < _positions.size(); ++i) {
            QLabel* label = labels[i];
            const int tick = mapFromGlobal(_slider->mapToGlobal(QPoint(_slider->xOf(_positions[std::size_t(i)]), 0))).x();
            const int x = std::clamp(tick - label->width() / 2, 0, std::max(0, width() - label->width()));
            label->move(x, 0);
        }
    }
    MarkedSlider* _slider;
    std::vector<int> _positions;
};

struct SliderState : NodeState {
    QLabel* title = nullptr;
    MarkedSlider* slider = nullptr;
    QLabel* valueLabel = nullptr;   // the value as the row shows it (SliderOptions::valueText)
    QWidget* rowWidget = nullptr;
    QHBoxLayout* row = nullptr;
    MarkLabels* marks = nullptr;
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
        s.valueLabel = new QLabel;
        s.valueLabel->setTextFormat(Qt::PlainText);
        s.valueLabel->hide();
        s.row->addWidget(s.valueLabel);
        column->addWidget(s.rowWidget);
        s.marks = new MarkLabels(s.slider);
        column->addWidget(s.marks);
        node.control = s.slider;
        RenderNode* n = &node;
        QObject::connect(s.slider, &QSlider::valueChanged, s.slider, [n](int position) { moved(*n, position); });
        s.slider->onKey = [n](int steps, int end) { keyed(*n, steps, end); };
        QObject::connect(s.slider, &QSlider::sliderPressed, s.slider, [n] {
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
            for (const auto& mark : options.marks) s.slider->ticks.push_back(positionOf(mark.value));
            rebuildMarkLabels(node, s);
            s.slider->update();
        }
        // A stored value outside the range (or not a number) puts the handle
        // at the nearest end (its text says the value in force); the store
        // keeps it until the user moves the slider.
        const double current = inRange(bound.get());
        node.shownValue = current;
        const int position = positionOf(current);
        if (s.slider->value() != position) {
            QSignalBlocker b(s.slider);
            s.slider->setValue(position);
            node.touch(s.slider);
        }
        exposeValue(node);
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
            s.row->insertWidget(s.row->indexOf(s.valueLabel), child);   // the value stays last
    }
    void removeChild(RenderNode& node, std::size_t, QWidget* child) const override {
        node.stateAs<SliderState>().row->removeWidget(child);
    }
    QString text(const RenderNode&) const override { return title.resolved(); }
    bool input(RenderNode& node, const QVariant& v) const override {
        const double clamped = inRange(v.toDouble());
        const double snapped = options.step ? valueOf(positionOf(clamped)) : clamped;
        auto* slider = node.stateAs<SliderState>().slider;
        {
            QSignalBlocker b(slider);
            slider->setValue(positionOf(snapped));
        }
        node.shownValue = snapped;
        exposeValue(node);
        node.commit(bound, snapped);
        return true;
    }

private:
    double inRange(double v) const {
        if (std::isnan(v)) return options.minimum;
        return std::clamp(v, options.minimum, std::max(options.minimum, options.maximum));
    }
    // The step of one key press, in the row's units.
    double keyStep() const { return options.step && *options.step > 0 ? *options.step : keyStepFor(options.maximum - options.minimum); }
    // The value the text says: the slider's own, unless the value in force
    // lies past the range and can be written plainly (finite, at most nine
    // digits before the point, so a page's text may count it in an int).
    double valueInForce(const RenderNode& node) const {
        const double shown = node.shownValue.toDouble();
        const double bound = this->bound.get();
        const bool past = bound < options.minimum || bound > std::max(options.minimum, options.maximum);
        return past && isPlainNumber(bound) ? bound : shown;
    }
    // What the slider reads at value: as the row shows it, else in the
    // row's units, with as many fraction digits as a key step has.
    QString valueTextAt(double value) const {
        return options.valueText ? options.valueText(value) : QLocale().toString(value, 'f', digitsFor(keyStep()));
    }
    // What assistive technology reads: the value in force, as the text says
    // it, also past the range (which then reaches it, as the text does);
    // a step or a set value moves within the range.
    static void exposeValue(RenderNode& node) {
        const auto& e = node.elementAs<SliderElement>();
        auto& s = node.stateAs<SliderState>();
        const double step = e.keyStep();
        const double inForce = e.valueInForce(node);
        const bool shows = e.options.valueText && e.options.showsValueText;
        const QString text = e.valueTextAt(inForce);
        if (s.valueLabel->isHidden() != !shows) {
            s.valueLabel->setVisible(shows);
            node.touch(s.valueLabel);
        }
        if (shows && s.valueLabel->text() != text) {
            s.valueLabel->setText(text);
            node.touch(s.valueLabel);
        }
        s.slider->setProperty(kShownValueTextProperty, shows ? QVariant(text) : QVariant());
        RenderNode* n = &node;
        AccessibleRange range{std::min(e.options.minimum, inForce), std::max(e.options.maximum, inForce), step,
                              inForce, text, [n](double v) { n->element().input(*n, v); },
                              [n](double v) { return n->elementAs<SliderElement>().valueTextAt(v); }};
        // A value text that says numbers (shown or only read) decides the
        // number read, in its unit: a fraction read as "50%" is 50, a
        // position read as "0.9 seconds" 0.9, a table's step the entry it
        // stands for, "Speed 8" 8. Setting a number moves to the value whose
        // text says the nearest one.
        if (const std::optional<SaidScale> scale = e.saidScale()) {
            const double said = e.numberReadAt(inForce, text, *scale);
            range.current = said;
            range.minimum = std::min({scale->low, scale->high, said});
            range.maximum = std::max({scale->low, scale->high, said});
            if (const double span = std::abs(scale->high - scale->low); span > 0) range.step = span / e.stepCount();
            range.set = [n](double v) {
                const auto& element = n->elementAs<SliderElement>();
                element.input(*n, element.valueSaying(v));
            };
            // The text in force, also past the range, where no value of the range says it.
            range.textAt = [n, said, text, scale = *scale](double v) {
                const auto& element = n->elementAs<SliderElement>();
                if (v == said) return text;
                if (v == scale.low) return element.valueTextAt(element.options.minimum);
                if (v == scale.high) return element.valueTextAt(element.options.maximum);
                return element.valueTextAt(element.valueSaying(v));
            };
        }
        exposeRange(s.slider, range);
    }
    // The number a value text says ("5,000 milliseconds": 5000) and its last
    // digit shown (1; 0.01 for "0.45 seconds"); none when it says none.
    struct SaidNumber {
        double number = 0;
        double lastDigit = 1;
    };
    static std::optional<SaidNumber> saidBy(const QString& text) {
        static const QRegularExpression number(QStringLiteral("[-\\x{2212}]?\\d[\\d.,\\x{00A0}\\x{202F}]*"));
        const QRegularExpressionMatch match = number.match(text);
        if (!match.hasMatch()) return std::nullopt;
        QString digits = match.captured(0).trimmed();
        digits.replace(QChar(0x2212), QLatin1Char('-'));
        bool parsed = false;
        const double said = QLocale().toDouble(digits, &parsed);
        if (!parsed) return std::nullopt;
        const qsizetype point = digits.lastIndexOf(QLocale().decimalPoint());
        return SaidNumber{said, point < 0 ? 1.0 : std::pow(10.0, -double(digits.size() - point - 1))};
    }
    static std::optional<double> numberSaidBy(const QString& text) {
        const std::optional<SaidNumber> said = saidBy(text);
        return said ? std::optional<double>(said->number) : std::nullopt;
    }
    // The numbers the value text says at the ends of the range. Sided: both
    // ends say the same number with other words ("Left 100%", "Right
    // 100%"), a side and a distance from the middle, read with the low
    // side's numbers negative.
    // Itself: the text says the value itself, as far as it rounds it ("11×"
    // for 11), so a number set is the value.
    struct SaidScale {
        double low = 0;
        double high = 0;
        bool sided = false;
        bool itself = false;
    };
    std::optional<SaidScale> saidScale() const {
        const double lo = options.minimum;
        const double hi = options.maximum;
        if (!options.valueText || !(hi > lo)) return std::nullopt;
        const QString lowText = valueTextAt(lo);
        const QString highText = valueTextAt(hi);
        const std::optional<double> atLo = numberSaidBy(lowText);
        const std::optional<double> atHi = numberSaidBy(highText);
        if (!atLo || !atHi) return std::nullopt;
        const bool sided = *atLo == *atHi && *atLo != 0 && lowText != highText;
        // The value itself, as far as the text rounds it.
        const auto itself = [this](double value) {
            const std::optional<SaidNumber> said = saidBy(valueTextAt(value));
            return said && std::abs(said->number - value) <= said->lastDigit / 2 + 1e-9;
        };
        const bool saysItself = !sided && itself(lo) && itself(hi) && itself((lo + hi) / 2);
        return SaidScale{sided ? -*atLo : *atLo, *atHi, sided, saysItself};
    }
    // The number read at value, whose text is text: the number it says (on
    // a sided scale, negative below the middle); where it says none (a
    // default, a centre), where value stands between the numbers the
    // nearest values on either side say.
    double numberReadAt(double value, const QString& text, const SaidScale& scale) const {
        if (const std::optional<double> said = numberSaidBy(text)) return signedOnScale(*said, value, scale);
        const int at = positionOf(value);
        std::optional<std::pair<double, double>> below, above;   // value, number
        for (int p = at - 1; p >= 0 && !below; --p)
            if (const std::optional<double> number = numberAtPosition(p, scale)) below = std::pair(valueOf(p), *number);
        for (int p = at + 1; p <= stepCount() && !above; ++p)
            if (const std::optional<double> number = numberAtPosition(p, scale)) above = std::pair(valueOf(p), *number);
        if (below && above && above->first > below->first)
            return below->second + (above->second - below->second) * (value - below->first) / (above->first - below->first);
        if (below) return below->second;
        if (above) return above->second;
        return value;
    }
    double signedOnScale(double said, double value, const SaidScale& scale) const {
        return scale.sided && value < (options.minimum + options.maximum) / 2 ? -said : said;
    }
    std::optional<double> numberAtPosition(int position, const SaidScale& scale) const {
        const double value = valueOf(position);
        const std::optional<double> said = numberSaidBy(valueTextAt(value));
        return said ? std::optional<double>(signedOnScale(*said, value, scale)) : std::nullopt;
    }
    // The value of the range whose text says the number nearest said; of
    // those (a text rounds many values alike), the one nearest where a
    // straight scale between the ends would put said, so 75% is 0.75.
    double valueSaying(double said) const {
        const std::optional<SaidScale> scale = saidScale();
        if (!scale || scale->itself) return said;
        const double straight =
            scale->high == scale->low
                ? options.minimum
                : options.minimum + (said - scale->low) / (scale->high - scale->low) * (options.maximum - options.minimum);
        const int steps = stepCount();
        double best = options.minimum;
        double bestGap = std::numeric_limits<double>::infinity();
        double bestDistance = std::numeric_limits<double>::infinity();
        for (int position = 0; position <= steps; ++position) {
            const std::optional<double> number = numberAtPosition(position, *scale);
            if (!number) continue;
            const double value = valueOf(position);
            const double gap = std::abs(*number - said);
            const double distance = std::abs(value - straight);
            if (gap < bestGap || (gap == bestGap && distance < bestDistance)) {
                bestGap = gap;
                bestDistance = distance;
                best = value;
            }
        }
        return best;
    }
    // A key press moves by whole key steps from the value shown, onto the
    // steps' grid, and stores that value as it is.
    static void keyed(RenderNode& node, int steps, int end) {
        const auto& e = node.elementAs<SliderElement>();
        if (!node.acceptsInput()) return;
        const double step = e.keyStep();
        double v = node.shownValue.toDouble();
        if (end < 0) v = e.options.minimum;
        else if (end > 0) v = e.options.maximum;
        else v = e.options.minimum + std::round((v - e.options.minimum) / step + steps) * step;
        v = std::clamp(v, e.options.minimum, e.options.maximum);
        // Round away the binary noise of the multiplication (10.000000000002).
        const double scale = std::pow(10.0, digitsFor(step) + 3);
        v = std::round(v * scale) / scale;
        if (v == node.shownValue.toDouble() && node.shownValue.isValid()) return;
        e.input(node, v);
    }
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
        const double v = e.valueOf(position);
        node.shownValue = v;
        exposeValue(node);
        // Each write is its own undo step, under the slider's title, also
        // while the handle is dragged.
        node.commit(e.bound, v);
    }
    void rebuildMarkLabels(RenderNode& node, SliderState& s) const {
        std::vector<std::pair<int, QString>> labels;
        for (const auto& mark : options.marks)
            if (!mark.label.isEmpty()) labels.emplace_back(positionOf(mark.value), mark.label.resolved());
        s.marks->setLabels(labels);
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

QString shownValueText(const QWidget* slider) { return dynamicProperty(slider, kShownValueTextProperty).toString(); }

std::vector<SliderMark> standardMarks(double lower, double upper) {
    std::vector<SliderMark> marks;
    for (int k = 0; k < 6; ++k) marks.push_back({lower + k * (upper - lower) / 6, {}});
    marks.push_back({upper, {}});
    return marks;
}

} // namespace Vistra
