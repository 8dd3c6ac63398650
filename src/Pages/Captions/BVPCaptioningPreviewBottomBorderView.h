#pragma once

#include <QLinearGradient>
#include <QWidget>

// A one-point shade along the bottom edge of the caption preview.
class BVPCaptioningPreviewBottomBorderView : public QWidget {
    Q_OBJECT
public:
    explicit BVPCaptioningPreviewBottomBorderView(QWidget* parent = nullptr);

    // From black at 0.1 (the bottom) to black at 0 (the top of the strip).
    const QGradientStops& gradient() const { return _gradient; }
    void setGradient(const QGradientStops& stops) { _gradient = stops; update(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QGradientStops _gradient;
};
