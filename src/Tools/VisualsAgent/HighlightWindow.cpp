/*
 * Showing sets the geometry, a change of size recuts the mask, and painting fills the whole
 * rectangle, of which the mask lets only the border strip through.
 */
#include "Tools/VisualsAgent/HighlightWindow.h"

#include <QPainter>
#include <QRegion>

HighlightWindow::HighlightWindow()
    : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                           Qt::WindowTransparentForInput | Qt::WindowDoesNotAcceptFocus) {
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFocusPolicy(Qt::NoFocus);
}

void HighlightWindow::showHighlight(const QRect& rect) {
    if (rect.isEmpty()) return hideHighlight();
    setGeometry(rect);
    show();
    raise();
    update();
}

void HighlightWindow::hideHighlight() { hide(); }

QRect HighlightWindow::frame() const { return isVisible() ? geometry() : QRect(); }

// A mask rather than a translucent window: without a compositor a
// translucent window would paint the framed display black.
void HighlightWindow::resizeEvent(QResizeEvent*) {
    const QRect outer = rect();
    // A 100 by 50 window gets an 88 by 38 hole. At 12 pixels or less in either direction inner is
    // no longer valid, and the window stays a solid block.
    const QRect inner = outer.adjusted(kBorderWidth, kBorderWidth, -kBorderWidth, -kBorderWidth);
    setMask(inner.isValid() ? QRegion(outer).subtracted(QRegion(inner)) : QRegion(outer));
}

void HighlightWindow::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Highlight));
}

#include "moc_HighlightWindow.cpp"
