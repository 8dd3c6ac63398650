#pragma once

#include <QRectF>
#include <QWidget>

class BVPCaptioningPreviewBackgroundView;
class BVPCaptioningPreviewTextView;

// The caption style preview: the sample caption in the style in force over
// drifting clouds. The captions page and its editor sheet each host one.
class BVPCaptioningPreviewView : public QWidget {
    Q_OBJECT
public:
    explicit BVPCaptioningPreviewView(const QRect& frame = QRect(), QWidget* parent = nullptr);

    // Starts the clouds (a step at once) and renders the sample caption now.
    void triggerCloudViewRender();
    // Pins view to every edge of this one.
    void centerView(QWidget* view);

    BVPCaptioningPreviewBackgroundView* backgroundView() const { return _background; }
    BVPCaptioningPreviewTextView* textView() const { return _text; }
    QRectF lastRenderedFrame() const { return _lastRenderedFrame; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    bool event(QEvent* event) override;

private:
    void layoutDidChange();

    BVPCaptioningPreviewBackgroundView* _background;
    BVPCaptioningPreviewTextView* _text;
    QRectF _lastRenderedFrame;
};
