/*
 * Implements a horizontal slider over hue degrees that paints its own track and knob but leaves
 * geometry, mouse and keyboard handling to QSlider. User changes travel from valueChanged to
 * valueDidChangeHandler, while setHue() moves the knob with signals blocked, so a value shown from
 * outside is not echoed back.
 */
#include "Pages/Display/BVPHueSlider.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QSignalBlocker>
#include <algorithm>
#include <cmath>

BVPHueSlider::BVPHueSlider(QWidget* parent) : QSlider(Qt::Horizontal, parent) {
    setRange(kMinimumHue, kMaximumHue);
    // Set before the connection below is made, so the starting value of 359 is not reported.
    setValue(kMaximumHue);
    setSingleStep(1);
    setPageStep(30);
    setTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    setTickPosition(QSlider::TicksAbove);
    setTickInterval(kMaximumHue + 1);
    // A plain setValue() from code would be reported here as well; setHue() is the quiet way in.
    connect(this, &QSlider::valueChanged, this, [this](int value) {
        if (valueDidChangeHandler) valueDidChangeHandler(double(value));
    });
}

void BVPHueSlider::setHue(double degrees) {
    // NaN and infinity have no integer to round to, so the current hue stays.
    if (!std::isfinite(degrees)) return;
    // Clamps and does not wrap: 359.6 rounds to 360 and becomes 359, not 0.
    const int value = std::clamp(int(std::lround(degrees)), kMinimumHue, kMaximumHue);
    if (value == this->value()) return;
    const QSignalBlocker quiet(this);
    setValue(value);
    update();
}

QSize BVPHueSlider::sizeHint() const { return {220, 24}; }

void BVPHueSlider::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QStyleOptionSlider option;
    initStyleOption(&option);
    // Using the style's rectangles keeps the painted knob where QSlider tests for the mouse.
    const QRect groove = style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderGroove, this);
    const QRect handle = style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, this);

    // The track: the hue scale from red round to red.
    const QRectF track(groove.left(), groove.center().y() - 4, groove.width(), 8);
    QLinearGradient scale(track.topLeft(), track.topRight());
    // Seven stops 60 degrees apart; the last one, 360, wraps to 0 because fromHsv accepts hues
    // below 360 only.
    for (int step = 0; step <= 6; ++step)
        scale.setColorAt(step / 6.0, QColor::fromHsv((step * 60) % 360, 255, 255));
    painter.setPen(QPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::Mid), 1));
    painter.setBrush(scale);
    painter.drawRoundedRect(track, 4, 4);

    // The knob, filled with the chosen hue and ringed so it shows on any colour.
    const double radius = std::min(handle.height(), 18) / 2.0;
    const QPointF centre(handle.center().x(), track.center().y());
    painter.setBrush(QColor::fromHsv(value() % 360, 255, 255));
    painter.setPen(QPen(palette().color(QPalette::WindowText), 2));
    painter.drawEllipse(centre, radius, radius);
    if (hasFocus()) {
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(palette().color(QPalette::Highlight), 2));
        painter.drawEllipse(centre, radius + 3, radius + 3);
    }
}

#include "moc_BVPHueSlider.cpp"
