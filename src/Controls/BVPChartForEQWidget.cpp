/*
 * Draws a two-axis pad with a knob and turns the mouse, the arrow keys and named accessibility
 * actions into a value within a range. All three input paths end in edit, which stores the value
 * through setValue and then emits valueEdited; a mouse drag also switches the active state on and
 * off around it. The setters go through store or setRange, which repaint and, for changes that can
 * move the knob, pass through positionChanged to announce the new description. The geometry
 * methods keep nothing: they work out the reachable area, the knob and the grid from the current
 * size, range and configuration at each call.
 */
#include "Controls/BVPChartForEQWidget.h"

#include "Platform/Localization.h"
#include "Vistra/Accessibility.h"
#include "Vistra/Lock.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

namespace {

constexpr double kKnobDimension = 30;
constexpr double kKnobBrightness = 0.35;
constexpr double kGestureEffectRadius = 0.32;
constexpr double kMaximumGestureOffset = 3;

// The grid line one step from v in direction (+1 or -1); a value between
// lines goes to the next line that way. Lines lie at lo + k·(hi − lo)/density.
double steppedOntoGrid(double v, double lo, double hi, int density, int direction) {
    // Without a grid or a span there is nothing to step along, and the division below would have a
    // zero divisor.
    if (density <= 0 || hi <= lo) return v;
    const double k = (v - lo) / (hi - lo) * density;
    constexpr double tolerance = 1e-9;
    const double target = direction > 0 ? std::floor(k + tolerance) + 1 : std::ceil(k - tolerance) - 1;
    // At an outer line the target would be -1 or density + 1; the clamp keeps the step on the pad.
    return lo + (hi - lo) * std::clamp(target, 0.0, double(density)) / density;
}

// Rounds to the nearest multiple of the step, counted from zero and not from lo, then clamps to
// the range. With -1 to 1 and density 4 the step is 0.5, so 0.6 becomes 0.5.
double snappedFromZero(double v, double lo, double hi, int density) {
    if (density <= 0 || hi <= lo) return v;
    const double step = (hi - lo) / density;
    return std::clamp(std::round(v / step) * step, lo, hi);
}

// The chart as assistive technology sees it: an adjustable control whose
// value is the position (or the value its view was given).
class ChartAccessible final : public QAccessibleWidget {
public:
    explicit ChartAccessible(BVPChartForEQWidget* chart) : QAccessibleWidget(chart, QAccessible::Slider) {}

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Value) {
            const QVariant given = Vistra::accessibilityValueOf(widget());
            return given.isValid() ? given.toString() : static_cast<BVPChartForEQWidget*>(widget())->positionDescription();
        }
        QString text = QAccessibleWidget::text(t);
        // The localized name is only a fallback; a name set on the widget wins.
        if (t == QAccessible::Name && text.isEmpty()) text = Platform::localized("eqChart.accessibility.name");
        return text;
    }
    // Locked, it reads as unavailable and offers no move, as every locked control.
    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        if (Vistra::isWithinLockedWidget(widget())) s.disabled = true;
        return s;
    }
    QStringList actionNames() const override {
        QStringList names = QAccessibleWidget::actionNames();
        if (Vistra::isWithinLockedWidget(widget())) return names;
        for (const auto& action : static_cast<BVPChartForEQWidget*>(widget())->moveActions()) names << action.name;
        return names;
    }
    void doAction(const QString& name) override {
        // Setting the focus still works while locked. The lock is tested again here because a
        // client may call an action it listed before the lock.
        if (Vistra::isWithinLockedWidget(widget()) && name != setFocusAction()) return;
        // The chart's own moves are tried first, so one that shares its name with a built-in
        // action takes its place.
        if (!static_cast<BVPChartForEQWidget*>(widget())->performMoveAction(name)) QAccessibleWidget::doAction(name);
    }
};

// Qt asks each installed factory by class name; returning null lets it go on to the next one. The
// name check is what makes the static_cast below valid.
QAccessibleInterface* chartAccessible(const QString& className, QObject* object) {
    if (className != QLatin1String("BVPChartForEQWidget") || !object || !object->isWidgetType()) return nullptr;
    return new ChartAccessible(static_cast<BVPChartForEQWidget*>(object));
}

} // namespace

