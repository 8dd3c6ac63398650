/*
 * Turns screen bounds into a place for the one highlight window, converting them to display and
 * then to desktop coordinates.
 */
#include "Tools/VisualsAgent/VisualsAgentService.h"

VisualsAgentService::VisualsAgentService() = default;

void VisualsAgentService::ShowDisplayHighlight(int x, int y, int width, int height) {
    // A zero or negative size takes down the current frame.
    if (width <= 0 || height <= 0) return _window.hideHighlight();
    const QRectF displayRect = _displays.convertRectFromScreenCoordinates(QRectF(x, y, width, height));
    _window.showHighlight(Platform::QtDisplayService::desktopRectFromDisplayRect(displayRect));
}

void VisualsAgentService::HideDisplayHighlight() { _window.hideHighlight(); }

#include "moc_VisualsAgentService.cpp"
