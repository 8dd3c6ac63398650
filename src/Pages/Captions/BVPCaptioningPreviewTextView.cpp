/*
 * Renders the sample caption into an image and paints that image, so a repaint does not run the
 * text renderer. A change of caption appearance or a renderer layout notice goes through
 * _previewNeedsUpdate(), which posts to the main scheduler; there a delayed render is booked,
 * replacing one still waiting. When it fires, updateImageLayer() draws at the view's current size
 * and asks for a repaint.
 */
#include "Pages/Captions/BVPCaptioningPreviewTextView.h"

#include "Framework/BVPUtilities.h"
#include "Platform/NotificationCenter.h"
#include "Platform/Services.h"
#include "Platform/Support/BVCaptionAppearance.h"

#include <QPainter>
#include <QPointer>

BVPCaptioningPreviewTextView::BVPCaptioningPreviewTextView(QWidget* parent)
    : QWidget(parent), _subtitleRenderer(Platform::SubtitleRenderer::create()) {
    _services.follow();
    setAttribute(Qt::WA_TransparentForMouseEvents);
    _appearanceObserver = BVCaptionAppearance::observeChanges([this] { _previewNeedsUpdate(); });
    _layoutObserver = Platform::Services::current().localCenter().observe(
        QString::fromLatin1(Platform::SubtitleRenderer::needsLayoutNotification),
        [this](const Platform::Notification&) { _previewNeedsUpdate(); });
}

BVPCaptioningPreviewTextView::~BVPCaptioningPreviewTextView() {
    if (_pendingRender && _services.isCurrent()) Platform::Scheduler::main().cancel(_pendingRender);
}

QString BVPCaptioningPreviewTextView::previewText() {
    const QString text = BVPLOCSTR("caption.preview.text");
    return text.isEmpty() ? QStringLiteral("Preview") : text;
}

void BVPCaptioningPreviewTextView::_previewNeedsUpdate() {
    QPointer<BVPCaptioningPreviewTextView> self(this);
    Platform::Scheduler::main().post([self] {
        if (self) self->_previewNeedsUpdateOnMainThread();
    });
}

void BVPCaptioningPreviewTextView::_previewNeedsUpdateOnMainThread() {
    Platform::Scheduler& scheduler = Platform::Scheduler::main();
    // Each request restarts the delay, so a burst of changes ends in one render after the last of
    // them.
    if (_pendingRender) scheduler.cancel(_pendingRender);
    QPointer<BVPCaptioningPreviewTextView> self(this);
    _pendingRender = scheduler.postAfter(kRenderDelayMs, [self] {
        if (!self) return;
        // Cleared first, because the id is spent: a later request or the destructor must not
        // cancel it.
        self->_pendingRender = 0;
        self->updateImageLayer();
    });
}

void BVPCaptioningPreviewTextView::updateImageLayer() {
    _imageLayer = _subtitleImage();
    ++_renders;
    update();
}

QImage BVPCaptioningPreviewTextView::_subtitleImage() const {
    if (!_subtitleRenderer) return {};
    return _subtitleImageWithSize(size());
}

QImage BVPCaptioningPreviewTextView::_subtitleImageWithSize(const QSize& size) const {
    const int W = size.width(), H = size.height();
    if (W <= 0 || H <= 0) return {};
    QImage image(W, H, QImage::Format_ARGB32_Premultiplied);
    // A new QImage has undefined pixels, so it must be cleared before text is drawn over it.
    image.fill(Qt::transparent);
    const Platform::SubtitleRenderer::Markup markup{50.0, 50.0};
    QPainter painter(&image);
    if (!painter.isActive()) return image;  // no context: a blank picture
    const double h = 4.375 * H;
    const double v = h * double(4.0f / 3.0f);
    // The 500 on the left and the 1000 in the width keep the box centred: for 320 by 96, h is 420,
    // v about 560, x about -620 and the width about 1560, so its middle is at 160.
    const double x = (W - v) / 2 - 500;
    double y = (H - h) / 2;
    // The caption appearance in force, its size as the store reads it.
    const Platform::SubtitleRenderer::Style style = Platform::SubtitleRenderer::currentStyle();
    // A relative size of 150 moves the box down by 15; zero or less leaves it centred.
    if (style.relativeSize > 0) y += 10 * style.relativeSize / 100.0;
    Platform::SubtitleRenderer::drawText(painter, previewText(), markup, QRectF(x, y, v + 1000, h), style);
    return image;
}

void BVPCaptioningPreviewTextView::paintEvent(QPaintEvent*) {
    if (_imageLayer.isNull()) return;
    QPainter painter(this);
    painter.drawImage(QPointF(0, 0), _imageLayer);
}

#include "moc_BVPCaptioningPreviewTextView.cpp"
