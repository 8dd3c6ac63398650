/*
 * Draws the enrolment's capsule buttons, callout text and level bars as Qt widgets behind Vistra
 * views. Each view's constructor fills an element with plain values; the element's create makes
 * the widget and its update copies over what changed. A click travels back through the render node
 * to the action of the element held there at that moment. Levels become bar heights in barHeights
 * and reach the widget through the element, and the widget then moves its bars by itself on frames
 * from the main scheduler.
 */
#include "Pages/Audio/BVPEnrollmentDrawing.h"

#include "Platform/Scheduler.h"
#include "Vistra/Element.h"
#include "Vistra/WidgetSupport.h"

#include <QAbstractButton>
#include <QEasingCurve>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QWidget>
#include <algorithm>
#include <cmath>

using namespace Vistra;

// Palette colours come from the Active group, so a capsule keeps them when its window loses focus.
// The grays are fixed; half opacity is alpha 128 of 255. A value outside the enumeration gives an
// invalid QColor.
QColor capsuleColorIn(CapsuleColor color, const QPalette& palette) {
    switch (color) {
    case CapsuleColor::systemBlue: return palette.color(QPalette::Active, QPalette::Highlight);
    case CapsuleColor::systemGray: return QColor(142, 142, 147);
    case CapsuleColor::systemGrayHalf: return QColor(142, 142, 147, 128);
    case CapsuleColor::white: return palette.color(QPalette::Active, QPalette::HighlightedText);
    case CapsuleColor::black: return palette.color(QPalette::Active, QPalette::WindowText);
    }
    return {};
}

namespace {

class BVPCapsuleButtonWidget : public QAbstractButton {
public:
    CapsuleColor background = CapsuleColor::systemGray;
    CapsuleColor foreground = CapsuleColor::white;

    BVPCapsuleButtonWidget() {
        setFont(enrollmentCalloutFont());
        setFocusPolicy(Qt::StrongFocus);
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    }
    QSize sizeHint() const override {
        const QSize text = fontMetrics().size(Qt::TextSingleLine, this->text());
        // The padding must match paintEvent, which draws the capsule at text size plus 28 by 14.
        // The widget is at least 50 high, so it can be taller than the capsule: text of 60 by 17
        // gives a capsule of 88 by 31 in a widget of 88 by 50.
        return {text.width() + 28, std::max(text.height() + 14, 50)};
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QSize text = fontMetrics().size(Qt::TextSingleLine, this->text());
        QRectF capsule(0, 0, text.width() + 28, text.height() + 14);
        capsule.moveCenter(QRectF(rect()).center());
        QPainterPath path;
        path.addRoundedRect(capsule, 10, 10);
        p.fillPath(path, capsuleColorIn(background, palette()));
        if (hasFocus()) {
            p.setPen(QPen(palette().color(QPalette::Highlight), 2));
            p.drawPath(path);
        }
        p.setPen(capsuleColorIn(foreground, palette()));
        p.drawText(capsule, Qt::AlignCenter, this->text());
    }
};

class CapsuleButtonElement : public ElementBase<CapsuleButtonElement> {
public:
    QString label;
    CapsuleColor background = CapsuleColor::systemGray;
    CapsuleColor foreground = CapsuleColor::white;
    std::function<void()> action;

    const char* typeName() const override { return "CapsuleButton"; }
    QWidget* create(RenderNode& node) const override {
        auto* button = new BVPCapsuleButtonWidget;
        RenderNode* n = &node;
        // The handler looks up the element on each click, so a later action or label needs no new
        // connection. The node pointer is raw: the node must stay alive as long as the button can
        // be clicked.
        QObject::connect(button, &QAbstractButton::clicked, button, [n, pressed = QPointer<QAbstractButton>(button)] {
            // The label is copied before the action runs, since the action may replace the
            // element; the QPointer shows whether the button itself survived it.
            const QString title = n->elementAs<CapsuleButtonElement>().label;
            n->perform(n->elementAs<CapsuleButtonElement>().action);
            if (pressed) notePressed(pressed, title);
        });
        return button;
    }
    // The action isn't copied here because the click handler reads it from the node. A new label
    // also changes sizeHint, hence updateGeometry; colours only need a repaint.
    void update(RenderNode& node, const Element*) const override {
        auto* button = static_cast<BVPCapsuleButtonWidget*>(node.widget.data());
        if (button->text() != label) {
            button->setText(label);
            button->updateGeometry();
            node.touch(button);
        }
        if (button->background != background || button->foreground != foreground) {
            button->background = background;
            button->foreground = foreground;
            button->update();
        }
    }
    QString text(const RenderNode&) const override { return label; }
    QVariant value(const RenderNode&) const override { return int(background); }
    bool press(RenderNode& node) const override {
        static_cast<QAbstractButton*>(node.widget.data())->click();
        return true;
    }
};

constexpr int kWaveformFrameMs = 16;

// The bars as drawn: each moves from where it was to its new height on the
// ease-out curve, one step per frame of the main scheduler.
class BVPWaveformWidget : public QWidget {
public:
    std::vector<double> heights;   // where the bars go
    std::vector<double> shown;     // where they are drawn now
    double maxHeight = 0;

