/*
 * Forwards the footer buttons to the controller with a null sender, and does nothing while there
 * is no delegate.
 */
#include "Pages/General/BVPNarraLineViewModel.h"

void BVPNarraLineViewModel::openTraining() const {
    if (auto* controller = delegate()) controller->pressOpenNarraLineTraining(nullptr);
}

void BVPNarraLineViewModel::openUtility() const {
    if (auto* controller = delegate()) controller->pressOpenNarraLineUtility(nullptr);
}

#include "moc_BVPNarraLineViewModel.cpp"
