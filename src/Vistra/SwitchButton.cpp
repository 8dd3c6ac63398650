/*
 * Draws a two-state button as a pill-shaped track with a round knob, followed by its text. Size
 * hints, painting and tooltips share one horizontal measure: the track width, 4 pixels of margin
 * and textSpacing(), then the text. Changing that sum in one place means changing it in the
 * others, or the text is cut at a width the layout never reserved.
 */
#include "Vistra/SwitchButton.h"

#include "Vistra/Lock.h"
#include "Vistra/WidgetSupport.h"

#include <QPainter>
#include <QStyle>
#include <algorithm>

namespace Vistra {

SwitchButton::SwitchButton(QWidget* parent) : QAbstractButton(parent) {
    setCheckable(true);
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
}

void SwitchButton::setSmall(bool small) {
    if (_small == small) return;
    _small = small;
    updateGeometry();
    update();
}

// Integer arithmetic keeps the track on whole pixels: the normal size is 36 by 20, the small one
// 14 * 9 / 5 = 25 by 14.
QSize SwitchButton::trackSize() const {
    const int height = _small ? 14 : 20;
    return {height * 9 / 5, height};
}

QSize SwitchButton::sizeHint() const {
    const QSize track = trackSize();
    // The 4 extra pixels leave 2 on either side of the track, which the focus ring needs: its
    // 2-pixel pen is centred 1 pixel outside the track.
    if (text().isEmpty()) return track + QSize(4, 4);
    const QSize label = fontMetrics().size(Qt::TextShowMnemonic, text());
    const int labelWidth = std::min(label.width(), maximumLineWidth(this));
    return {track.width() + 4 + textSpacing() + labelWidth, std::max(track.height() + 4, label.height())};
}

// Lets a layout squeeze the button below its hint; paintEvent then shortens the text to the width
// that is left.
QSize SwitchButton::minimumSizeHint() const {
    QSize size = sizeHint();
    if (!text().isEmpty())
        size.setWidth(std::min(size.width(), trackSize().width() + 4 + textSpacing() + maximumTextWidth(this)));
    return size;
}

void SwitchButton::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QSize size = trackSize();
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    QRectF track(QPointF(0, 0), QSizeF(size));
    track.moveCenter(QPointF(rtl ? width() - 2 - size.width() / 2.0 : 2 + size.width() / 2.0, height() / 2.0));
    const QPalette& pal = palette();
    const bool on = isChecked();
    QColor fill = on ? pal.color(QPalette::Highlight) : pal.color(QPalette::Mid);
    if (!isEnabled() || isWithinLockedWidget(this)) fill.setAlphaF(0.4);
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    const qreal radius = track.height() / 2;
    p.drawRoundedRect(track, radius, radius);

    // The knob sits at the trailing end while on (leading end under right to left).
    const qreal inset = 2;
    const qreal knob = track.height() - 2 * inset;
    // Mirrors the knob under right to left. With a 36-pixel track starting at x = 2, the 16-pixel
    // knob is drawn at x = 4 on the left and x = 20 on the right.
    const bool knobRight = on != rtl;
    const qreal x = knobRight ? track.right() - inset - knob : track.left() + inset;
    p.setBrush(isDown() ? pal.color(QPalette::Midlight) : pal.color(QPalette::Light));
    p.drawEllipse(QRectF(x, track.top() + inset, knob, knob));

    if (hasFocus()) {
        QPen ring(pal.color(QPalette::Highlight), 2);
        p.setPen(ring);
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(track.adjusted(-1, -1, 1, 1), radius + 1, radius + 1);
    }
    if (text().isEmpty()) return;
    const int textStart = size.width() + 4 + textSpacing();
    QRect textRect = rect().adjusted(rtl ? 0 : textStart, 0, rtl ? -textStart : 0, 0);
    const auto align = QStyle::visualAlignment(layoutDirection(), Qt::AlignVCenter | Qt::AlignLeading);
    style()->drawItemText(&p, textRect, int(align) | Qt::TextShowMnemonic, pal, isEnabled(),
                          fittedText(fontMetrics(), text(), textRect.width()), QPalette::WindowText);
}

bool SwitchButton::event(QEvent* event) {
    // The same width paintEvent fits the text into, so the tip is decided on what is really drawn.
    // A tooltip set on the button takes precedence.
    const int textWidth = width() - (trackSize().width() + 4 + textSpacing());
    if (event->type() == QEvent::ToolTip && toolTip().isEmpty() && showWholeTextTip(this, event, text(), textWidth))
        return true;
    return QAbstractButton::event(event);
}

} // namespace Vistra

#include "moc_SwitchButton.cpp"
