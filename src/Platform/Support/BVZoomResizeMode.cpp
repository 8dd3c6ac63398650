/*
 * Logs and counts requests for zoom resize mode, and lets the count be read and cleared.
 */
#include "Platform/Support/BVZoomResizeMode.h"

#include "Platform/Support/BVZoom.h"

#include <atomic>

namespace {
// Atomic, so counting from several threads loses no request.
std::atomic<int> requests{0};
}

void BVVisualsAgentEnterZoomResizeMode() {
    qCInfo(BVZoomLog()) << "Zoom resize mode requested";
    ++requests;
}

int BVVisualsAgentZoomResizeModeRequests() { return requests; }

void BVVisualsAgentClearZoomResizeModeRequests() { requests = 0; }
