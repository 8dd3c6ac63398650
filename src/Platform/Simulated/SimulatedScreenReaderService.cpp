/*
 * Records every request and answers the resulting running state, so a refused start while already
 * running returns true.
 */
#include "Platform/Simulated/SimulatedScreenReaderService.h"

namespace Platform {

bool SimulatedScreenReaderService::setEnabled(bool enabled, std::optional<int> options, int flags) {
    _requests.push_back({enabled, options, flags});
    if (!enabled) _running = false;
    else if (!_refusesToStart) _running = true;
    return _running;
}

} // namespace Platform
