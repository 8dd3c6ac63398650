/*
 * Paints a one-unit-high gradient along the widget's bottom edge and lets mouse events through to
 * what lies beneath.
 */
#include "Pages/Captions/BVPCaptioningPreviewBottomBorderView.h"

#include <QPaintEvent>
#include <QPainter>

BVPCaptioningPreviewBottomBorderView::BVPCaptioningPreviewBottomBorderView(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    _gradient = {{0.0, QColor::fromRgbF(0, 0, 0, 0.1f)}, {1.0, QColor::fromRgbF(0, 0, 0, 0.0f)}};
}

void BVPCaptioningPreviewBottomBorderView::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    const QRect area = event->rect();
    // Only the horizontal extent follows the repainted area; the vertical place comes from the
    // widget's height, so partial repaints agree.
    const QRectF strip(area.left(), height() - 1, area.width(), 1);
    QLinearGradient g(strip.bottomLeft(), strip.topLeft());  // 90 degrees: the 0.1 end at the bottom
    g.setStops(_gradient);
    painter.fillRect(strip, g);
}

#include "moc_BVPCaptioningPreviewBottomBorderView.cpp"