BVPChartForEQWidget::BVPChartForEQWidget(QWidget* parent) : QWidget(parent) {
    // The static initializer runs once per process, so the factory is installed by the first chart
    // and not again by later ones. The comma expression supplies a bool because installFactory
    // returns nothing.
    static const bool factoryInstalled = (QAccessible::installFactory(chartAccessible), true);
    (void)factoryInstalled;
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

// --- State ------------------------------------------------------------------

template <class T>
bool BVPChartForEQWidget::store(T& field, const T& value, Redraw redraw) {
    // An equal value ends here, with no repaint or announcement, and the setter returns this false
    // to its caller.
    if (field == value) return false;
    field = value;
    if (redraw == Redraw::Position) positionChanged();
    else update();
    return true;
}

bool BVPChartForEQWidget::setValue(const QPointF& value) { return store(_value, value, Redraw::Position); }
// Counts as a position change because displayedValue stops snapping while active, so the knob can
// move although the value stays.
bool BVPChartForEQWidget::setActive(bool active) { return store(_active, active, Redraw::Position); }
bool BVPChartForEQWidget::setColorBorder(bool on) { return store(_colorBorder, on, Redraw::Look); }
bool BVPChartForEQWidget::setBackgroundColor(const QColor& color) { return store(_backgroundColor, color, Redraw::Look); }
bool BVPChartForEQWidget::setIncreasedContrast(bool on) { return store(_increasedContrast, on, Redraw::Look); }
bool BVPChartForEQWidget::setPulsingValueIndicator(bool on) { return store(_pulsing, on, Redraw::Look); }

bool BVPChartForEQWidget::setConfiguration(const BVPChartForEQ::Configuration& configuration) {
    return store(_configuration, configuration, Redraw::Position);
}

// Both corners are assigned before positionChanged runs, so no description is made from one new
// and one old bound. The stored value itself is not moved.
bool BVPChartForEQWidget::setRange(const QPointF& minValue, const QPointF& maxValue) {
    if (minValue == _minValue && maxValue == _maxValue) return false;
    _minValue = minValue;
    _maxValue = maxValue;
    positionChanged();
    return true;
}

void BVPChartForEQWidget::positionChanged() {
    update();
    const QString description = positionDescription();
    // The repaint above happens regardless, but a move too small to alter the text is not
    // announced again.
    if (description == _announced) return;
    _announced = description;
    QAccessibleValueChangeEvent event(this, description);
    QAccessible::updateAccessibility(&event);
}

// --- Geometry ---------------------------------------------------------------

QRectF BVPChartForEQWidget::reachableArea() const {
    const double w = width();
    const double h = height();
    const auto& c = _configuration;
    // The share of the visible grid that the knob cannot reach, taken off each side less the
    // knob's margin. With a share of 0.1, a width of 300 and a margin of 12, dx is 30 - 12 = 18
    // and the area runs from 18 to 282.
    const double border = c.visibleGridCount > 0 ? (c.visibleGridCount - c.reachableGridCount) / c.visibleGridCount : 0;
    const double margin = c.valueIndicatorInactiveDimension;
    const double dx = std::max(0.0, border * w - margin);
    const double dy = std::max(0.0, border * h - margin);
    return QRectF(0, 0, w, h).adjusted(dx, dy, -dx, -dy);
}

// Snapping affects only what is shown: _value keeps the exact position, and during a drag the knob
// follows it without jumping between lines.
QPointF BVPChartForEQWidget::displayedValue() const {
    if (!_configuration.snapIndicatorToGrid || _active || _dragging) return _value;
    const int density = _configuration.gridDensity;
    return {snappedFromZero(_value.x(), _minValue.x(), _maxValue.x(), density),
            snappedFromZero(_value.y(), _minValue.y(), _maxValue.y(), density)};
}

// Values grow upwards while widget coordinates grow downwards, hence 1 - fy. With a range of -1 to
// 1 and an area of 200 by 200 at the origin, (0.5, 0.5) lands at (150, 50), or at (50, 50) when
// mirrored. Both spans are divisors and must not be zero.
QPointF BVPChartForEQWidget::knobPosition() const {
    const QRectF area = reachableArea();
    const QPointF v = displayedValue();
    double fx = (v.x() - _minValue.x()) / (_maxValue.x() - _minValue.x());
    if (layoutDirection() == Qt::RightToLeft) fx = 1 - fx;
    const double fy = (v.y() - _minValue.y()) / (_maxValue.y() - _minValue.y());
    return {area.left() + area.width() * fx, area.top() + area.height() * (1 - fy)};
}

// Unlike knobPosition this is not mirrored; paintEvent hands the layout direction to the grid
// separately. With density 10 and a range of -1 to 1, (0, 0.5) gives (5, 2.5).
QPointF BVPChartForEQWidget::gridPosition() const {
    const QPointF v = displayedValue();
    const double d = _configuration.gridDensity;
    return {d * (v.x() - _minValue.x()) / (_maxValue.x() - _minValue.x()),
            d - d * (v.y() - _minValue.y()) / (_maxValue.y() - _minValue.y())};
}

// The inverse of knobPosition for an unsnapped value. Points outside the area give values beyond
// the range, which dragTo clamps.
QPointF BVPChartForEQWidget::valueAt(const QPointF& location) const {
    const QRectF area = reachableArea();
    // On a widget too small to have an area, a press keeps the current value instead of dividing
    // by zero.
    if (area.width() <= 0 || area.height() <= 0) return _value;
    double vx = _minValue.x() + (_maxValue.x() - _minValue.x()) * (location.x() - area.left()) / area.width();
    const double vy = _maxValue.y() - (_maxValue.y() - _minValue.y()) * (location.y() - area.top()) / area.height();
    // Mirrored about the middle of the range, so the knob stays under the pointer.
    if (layoutDirection() == Qt::RightToLeft) vx = _minValue.x() + _maxValue.x() - vx;
    return {vx, vy};
}

// std::clamp requires each minimum to be no greater than its maximum.
QPointF BVPChartForEQWidget::clamped(const QPointF& value) const {
    return {std::clamp(value.x(), _minValue.x(), _maxValue.x()), std::clamp(value.y(), _minValue.y(), _maxValue.y())};
}

BVPChartForEQ::DottedGrid BVPChartForEQWidget::grid() const {
    return {false, gridPosition(), _configuration.gridDensity, ChartConstants::defaultGridDotSize, _colorBorder, kGestureEffectRadius};
}

QString BVPChartForEQWidget::positionDescription() const {
    const QPointF values = grid().percentages();
    // The two-argument form of arg fills both places in one pass, so a percent sign in the first
    // text is not taken for a place marker.
    return Platform::localized("eqChart.accessibility.value")
        .arg(BVPChartForEQ::DottedGrid::formattedPercentage(values.x()),
             BVPChartForEQ::DottedGrid::formattedPercentage(values.y()));
}

// --- Input ------------------------------------------------------------------

bool BVPChartForEQWidget::performMoveAction(const QString& name) {
    for (const MoveAction& action : std::as_const(_moveActions)) {
        if (action.name != name) continue;
        // True is returned even when clamping leaves the knob where it was, so the caller does not
        // look for another handler. With duplicate names the first action wins.
        edit(clamped(_value + action.delta));
        return true;
    }
    return false;
}

void BVPChartForEQWidget::edit(const QPointF& value) {
    if (value == _value) return;
    // Stored before the signal goes out, so a handler that calls value() reads the new one.
    setValue(value);
    Q_EMIT valueEdited(value);
}

void BVPChartForEQWidget::dragTo(const QPointF& location) {
    // Only the first step of a drag finds the chart inactive, so activeEdited(true) is not
    // repeated for every move.
    if (!_active) {
        setActive(true);
        Q_EMIT activeEdited(true);
    }
    if (width() > 0 && height() > 0) {
        // With a width of 300, x = 225 gives 0.5, and x = 900 gives 5, held to 3. It is set before
        // edit, so a valueEdited handler reads the offset of the same pointer position.
        _gestureOffset = {std::clamp(2 * location.x() / width() - 1, -kMaximumGestureOffset, kMaximumGestureOffset),
                          std::clamp(2 * location.y() / height() - 1, -kMaximumGestureOffset, kMaximumGestureOffset)};
    }
    edit(clamped(valueAt(location)));
}

void BVPChartForEQWidget::endDrag() {
    // changeEvent calls this whether or not a drag is running, so without one nothing may be
    // emitted.
    if (!_dragging) return;
    _dragging = false;
    _gestureOffset = {};
    setActive(false);
    // setActive does nothing if the owner already made the chart inactive during the drag; the
    // knob still has to snap and be announced now that _dragging is false.
    positionChanged();
    Q_EMIT activeEdited(false);
}

void BVPChartForEQWidget::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    _dragging = true;
    dragTo(event->position());
    event->accept();
}

