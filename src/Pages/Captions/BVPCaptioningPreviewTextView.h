#pragma once

#include "Platform/Scheduler.h"
#include "Platform/ServicesBound.h"
#include "Platform/Subscription.h"
#include "Platform/SubtitleRenderer.h"

#include <QImage>
#include <QWidget>
#include <memory>

// The sample caption of the preview, drawn by the subtitle renderer in the
// caption style in force into a picture of the view's size. It renders again
// 0.1 s after the last caption-appearance change or renderer layout request.
class BVPCaptioningPreviewTextView : public QWidget {
    Q_OBJECT
public:
    static constexpr int kRenderDelayMs = 100;

    explicit BVPCaptioningPreviewTextView(QWidget* parent = nullptr);
    ~BVPCaptioningPreviewTextView() override;

    // Renders now and shows the picture.
    void updateImageLayer();
    // Asks for a render soon; any thread.
    void _previewNeedsUpdate();
    void _previewNeedsUpdateOnMainThread();
    QImage _subtitleImage() const;
    QImage _subtitleImageWithSize(const QSize& size) const;

    // The sample text: "caption.preview.text", or "Preview" when it is empty.
    static QString previewText();

    const QImage& imageLayerContents() const { return _imageLayer; }
    int renderCount() const { return _renders; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::unique_ptr<Platform::SubtitleRenderer> _subtitleRenderer;
    QImage _imageLayer;
    Platform::Subscription _appearanceObserver;
    Platform::Subscription _layoutObserver;
    Platform::ServicesBinding _services;
    Platform::Scheduler::TimerId _pendingRender = 0;
    int _renders = 0;
};