    ~BVPWaveformWidget() override { stopFrames(); }

    // Starts from the heights drawn now, not the last targets, so a change in mid-movement doesn't
    // make bars jump. With shown {10} and next {20, 30} the start is {10, 30}: the first bar
    // grows, the second appears at its own height. Surplus bars vanish at once. Afterwards
    // heights, shown and _from have equal length, which step relies on.
    void moveTo(const std::vector<double>& next) {
        std::vector<double> start(next.size());
        for (std::size_t i = 0; i < next.size(); ++i) start[i] = i < shown.size() ? shown[i] : next[i];
        heights = next;
        _from = start;
        shown = start;
        _startedMs = Platform::Scheduler::main().nowMs();
        if (_from == heights) {
            stopFrames();
        } else if (!_frames) {
            _scheduler = &Platform::Scheduler::main();
            // The repeating callback can outlast the widget when stopFrames finds another main
            // scheduler and doesn't cancel, so it holds a QPointer.
            _frames = _scheduler->repeat(kWaveformFrameMs, [bars = QPointer<BVPWaveformWidget>(this)] {
                if (bars) bars->step();
            });
        }
        update();
    }

    QSize sizeHint() const override {
        const int n = int(heights.size());
        return {std::max(1, int(std::ceil(n * 2.5 + std::max(0, n - 1) * 3))), int(std::ceil(maxHeight))};
    }
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // size() is unsigned: without the empty check, size() - 1 would wrap to a huge number.
        const double total = shown.size() * 2.5 + (shown.empty() ? 0 : (shown.size() - 1) * 3.0);
        double x = (width() - total) / 2;
        const QColor gray = capsuleColorIn(CapsuleColor::systemGray, palette());
        for (double h : shown) {
            QPainterPath bar;
            // Bars are centred on the middle line. The radius of 3 exceeds half the width, so Qt
            // caps it at 1.25 across and the ends have no flat part.
            bar.addRoundedRect(QRectF(x, (height() - h) / 2, 2.5, h), 3, 3);
            p.fillPath(bar, gray);
            x += 2.5 + 3;
        }
    }

private:
    static const QEasingCurve& easeOut() {
        static const QEasingCurve curve = [] {
            QEasingCurve c(QEasingCurve::BezierSpline);
            c.addCubicBezierSegment(QPointF(0, 0), QPointF(0.58, 1), QPointF(1, 1));
            return c;
        }();
        return curve;
    }
    // Position follows elapsed time, not the number of frames, so late frames don't lengthen the
    // movement. With an eased value of 0.5 a bar going from 10 to 50 is drawn at 30. At the end
    // the curve is bypassed, so the factor is exactly 1.
    void step() {
        const double elapsed = double(Platform::Scheduler::main().nowMs() - _startedMs);
        const double t = std::clamp(elapsed / BVPWaveformBars::kAnimationMs, 0.0, 1.0);
        const double eased = t >= 1 ? 1.0 : easeOut().valueForProgress(t);
        for (std::size_t i = 0; i < shown.size(); ++i) shown[i] = _from[i] + (heights[i] - _from[i]) * eased;
        if (t >= 1) stopFrames();
        update();
    }
    void stopFrames() {
        // Only the scheduler that runs the frames can stop them.
        if (_frames && _scheduler == &Platform::Scheduler::main()) _scheduler->cancel(_frames);
        // The id is cleared even when nothing was cancelled, so the next moveTo can start frames
        // on the scheduler that is main by then.
        _frames = 0;
        _scheduler = nullptr;
    }

