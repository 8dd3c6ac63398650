/*
 * Shows the motion-cue tints as a row of swatches with one name label beneath, all driven by the
 * shared BVPMotionViewModel. A swatch only writes to the model, on click or pointer entry; the
 * picker listens to the model, and its refresh() updates the swatches, picks the name and ends in
 * relayout(). That step measures through colorPickerGeometry() and places the children with the
 * two layout helpers, using the tint number both as swatch index and as label position.
 */
#include "Pages/Display/BVPMotionCuesColorPicker.h"

#include "Pages/Display/BVPMotionCuesLayouts.h"
#include "Vistra/Accessibility.h"
#include "Vistra/LocalizedString.h"
#include "Vistra/Modifiers.h"

#include <QEnterEvent>
#include <QEvent>
#include <QLabel>
#include <QPainter>
#include <QPalette>
#include <QResizeEvent>
#include <QtMath>
#include <algorithm>
#include <cmath>

namespace {

constexpr BVMotionCuesTint kColorPickerTintCount = 7;
constexpr int kColorPickerSpacing = 12;
// The ring's frame reaches this far past the circle on each side.
constexpr int kColorPickerInset = (BVPMotionCuesTintSwatch::kFrameSize - BVPMotionCuesTintSwatch::kSwatchSize) / 2;
// Measured from the first circle's left edge to the last one's right edge: 7 * 24 + 6 * 12 = 240.
// The ring frames add 4 on either side, which makes the row 248 wide.
constexpr double kColorPickerRowWidth =
    kColorPickerTintCount * BVPMotionCuesTintSwatch::kSwatchSize + (kColorPickerTintCount - 1) * kColorPickerSpacing;

} // namespace

// The cases run in the same order as the names in tintColorNameKey(), and the two must be changed
// together. Tint 0 takes the caller's label colour and so follows the palette.
QColor tintColor(BVMotionCuesTint tint, const QColor& labelColor) {
    switch (tint) {
    case 0: return labelColor;
    case 1: return QColor(255, 59, 48);
    case 2: return QColor(255, 149, 0);
    case 3: return QColor(255, 204, 0);
    case 4: return QColor(52, 199, 89);
    case 5: return QColor(0, 122, 255);
    case 6: return QColor(175, 82, 222);
    default: return QColor(Qt::black);
    }
}

BVPMotionCuesTintSwatch::BVPMotionCuesTintSwatch(BVPMotionViewModel& model, BVMotionCuesTint tint, QWidget* parent)
    : QAbstractButton(parent), _model(model), _tint(tint) {
    setFocusPolicy(Qt::StrongFocus);
    setFixedSize(kFrameSize, kFrameSize);
    setAccessibleName(Vistra::LocalizedString(tintColorNameKey(tint)).resolved());
    connect(this, &QAbstractButton::clicked, this, [this] {
        // The swatch stays clickable while the key is forced, so the guard is checked at the
        // moment of the click and the write is dropped.
        if (_model.motionCuesTintColor.canSet.get()) _model.motionCuesTintColor = _tint;
    });
    refresh();
}

bool BVPMotionCuesTintSwatch::isChosen() const { return _model.motionCuesTintColor.get() == _tint; }

// Called by the picker on model changes, as the swatch does not subscribe itself. The chosen state
// is not cached: the accessibility traits are set again here and the repaint reads isChosen()
// anew.
void BVPMotionCuesTintSwatch::refresh() {
    Vistra::AccessibilityTraits traits;
    traits.isButton = true;
    traits.isSelected = isChosen();
    Vistra::exposeAccessibility(this, QVariant(), &traits);
    Vistra::exposeLocked(this, !_model.motionCuesTintColor.canSet.get());
    update();
}

