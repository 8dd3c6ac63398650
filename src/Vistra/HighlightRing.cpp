#include "Vistra/HighlightRing.h"

#include <QEvent>
#include <QPainter>
#include <QPainterPath>

namespace Vistra {

HighlightRing::HighlightRing(QWidget* row) : QWidget(row) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
    setGeometry(row->rect());
    row->installEventFilter(this);
    hide();
}

HighlightRing::~HighlightRing() { stop(); }

void HighlightRing::flash() {
    stop();
    setOpacity(1);
    auto& scheduler = Platform::Scheduler::main();
    _start = scheduler.nowMs();
    _timer = scheduler.repeat(kTickMs, [this] {
        const auto elapsed = Platform::Scheduler::main().nowMs() - _start;
        if (elapsed >= kFadeMs) {
            stop();
            setOpacity(0);
        } else {
            setOpacity(1.0 - double(elapsed) / kFadeMs);
        }
    });
}

void HighlightRing::stop() {
    if (_timer) Platform::Scheduler::main().cancel(_timer);
    _timer = 0;
}

void HighlightRing::setOpacity(double opacity) {
    if (opacity <= 0) stop();
    _opacity = opacity;
    setVisible(opacity > 0);
    if (opacity > 0) raise();
    update();
}

void HighlightRing::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setOpacity(_opacity);
    QPen pen(palette().color(QPalette::Highlight), 3);
    pen.setJoinStyle(Qt::MiterJoin);
    pen.setCapStyle(Qt::FlatCap);
    p.setPen(pen);
    p.drawRoundedRect(QRectF(rect()).adjusted(1.5, 1.5, -1.5, -1.5), 7, 7);
}

bool HighlightRing::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parent() && event->type() == QEvent::Resize) setGeometry(parentWidget()->rect());
    return false;
}

} // namespace Vistra