    std::vector<double> _from;
    std::int64_t _startedMs = 0;
    Platform::Scheduler::TimerId _frames = 0;
    Platform::Scheduler* _scheduler = nullptr;
};

class WaveformElement : public ElementBase<WaveformElement> {
public:
    std::vector<double> heights;
    double maxHeight = 0;

    const char* typeName() const override { return "Waveform"; }
    QWidget* create(RenderNode&) const override {
        auto* w = new BVPWaveformWidget;
        w->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
        return w;
    }
    void update(RenderNode& node, const Element*) const override {
        auto* w = static_cast<BVPWaveformWidget*>(node.widget.data());
        // Compares with the targets, not the drawn heights: an update with the same levels leaves
        // a running movement alone instead of restarting it.
        if (w->heights == heights && w->maxHeight == maxHeight) return;
        // Worked out before the widget's old values are overwritten. Only the bar count and
        // maxHeight affect sizeHint, so ordinary level changes ask for no new layout.
        const bool resized = w->heights.size() != heights.size() || w->maxHeight != maxHeight;
        w->maxHeight = maxHeight;
        w->moveTo(heights);
        if (resized) w->updateGeometry();
    }
    QVariant value(const RenderNode&) const override {
        QVariantList list;
        for (double h : heights) list.append(h);
        return list;
    }
};

class CalloutTextElement : public ElementBase<CalloutTextElement> {
public:
    LocalizedString content;
    bool centred = false;

    const char* typeName() const override { return "CalloutText"; }
    QWidget* create(RenderNode&) const override {
        auto* label = new QLabel;
        label->setWordWrap(true);
        label->setTextFormat(Qt::PlainText);
        label->setFont(enrollmentCalloutFont());
        return label;
    }
    void update(RenderNode& node, const Element*) const override {
        auto* label = static_cast<QLabel*>(node.widget.data());
        label->setAlignment(centred ? Qt::AlignHCenter | Qt::AlignTop : Qt::AlignLeading | Qt::AlignTop);
        setLabelText(node, label, breakableText(content.resolved()));
    }
    QString text(const RenderNode&) const override { return content.resolved(); }
    // Shown with break opportunities: named by the text itself.
    QString accessibleTitle(const RenderNode&) const override {
        const QString text = content.resolved();
        return breakableText(text) == text ? QString() : text;
    }
    QVariant value(const RenderNode&) const override { return content.resolved(); }
};

} // namespace

QFont enrollmentCalloutFont() {
    QFont font;
    font.setPointSizeF(font.pointSizeF() - 1);
    return font;
}

BVPEnrollmentCalloutText::BVPEnrollmentCalloutText(LocalizedString text, bool centred)
    : View(std::make_shared<CalloutTextElement>()) {
    auto& e = editElement<CalloutTextElement>();
    e.content = std::move(text);
    e.centred = centred;
}

std::vector<double> BVPWaveformBars::shownHeights(const QWidget* bars) {
    const auto* w = dynamic_cast<const BVPWaveformWidget*>(bars);
    return w ? w->shown : std::vector<double>{};
}

BVPCapsuleButton::BVPCapsuleButton(QString label, CapsuleColor background, CapsuleColor foreground,
                                   std::function<void()> action)
    : View(std::make_shared<CapsuleButtonElement>()) {
    auto& e = editElement<CapsuleButtonElement>();
    e.label = std::move(label);
    e.background = background;
    e.foreground = foreground;
    e.action = std::move(action);
}

// Each result is 3 or lies between 6 and maxHeight. With maxHeight 50, a level of 0.5 gives 25,
// 1.4 is capped at 50, and 0.1 gives 5, which becomes 3, as does a negative level. The NaN test
// must come first: NaN would pass through std::min and the comparison with 6 unchanged.
std::vector<double> BVPWaveformBars::barHeights(const std::vector<float>& levels, double maxHeight) {
    std::vector<double> heights;
    heights.reserve(levels.size());
    for (float level : levels) {
        double h = std::isnan(level) ? 0.0 : std::min(double(level) * maxHeight, maxHeight);
        if (h < 6) h = 3;
        heights.push_back(h);
    }
    return heights;
}

BVPWaveformBars::BVPWaveformBars(std::vector<float> levels, double maxHeight)
    : View(std::make_shared<WaveformElement>()) {
    auto& e = editElement<WaveformElement>();
    e.heights = barHeights(levels, maxHeight);
    e.maxHeight = maxHeight;
}
