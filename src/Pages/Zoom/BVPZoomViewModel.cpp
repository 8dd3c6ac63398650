#include "Pages/Zoom/BVPZoomViewModel.h"

void BVPZoomViewModel::SelectedDisplay::set(DisplayRef display) {
    if (!Platform::Published<DisplayRef>::set(std::move(display))) {
        // The same display again is announced all the same.
        Q_EMIT _model->objectWillChange();
        Q_EMIT _model->fieldDidChange(this);
    }
    if (_model->updatingProgrammatically()) return;
    if (BVPZoomViewModelDelegate* delegate = _model->zoomDelegate())
        delegate->handleZoomDisplayOptionsSheetZoomDisplayPopUpButtonSelectionChange(nullptr);
}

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