void BVPMotionCuesTintSwatch::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor colour = tintColor(_tint, palette().color(QPalette::WindowText));
    const QRectF frame = QRectF(rect());
    const QRectF circle((kFrameSize - kSwatchSize) / 2.0, (kFrameSize - kSwatchSize) / 2.0, kSwatchSize, kSwatchSize);
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    painter.drawEllipse(circle);
    painter.setBrush(Qt::NoBrush);
    if (isChosen()) {
        painter.setPen(QPen(colour, 3));
        // Half the pen width is taken off each side so the stroke stays inside the 32 frame. The
        // ring covers radius 13 to 16, leaving a gap of 1 around the circle of radius 12.
        painter.drawEllipse(frame.adjusted(1.5, 1.5, -1.5, -1.5));
    }
    if (hasFocus()) {  // a circular focus ring
        painter.setPen(QPen(palette().color(QPalette::Highlight), 2));
        // Covers radius 14 to 16, over the outer part of the chosen ring, so a strip of the tint
        // stays visible when a swatch is both chosen and focused.
        painter.drawEllipse(frame.adjusted(1, 1, -1, -1));
    }
}

void BVPMotionCuesTintSwatch::enterEvent(QEnterEvent* event) {
    QAbstractButton::enterEvent(event);
    // There is no matching reset on leaving a swatch; the picker clears the hover when the pointer
    // leaves the whole area, so the name does not flicker back in the gaps between circles.
    _model.motionCuesHoveredTintColor = _tint;
}

BVPMotionCuesColorPicker::BVPMotionCuesColorPicker(BVPMotionViewModel& model, QWidget* parent)
    : QWidget(parent), _model(model) {
    setMouseTracking(true);
    // Created in tint order, because relayout() positions each swatch by its index in the vector.
    for (BVMotionCuesTint tint = 0; tint < kColorPickerTintCount; ++tint)
        _swatches.push_back(new BVPMotionCuesTintSwatch(model, tint, this));
    _name = new QLabel(this);
    QFont font = _name->font();
    font.setPointSizeF(font.pointSizeF() * 0.85);  // subheadline
    _name->setFont(font);
    _name->setForegroundRole(QPalette::PlaceholderText);  // secondary
    const auto changed = [this](const auto&) { refresh(); };
    model.motionCuesTintColor.onChange(this, changed);
    model.motionCuesTintColor.canSet.onChange(this, changed);
    model.motionCuesHoveredTintColor.onChange(this, changed);
    // Runs last, since it needs the swatches and the label to exist.
    refresh();
}

void BVPMotionCuesColorPicker::refresh() {
    for (BVPMotionCuesTintSwatch* swatch : _swatches) swatch->refresh();
    // Hover wins over choice: with blue (5) chosen and the pointer on orange (2), the label reads
    // orange and sits under the third swatch.
    const BVMotionCuesTint named = _model.motionCuesHoveredTintColor.get().value_or(_model.motionCuesTintColor.get());
    const QString nameKey = tintColorNameKey(named);
    _name->setText(Vistra::LocalizedString(nameKey).resolved());
    // A tint no swatch offers has no name: its number is read instead.
    Vistra::exposeAccessibility(_name, nameKey.isEmpty() ? QVariant(QString::number(named)) : QVariant(), nullptr);
    // relayout() reads this property to find the swatch to centre under, so it and the text must
    // be set before that call.
    _name->setProperty("tint", named);
    relayout();
}

namespace {
struct ColorPickerGeometry {
    QSizeF rowSize;
    QSizeF textSize;
    EqualWidthVStack::CacheData cache;
    std::vector<QSizeF> naturals;
};

ColorPickerGeometry colorPickerGeometry(const QLabel& name) {
    ColorPickerGeometry g;
    g.rowSize = QSizeF(kColorPickerRowWidth + 2 * kColorPickerInset, BVPMotionCuesTintSwatch::kFrameSize);
    g.textSize = QSizeF(name.sizeHint());
    const TintColorLabelLayout labelLayout{0, BVPMotionCuesTintSwatch::kSwatchSize, kColorPickerSpacing};
    // Without a proposed width the label counts as 10 wide, so a long name never widens the area.
    // With text 14 high the naturals are 248 x 32 and 10 x 14. The index 0 above is harmless,
    // because sizeThatFits() does not use it.
    g.naturals = {g.rowSize, labelLayout.sizeThatFits(std::nullopt, {g.textSize})};
    g.cache = EqualWidthVStack::makeCache(g.naturals);
    return g;
}
} // namespace

