#include "Pages/Zoom/BVPZoomViewModel.h"

#include "Pages/Zoom/ZoomShownValues.h"

#include <algorithm>

BVPZoomViewModel::BVPZoomViewModel(QObject* parent) : BVPModelOf(parent) {}

// A stored delay outside the slider's reach (a longer delay set by
// management, a negative one) shows at the slider's nearer end rather than
// as a value the slider cannot hold; one that is not a number shows the
// default delay. Either is logged.
float BVPZoomViewModel::zoomMovementSpeed() const {
    const float maximum = zoomMovementSpeedSliderMax.get();
    const float minimum = zoomMovementSpeedSliderMin.get();
    const double delay = zoomShownFactor(zoomSettings.get()->zoomFocusMovementDelay, 0.0, double(maximum - minimum));
    return std::clamp(maximum - float(delay), minimum, maximum);
}

void BVPZoomViewModel::setZoomMovementSpeed(float speed) {
    if (updatingProgrammatically()) return;
    const float delay = zoomMovementSpeedSliderMax.get() - speed;
    zoomSettings.get()->zoomFocusMovementDelay = double(delay);
}

Vistra::Binding<float> BVPZoomViewModel::zoomMovementSpeedBinding() {
    return Vistra::Binding<float>(this, [this] { return zoomMovementSpeed(); },
                                  [this](const float& speed) { setZoomMovementSpeed(speed); });
}
