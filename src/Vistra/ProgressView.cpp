/*
 * Shows progress as a Qt progress bar, filled to a fraction or busy when there is none. The view's
 * constructor stores its arguments in an element; create() makes the bar for the style, and
 * update() brings range and value in line on each render.
 */
#include "Vistra/ProgressView.h"

#include "Vistra/WidgetSupport.h"

#include <QProgressBar>

namespace Vistra {

namespace {

constexpr int kSteps = 1000;

class ProgressElement : public ElementBase<ProgressElement> {
public:
    std::optional<double> fraction;
    ProgressStyle style = ProgressStyle::Bar;
    LocalizedString title;

    const char* typeName() const override { return "ProgressView"; }
    // Only create() applies the style, so another style needs a new bar. The type check comes
    // first: the cast relies on it.
    bool canUpdate(const RenderNode& node, const Environment& env) const override {
        return Element::canUpdate(node, env) && node.elementAs<ProgressElement>().style == style;
    }
    QWidget* create(RenderNode&) const override {
        auto* bar = new QProgressBar;
        if (style == ProgressStyle::SmallCircle) {
            // A small busy indicator: no text, a fixed small size.
            bar->setTextVisible(false);
            bar->setFixedSize(16, 16);
        }
        return bar;
    }
    void update(RenderNode& node, const Element*) const override {
        auto* bar = static_cast<QProgressBar*>(node.widget.data());
        const int max = fraction ? kSteps : 0;   // 0..0: indeterminate
        if (bar->maximum() != max) {
            bar->setRange(0, max);
            node.touch(bar);
        }
        // Clamped, then rounded to the nearest step: 0.4567 gives 457, 1.2 gives 1000.
        const int v = fraction ? int(std::clamp(*fraction, 0.0, 1.0) * kSteps + 0.5) : 0;
        if (fraction && bar->value() != v) {
            bar->setValue(v);
            node.touch(bar);
        }
        // Keeps the fraction unclamped, so 1.2 stays 1.2 here; null while indeterminate.
        node.shownValue = fraction ? QVariant(*fraction) : QVariant();
    }
    QString text(const RenderNode&) const override { return title.resolved(); }
};

} // namespace

ProgressView::ProgressView(std::optional<double> fraction, ProgressStyle style, LocalizedString title)
    : View(std::make_shared<ProgressElement>()) {
    auto& e = editElement<ProgressElement>();
    e.fraction = fraction;
    e.style = style;
    e.title = std::move(title);
}

} // namespace Vistra
