#pragma once

#include "Pages/Captions/BVPCaptioningPreviewLayer.h"
#include "Platform/Scheduler.h"
#include "Platform/ServicesBound.h"

#include <QHash>
#include <QImage>
#include <QList>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <memory>

// The drifting sky behind the caption preview: every 7 seconds the next
// cloud picture fades in over the current one while it slides sideways.
class BVPCaptioningPreviewCloudView : public QWidget {
    Q_OBJECT
public:
    using RandomSource = std::function<quint32()>;
    static constexpr int kStepIntervalMs = 7000;
    static constexpr int kSlideDurationMs = 9200;
    static constexpr int kFadeDurationMs = 1700;

    struct SlideAnimation {
        QPointF from, to;
        int durationMs = kSlideDurationMs;
    };
    struct FadeAnimation {
        qreal from = 0.0, to = 1.0;
        int durationMs = kFadeDurationMs;
    };

    explicit BVPCaptioningPreviewCloudView(QWidget* parent = nullptr);
    ~BVPCaptioningPreviewCloudView() override;

    void startAnimation();
    void animate();
    void finishSetup();
    // The bundle's pictures "clouds01" to "clouds05", those that exist.
    static QList<QImage> cloudImages();
    QImage nextCloudImage();
    void setImage(const QImage& image, BVPCaptioningPreviewLayer& layer);
    SlideAnimation slideAnimation();
    FadeAnimation fadeAnimation() const { return {}; }
    void animateWithSlideAnimation(const SlideAnimation& slide, const FadeAnimation& fade);
    void swapCloudLayerWithNextCloudLayer() { std::swap(_cloudLayer, _nextCloudLayer); }

    bool _didCompleteSetup() const { return __didCompleteSetup; }
    void set_didCompleteSetup(bool done) { __didCompleteSetup = done; }

    // The pictures in cycle order (tests give their own) and the random source.
    void setCloudImages(QList<QImage> images);
    void setRandomSource(RandomSource source) { _random = std::move(source); }

    const BVPCaptioningPreviewLayer& cloudLayer() const { return *_cloudLayer; }
    const BVPCaptioningPreviewLayer& nextCloudLayer() const { return *_nextCloudLayer; }
    std::uint64_t cloudImageIndex() const { return _cloudImageIndex; }
    bool hasTimer() const { return _animationTimer != 0; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    quint32 random();

    QList<QImage> _cloudImages;
    QHash<qint64, QImage> _scaledImages;  // by the picture's cache key, at the last width
    std::uint64_t _cloudImageIndex = 0;
    std::unique_ptr<BVPCaptioningPreviewLayer> _cloudLayer;
    std::unique_ptr<BVPCaptioningPreviewLayer> _nextCloudLayer;
    Platform::Scheduler::TimerId _animationTimer = 0;
    Platform::ServicesBinding _services;
    bool __didCompleteSetup = false;
    RandomSource _random;
};
