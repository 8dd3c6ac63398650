#include "Vistra/HighlightRing.h"

#include <QAbstractScrollArea>
#include <QEvent>
#include <QPainter>
#include <QPainterPath>

namespace Vistra {

// The ring as drawn: a transparent widget over the row and the band around it.
class HighlightRing::Outline final : public QWidget {
public:
    explicit Outline(QWidget* parent) : QWidget(parent) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
        setFocusPolicy(Qt::NoFocus);
        hide();
    }
    double opacity = 0;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setOpacity(opacity);
        QPen pen(palette().color(QPalette::Highlight), kLineWidth);
        pen.setJoinStyle(Qt::MiterJoin);
        pen.setCapStyle(Qt::FlatCap);
        p.setPen(pen);
        const qreal half = kLineWidth / 2.0;
        p.drawRoundedRect(QRectF(rect()).adjusted(half, half, -half, -half), 7, 7);
    }
};

HighlightRing::HighlightRing(QWidget* row) : QWidget(row), _row(row) {
    setObjectName(QString::fromLatin1(kObjectName));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    setFixedSize(0, 0);
    hide();
    row->installEventFilter(this);
}

bool HighlightRing::eventFilter(QObject* watched, QEvent* event) {
    if (_opacity > 0 && !_placing && watched->isWidgetType() &&
        (watched == _row || static_cast<QWidget*>(watched)->isAncestorOf(_row))) {
        switch (event->type()) {
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::Show:
        case QEvent::Hide: setOpacity(_opacity); break;
        default: break;
        }
    }
    return false;
}

HighlightRing::~HighlightRing() {
    stop();
    delete _outline.data();
}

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
    if (opacity <= 0) {
        if (_outline) _outline->hide();
        return;
    }
    // Placed at each step: the rows around may have moved it meanwhile.
    // Placing moves widgets, whose events must not place it again meanwhile.
    _placing = true;
    place();
    if (_outline) {
        _outline->opacity = opacity;
        _outline->show();
        _outline->raise();
        _outline->update();
    }
    _placing = false;
}

// Over the nearest container that has room for the band around the row
// (the row's own parent may fit it tightly), and never beyond the content
// of the form it scrolls with.
void HighlightRing::place() {
    QWidget* over = _row->isVisible() ? _row->parentWidget() : nullptr;
    QRect band;
    while (over) {
        band = QRect(_row->mapTo(over, QPoint(0, 0)), _row->size()).adjusted(-kOutset, -kOutset, kOutset, kOutset);
        const QWidget* above = over->parentWidget();
        const bool scrolledContent = above && qobject_cast<const QAbstractScrollArea*>(above->parentWidget());
        if (over->rect().contains(band) || over->isWindow() || scrolledContent) break;
        over = over->parentWidget();
    }
    if (!over) {
        if (_outline) _outline->hide();
        return;
    }
    if (!_outline || _outline->parentWidget() != over) {
        delete _outline.data();
        _outline = new Outline(over);
        // The row moves within the container when the widgets between move.
        for (QWidget* w = _row->parentWidget(); w && w != over; w = w->parentWidget()) w->installEventFilter(this);
    }
    _outline->setGeometry(band.intersected(over->rect()));
}

QRect HighlightRing::drawnRect() const {
    if (!_outline || !_outline->isVisible()) return {};
    return QRect(_outline->mapTo(_outline->window(), QPoint(0, 0)), _outline->size());
}

} // namespace Vistra
