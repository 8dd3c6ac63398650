#include "Pages/HearingDevices/BVPHearingAidsViewModel.h"

BVPHearingAidsViewModel::BVPHearingAidsViewModel(QObject* parent) : BVPModel(parent) {}

void BVPHearingAidsViewModel::sendPairHearingDevice(const QString& identifier) {
    if (auto* d = delegate<BVPHearingAidsViewModelDelegate>()) d->pairHearingDevice(identifier);
}

// The name is read when the button is pressed.
void BVPHearingAidsViewModel::sendForgetHearingAids() {
    if (auto* d = delegate<BVPHearingAidsViewModelDelegate>()) d->forgetHearingAids(_paired.name.get());
}

void BVPHearingAidsViewModel::sendViewDidAppear() {
    if (auto* d = delegate<BVPHearingAidsViewModelDelegate>()) d->viewDidAppear();
}

void BVPHearingAidsViewModel::sendViewDidDisappear() {
    if (auto* d = delegate<BVPHearingAidsViewModelDelegate>()) d->viewDidDisappear();
}
