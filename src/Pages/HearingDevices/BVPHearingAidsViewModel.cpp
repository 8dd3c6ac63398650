/*
 * Forwards page events to the controller through the delegate. Each send method fetches the
 * delegate at the moment of the call and does nothing when there is none, so callers need no check
 * of their own.
 */
#include "Pages/HearingDevices/BVPHearingAidsViewModel.h"

BVPHearingAidsViewModel::BVPHearingAidsViewModel(QObject* parent) : BVPModelOf(parent) {}

void BVPHearingAidsViewModel::sendPairHearingDevice(const QString& identifier) {
    if (Delegate* d = delegate()) d->pairHearingDevice(identifier);
}

// The name is read when the button is pressed.
void BVPHearingAidsViewModel::sendForgetHearingAids() {
    if (Delegate* d = delegate()) d->forgetHearingAids(_paired.name.get());
}

void BVPHearingAidsViewModel::sendViewDidAppear() {
    if (Delegate* d = delegate()) d->viewDidAppear();
}

void BVPHearingAidsViewModel::sendViewDidDisappear() {
    if (Delegate* d = delegate()) d->viewDidDisappear();
}

#include "moc_BVPHearingAidsViewModel.cpp"
