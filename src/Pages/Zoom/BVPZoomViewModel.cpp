#include "Pages/Zoom/BVPZoomViewModel.h"

BVPZoomViewModel::BVPZoomViewModel(QObject* parent) : BVPModel(parent) {}

float BVPZoomViewModel::zoomMovementSpeed() const {
    return zoomMovementSpeedSliderMax.get() - float(zoomSettings.get()->zoomFocusMovementDelay.get());
}

void BVPZoomViewModel::setZoomMovementSpeed(float speed) {
    if (updatingProgrammatically()) return;
    const float delay = zoomMovementSpeedSliderMax.get() - speed;
    zoomSettings.get()->zoomFocusMovementDelay = double(delay);
}

Vistra::Binding<float> BVPZoomViewModel::zoomMovementSpeedBinding() {
    return Vistra::Binding<float>([this] { return zoomMovementSpeed(); },
                                  [this](const float& speed) { setZoomMovementSpeed(speed); });
}
