/*
 * Stacks the sample caption over the animated background, both filling this view, and renders the
 * pair again when a move or resize gives a new non-empty frame; a change of parent renders without
 * that check.
 */
#include "Pages/Captions/BVPCaptioningPreviewView.h"

#include "Framework/BVPUtilities.h"
#include "Pages/Captions/BVPCaptioningPreviewBackgroundView.h"
#include "Pages/Captions/BVPCaptioningPreviewTextView.h"

#include <QEvent>

BVPCaptioningPreviewView::BVPCaptioningPreviewView(const QRect& frame, QWidget* parent)
    : QWidget(parent),
      _background(new BVPCaptioningPreviewBackgroundView(this)),
      _text(new BVPCaptioningPreviewTextView(this)) {
    _text->raise();
    setAccessibleName(BVPLOCSTR("caption.preview.accessibilityLabel"));
    setAccessibleDescription(BVPCaptioningPreviewTextView::previewText());
    if (!frame.isNull()) setGeometry(frame);
    // Qt holds back the resize event of a hidden widget until it is shown, so the children are
    // sized here as well.
    centerView(_background);
    centerView(_text);
}

void BVPCaptioningPreviewView::centerView(QWidget* view) {
    if (view) view->setGeometry(rect());
}

void BVPCaptioningPreviewView::triggerCloudViewRender() {
    _background->startAnimation();
    _text->updateImageLayer();
    _text->update();
}

void BVPCaptioningPreviewView::layoutDidChange() {
    centerView(_background);
    centerView(_text);
    const QRectF frame(geometry());
    // geometry() is relative to the parent, so a move alone counts as a new frame. An empty frame
    // is neither rendered nor remembered.
    if (frame.width() > 0 && frame.height() > 0 && frame != _lastRenderedFrame) {
        _lastRenderedFrame = frame;
        triggerCloudViewRender();
    }
}

void BVPCaptioningPreviewView::resizeEvent(QResizeEvent*) { layoutDidChange(); }

void BVPCaptioningPreviewView::moveEvent(QMoveEvent*) { layoutDidChange(); }

bool BVPCaptioningPreviewView::event(QEvent* event) {
    const bool handled = QWidget::event(event);
    if (event->type() == QEvent::ParentChange) triggerCloudViewRender();  // entering or leaving a window
    return handled;
}

#include "moc_BVPCaptioningPreviewView.cpp"