void BVPChartForEQWidget::mouseMoveEvent(QMouseEvent* event) {
    if (!_dragging) {
        QWidget::mouseMoveEvent(event);
        return;
    }
    dragTo(event->position());
    event->accept();
}

void BVPChartForEQWidget::mouseReleaseEvent(QMouseEvent* event) {
    // Releasing another button during a drag does not end it.
    if (event->button() != Qt::LeftButton || !_dragging) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    endDrag();
    event->accept();
}

void BVPChartForEQWidget::keyPressEvent(QKeyEvent* event) {
    int dx = 0;
    int dy = 0;
    switch (event->key()) {
    case Qt::Key_Left: dx = -1; break;
    case Qt::Key_Right: dx = 1; break;
    case Qt::Key_Up: dy = 1; break;
    case Qt::Key_Down: dy = -1; break;
    default: QWidget::keyPressEvent(event); return;
    }
    // The keys move the knob the way they point, so the mirrored axis runs backwards.
    if (layoutDirection() == Qt::RightToLeft) dx = -dx;
    const int density = _configuration.gridDensity;
    QPointF target = _value;
    // Steps start from the exact value, not the snapped one, and the other axis keeps its place
    // even between lines.
    if (dx) target.setX(steppedOntoGrid(_value.x(), _minValue.x(), _maxValue.x(), density, dx));
    if (dy) target.setY(steppedOntoGrid(_value.y(), _minValue.y(), _maxValue.y(), density, dy));
    edit(target);
    // Accepted even at the edge of the range, so the arrow key does not pass on to a parent.
    event->accept();
}