QSize BVPMotionCuesColorPicker::sizeHint() const {
    const QSizeF size = EqualWidthVStack::sizeThatFits(colorPickerGeometry(*_name).cache, colorPickerGeometry(*_name).naturals);
    // Rounded up so that a fractional text height is not cut off.
    return {int(std::ceil(size.width())), int(std::ceil(size.height()))};
}

void BVPMotionCuesColorPicker::relayout() {
    const ColorPickerGeometry g = colorPickerGeometry(*_name);
    // The bounds come from the contents, not from the widget's size, so in a larger widget the
    // area stays at the top left.
    const QRectF bounds(QPointF(0, 0), g.cache.containerSize);
    const auto placements = EqualWidthVStack::placeSubviews(bounds, g.cache, g.naturals);
    // The row of swatches: the circles sit kColorPickerInset in, each frame
    // over its circle.
    const QPointF rowAnchor = placements[0].leadingCentre;
    const double rowTop = rowAnchor.y() - g.rowSize.height() / 2;
    // Moves the 32-wide frames in steps of 36, so swatch 2 starts at x = 72 and its circle at 76.
    for (size_t i = 0; i < _swatches.size(); ++i)
        _swatches[i]->move(int(rowAnchor.x() + i * (BVPMotionCuesTintSwatch::kSwatchSize + kColorPickerSpacing)),
                           int(rowTop));
    // The name, under its swatch, within the circles' extent.
    const QPointF labelAnchor = placements[1].leadingCentre;
    // Shifted by the inset of 4 so that label positions count from the first circle's edge, as
    // TintColorLabelLayout expects.
    const QRectF labelBounds(labelAnchor.x() + kColorPickerInset, labelAnchor.y() - g.textSize.height() / 2,
                             kColorPickerRowWidth, g.textSize.height());
    const TintColorLabelLayout labelLayout{_name->property("tint").toInt(), BVPMotionCuesTintSwatch::kSwatchSize,
                                           kColorPickerSpacing};
    const QPointF at = labelLayout.placeLabel(labelBounds, kColorPickerRowWidth, g.textSize);
    // A name wider than the first swatch's share still starts inside the area.
    _name->setGeometry(QRect(QPoint(std::max(0, int(std::round(at.x()))), int(std::round(at.y()))), g.textSize.toSize()));
    // The size hint depends on the text and not on the widget's size, so calling this from
    // resizeEvent() does not keep the layout changing.
    updateGeometry();
}

void BVPMotionCuesColorPicker::leaveEvent(QEvent* event) {
    QWidget::leaveEvent(event);
    // Clearing the hover goes through the model's change callback to refresh(), which returns the
    // label to the chosen tint.
    _model.motionCuesHoveredTintColor = std::nullopt;
}

void BVPMotionCuesColorPicker::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    relayout();
}

bool BVPMotionCuesColorPicker::event(QEvent* event) {
    if (event->type() == QEvent::FontChange || event->type() == QEvent::LanguageChange) relayout();
    return QWidget::event(event);
}

QString tintColorNameKey(BVMotionCuesTint tint) {
    constexpr BVMotionCuesTint kMotionCuesTintCount = 7;
    static const char* const names[] = {"grayscale", "red", "orange", "yellow", "green", "blue", "purple"};
    // The range test has to come before the array access. Callers recognise an unnamed tint by the
    // empty key; tint 4 gives "display.motionCues.color.green".
    if (tint < 0 || tint >= kMotionCuesTintCount) return {};
    return QStringLiteral("display.motionCues.color.") + QLatin1String(names[tint]);
}

#include "moc_BVPMotionCuesColorPicker.cpp"
