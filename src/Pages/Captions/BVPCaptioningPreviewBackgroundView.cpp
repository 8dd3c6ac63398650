/*
 * Stacks the cloud picture and the bottom shade as two full-size children; no layout manages them,
 * so each resize sets their geometry again.
 */
#include "Pages/Captions/BVPCaptioningPreviewBackgroundView.h"

#include "Pages/Captions/BVPCaptioningPreviewBottomBorderView.h"
#include "Pages/Captions/BVPCaptioningPreviewCloudView.h"

BVPCaptioningPreviewBackgroundView::BVPCaptioningPreviewBackgroundView(QWidget* parent)
    : QWidget(parent),
      _cloudView(new BVPCaptioningPreviewCloudView(this)),
      _border(new BVPCaptioningPreviewBottomBorderView(this)) {
    centerView(_cloudView);
    centerView(_border);
    // Both children cover the same rectangle, so the stacking order is what keeps the shade
    // visible over the clouds.
    _border->raise();
}

void BVPCaptioningPreviewBackgroundView::startAnimation() { _cloudView->startAnimation(); }

void BVPCaptioningPreviewBackgroundView::centerView(QWidget* view) {
    if (view) view->setGeometry(rect());
}

void BVPCaptioningPreviewBackgroundView::resizeEvent(QResizeEvent*) {
    centerView(_cloudView);
    centerView(_border);
}

#include "moc_BVPCaptioningPreviewBackgroundView.cpp"
