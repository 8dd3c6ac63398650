#include "Pages/Zoom/BVPZoomViewModel.h"

#include <algorithm>
#include <cmath>

BVPZoomViewModel::BVPZoomViewModel(QObject* parent) : BVPModelOf(parent) {}

// A stored delay outside the slider's reach (a longer delay set by
// management, a negative one) shows at the slider's nearer end rather than
// as a value the slider cannot hold.
float BVPZoomViewModel::zoomMovementSpeed() const {
    const float speed = zoomMovementSpeedSliderMax.get() - float(zoomSettings.get()->zoomFocusMovementDelay.get());
    if (std::isnan(speed)) return zoomMovementSpeedSliderMax.get();
    return std::clamp(speed, zoomMovementSpeedSliderMin.get(), zoomMovementSpeedSliderMax.get());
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
