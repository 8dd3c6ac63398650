/*
 * Cross-fades a cycle of cloud pictures with two layers that trade roles. startAnimation() tries
 * the set-up, starts one repeating timer and runs a step; each step loads the next picture into
 * the spare layer, animates it above the current one and swaps the pointers. Painting follows the
 * running animations, while the layers' stored values already hold the end state. Set-up waits for
 * a width above 100, but steps run at any positive width.
 */
#include "Pages/Captions/BVPCaptioningPreviewCloudView.h"

#include <QPainter>
#include <QPointer>
#include <QRandomGenerator>

BVPCaptioningPreviewCloudView::BVPCaptioningPreviewCloudView(QWidget* parent) : QWidget(parent) {
    _services.follow();
    _cloudImages = cloudImages();
    const auto redraw = [this] { update(); };
    // The layers live on the heap so that a swap exchanges only pointers: a running animation's
    // callback holds its layer's address.
    _cloudLayer = std::make_unique<BVPCaptioningPreviewLayer>(redraw);
    _nextCloudLayer = std::make_unique<BVPCaptioningPreviewLayer>(redraw);
    setAttribute(Qt::WA_OpaquePaintEvent, false);
}

BVPCaptioningPreviewCloudView::~BVPCaptioningPreviewCloudView() {
    if (_animationTimer && _services.isCurrent()) Platform::Scheduler::main().cancel(_animationTimer);
}

QList<QImage> BVPCaptioningPreviewCloudView::cloudImages() {
    // Decoded once: every preview shows the same pictures.
    static const QList<QImage> images = [] {
        QList<QImage> out;
        for (int n = 1; n <= 5; ++n) {
            const QString name = QString::asprintf("clouds0%i", n);
            QImage image(QStringLiteral(":/Icons/Captions/%1.png").arg(name));
            // A picture that fails to load is left out, so the cycle may be shorter than five, or
            // empty.
            if (image.isNull()) continue;
            image.setText(QStringLiteral("name"), name);
            out.append(image);
        }
        return out;
    }();
    return images;
}

void BVPCaptioningPreviewCloudView::setCloudImages(QList<QImage> images) {
    _cloudImages = std::move(images);
    _cloudImageIndex = 0;
}

QImage BVPCaptioningPreviewCloudView::nextCloudImage() {
    if (_cloudImages.isEmpty()) return {};
    const QImage image = _cloudImages.at(qsizetype(_cloudImageIndex));
    _cloudImageIndex = (_cloudImageIndex + 1) % std::uint64_t(_cloudImages.size());
    return image;
}

void BVPCaptioningPreviewCloudView::setImage(const QImage& image, BVPCaptioningPreviewLayer& layer) {
    QImage shown = image;
    if (!rect().isEmpty() && image.width() > 0) {
        // Twice the view's width leaves no bare edge when the picture shifts by less than a third:
        // at width 400 it is 800 wide, and shifted by -132 it still reaches 668.
        const qreal s = 2.0 * width() / image.width();
        if (image.width() * s > 10 && image.height() * s > 10) {
            const QSize target(qRound(image.width() * s), qRound(image.height() * s));
            // The pictures cycle: each is scaled once for the view's width.
            const auto cached = _scaledImages.constFind(image.cacheKey());
            if (cached != _scaledImages.cend() && cached->size() == target) {
                shown = *cached;
            } else {
                shown = image.scaled(target, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
                _scaledImages.insert(image.cacheKey(), shown);
            }
        }
        layer.position = QPointF(0, 0);
        layer.size = shown.size();
    }
    layer.contents = shown;
    update();
}

void BVPCaptioningPreviewCloudView::finishSetup() {
    if (width() <= 100 || __didCompleteSetup) return;
    __didCompleteSetup = true;
    const QImage first = nextCloudImage();
    // Rewinds, so the first step after set-up fades the first picture in over itself instead of
    // skipping ahead.
    _cloudImageIndex = 0;
    setImage(first, *_nextCloudLayer);
    setImage(first, *_cloudLayer);
    _nextCloudLayer->opacity = 1.0;
    _cloudLayer->opacity = 1.0;
}

void BVPCaptioningPreviewCloudView::startAnimation() {
    finishSetup();
    if (!_animationTimer) {
        QPointer<BVPCaptioningPreviewCloudView> self(this);
        _animationTimer = Platform::Scheduler::main().repeat(kStepIntervalMs, [self] {
            if (self) self->animate();
        });
    }
    animate();
}

void BVPCaptioningPreviewCloudView::animate() {
    if (width() <= 0) return;
    finishSetup();
    animateWithSlideAnimation(slideAnimation(), fadeAnimation());
}

quint32 BVPCaptioningPreviewCloudView::random() { return _random ? _random() : QRandomGenerator::global()->generate(); }

BVPCaptioningPreviewCloudView::SlideAnimation BVPCaptioningPreviewCloudView::slideAnimation() {
    const int w = width();
    const qreal y = _nextCloudLayer->position.y();
    const quint32 m = quint32(w * (1.0 / 3.0));
    const quint32 first = random();
    // At width 400, m is 133, and a draw of 1000 gives 1000 % 133 = 69; an odd second draw then
    // slides from 0 to -69, an even one from -69 to 0. Below width 3, m is 0 and the modulo must
    // be avoided.
    const qreal d = m == 0 ? 0.0 : qreal(first % m);
    SlideAnimation slide;
    if (random() % 2 == 1) {
        slide.from = QPointF(0, y);
        slide.to = QPointF(-d, y);
    } else {
        slide.from = QPointF(-d, y);
        slide.to = QPointF(0, y);
    }
    return slide;
}

void BVPCaptioningPreviewCloudView::animateWithSlideAnimation(const SlideAnimation& slide, const FadeAnimation& fade) {
    // Must come before the position is set, since setImage() puts the layer back at 0, 0.
    setImage(nextCloudImage(), *_nextCloudLayer);
    // Set-up: the next layer at the slide's start, hidden, above the current one.
    _nextCloudLayer->position = slide.from;
    _nextCloudLayer->opacity = 0.0;
    _nextCloudLayer->zPosition = 1.0;
    _cloudLayer->opacity = 1.0;
    _cloudLayer->zPosition = 0.0;
    // Run: the animations show the movement.
    _nextCloudLayer->addPositionAnimation(slide.from, slide.to, slide.durationMs);
    _nextCloudLayer->addOpacityAnimation(fade.from, fade.to, fade.durationMs);
    // Clean-up: the layer's own values are the final ones at once.
    _nextCloudLayer->opacity = 1.0;
    _nextCloudLayer->position = slide.to;
    // The fresh layer becomes the current one. Its slide lasts 9200 ms against a 7000 ms step, so
    // it still moves beneath the next picture while that one fades in, from 7000 to 8700 ms.
    swapCloudLayerWithNextCloudLayer();
    update();
}

void BVPCaptioningPreviewCloudView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const BVPCaptioningPreviewLayer* layers[] = {_cloudLayer.get(), _nextCloudLayer.get()};
    // After a swap the current layer has the higher zPosition, so the pair is reordered to draw it
    // last.
    if (layers[0]->zPosition > layers[1]->zPosition) std::swap(layers[0], layers[1]);
    for (const BVPCaptioningPreviewLayer* layer : layers) {
        if (layer->contents.isNull()) continue;
        painter.setOpacity(layer->shownOpacity());
        painter.drawImage(layer->shownPosition(), layer->contents);
    }
}

#include "moc_BVPCaptioningPreviewCloudView.cpp"
