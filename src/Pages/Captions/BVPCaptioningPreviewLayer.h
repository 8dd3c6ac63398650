#pragma once

#include <QImage>
#include <QObject>
#include <QPointF>
#include <QSizeF>
#include <QVariantAnimation>
#include <functional>
#include <memory>

// One picture layer of the caption preview: its own values are set at once
// (what the preview holds), while an animation changes only what is drawn
// until it ends.
class BVPCaptioningPreviewLayer {
public:
    explicit BVPCaptioningPreviewLayer(std::function<void()> redraw) : _redraw(std::move(redraw)) {}

    QImage contents;
    QPointF position;  // of the top-left corner (anchor point 0, 0)
    QSizeF size;
    qreal opacity = 1.0;
    qreal zPosition = 0.0;

    // What is drawn now: a running animation's value, else the layer's own.
    QPointF shownPosition() const { return running(_position) ? _position->currentValue().toPointF() : position; }
    qreal shownOpacity() const { return running(_opacity) ? _opacity->currentValue().toReal() : opacity; }

    // Each replaces a running animation of its kind.
    void addPositionAnimation(QPointF from, QPointF to, int durationMs) { start(_position, from, to, durationMs); }
    void addOpacityAnimation(qreal from, qreal to, int durationMs) { start(_opacity, from, to, durationMs); }
    bool isAnimating() const { return running(_position) || running(_opacity); }

private:
    static bool running(const std::unique_ptr<QVariantAnimation>& a) {
        return a && a->state() == QAbstractAnimation::Running;
    }
    void start(std::unique_ptr<QVariantAnimation>& slot, const QVariant& from, const QVariant& to, int durationMs) {
        slot = std::make_unique<QVariantAnimation>();
        slot->setStartValue(from);
        slot->setEndValue(to);
        slot->setDuration(durationMs);
        slot->setEasingCurve(QEasingCurve::Linear);
        QObject::connect(slot.get(), &QVariantAnimation::valueChanged, slot.get(), [this](const QVariant&) {
            if (_redraw) _redraw();
        });
        slot->start();
    }

    std::function<void()> _redraw;
    std::unique_ptr<QVariantAnimation> _position;
    std::unique_ptr<QVariantAnimation> _opacity;
};
