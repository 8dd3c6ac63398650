/*
 * Holds the list of expression codes the simulated tracker reports, under a mutex so that one
 * thread can replace the list while another reads it.
 */
#include "Platform/Simulated/SimulatedMotionTracker.h"

#include "Platform/Simulated/SimulatedService.h"

#include <algorithm>

namespace Platform {

SimulatedMotionTracker& SimulatedMotionTracker::shared() {
    return simulatedService<SimulatedMotionTracker>(BVMotionTracker::current());
}

QList<unsigned> SimulatedMotionTracker::supportedExpressions() const {
    std::lock_guard lock(_mutex);
    return _supported;
}

void SimulatedMotionTracker::setSupportedExpressions(const QList<unsigned>& expressions) {
    // The new list is built before the lock is taken: {9, 3, 3, 12} is stored as {3, 9}.
    QList<unsigned> supported;
    for (unsigned code : expressions)
        if (code >= kBVFacialExpressionFirst && code <= kBVFacialExpressionLast && !supported.contains(code))
            supported.append(code);
    std::sort(supported.begin(), supported.end());
    std::lock_guard lock(_mutex);
    _supported = supported;
}

} // namespace Platform