void BVPChartForEQWidget::changeEvent(QEvent* event) {
    // A chart disabled mid-drag gets no release; the drag ends here.
    if (event->type() == QEvent::EnabledChange && !isEnabled()) endDrag();
    // A repaint is enough: the knob changes sides, but the grid position behind the description is
    // not mirrored.
    if (event->type() == QEvent::LayoutDirectionChange) update();
    QWidget::changeEvent(event);
}

// --- Drawing ----------------------------------------------------------------

void BVPChartForEQWidget::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const double inset = _configuration.edgeAntiAliasingSafetyInset;
    const QRectF pad = QRectF(rect()).adjusted(inset, inset, -inset, -inset);
    QPainterPath padShape;
    padShape.addRoundedRect(pad, _configuration.padCornerRadius, _configuration.padCornerRadius);
    painter.fillPath(padShape, _backgroundColor);

    grid().paint(painter, reachableArea(), QRectF(rect()), palette().color(QPalette::PlaceholderText),
                 palette().color(QPalette::WindowText), layoutDirection());

    // Filled by position, so the order here must follow the order of the fields in ValueIndicator.
    const BVPChartForEQ::ValueIndicator knob{_increasedContrast, _pulsing, kKnobDimension,
                                             ChartConstants::defaultKnobBackgroundColor(), kKnobBrightness};
    knob.paint(painter, knobPosition(), palette().color(QPalette::WindowText));

    if (hasFocus()) {
        // drawRoundedRect also fills with the current brush, which would cover the pad and the
        // knob.
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(palette().color(QPalette::Highlight), 2));
        const double radius = std::max(0.0, _configuration.padCornerRadius - 1);
        // A pen 2 wide reaches 1 to each side of its path, so moving in by 1 keeps the ring inside
        // the pad; the radius shrinks equally to keep the corners parallel.
        painter.drawRoundedRect(pad.adjusted(1, 1, -1, -1), radius, radius);
    }
}

#include "moc_BVPChartForEQWidget.cpp"
