#pragma once

// Asks the visuals agent to let the user resize and move the zoom window.
// No magnifier runs on this desktop, so the request is logged and counted.
void BVVisualsAgentEnterZoomResizeMode();
// Requests since the last clear; for tests.
int BVVisualsAgentZoomResizeModeRequests();
void BVVisualsAgentClearZoomResizeModeRequests();
