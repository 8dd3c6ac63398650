#include "Pages/General/BVPNarraLineViewModel.h"

void BVPNarraLineViewModel::openTraining() const {
    if (auto* controller = delegate<BVPNarraLineViewModelDelegate>()) controller->pressOpenNarraLineTraining(nullptr);
}

void BVPNarraLineViewModel::openUtility() const {
    if (auto* controller = delegate<BVPNarraLineViewModelDelegate>()) controller->pressOpenNarraLineUtility(nullptr);
}
