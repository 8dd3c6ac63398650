#include "Platform/DisplayService.h"

#include "Platform/Support/BVZoom.h"

#include <algorithm>

namespace Platform {

QRectF DisplayService::convertRectToScreenCoordinates(const QRectF& displayRect) const {
    const auto main = bounds(mainDisplay());
    if (!main) return displayRect;
    const double height = main->height();
    return QRectF(displayRect.x(), height - (displayRect.y() + displayRect.height()), displayRect.width(),
                  displayRect.height());
}

bool DisplayService::isStoredZoomDisplay(DisplayID display) {
    return display != 0 && BVZoomIsEnabled() && BVZoomDisplayID() == BVDisplayID(display);
}

QRectF DisplayService::convertRectFromScreenCoordinates(const QRectF& screenRect) const {
    return convertRectToScreenCoordinates(screenRect);
}

void DisplayService::addObserver(const void* owner, Observer observer) {
    removeObserver(owner);
    _observers.emplace_back(owner, std::move(observer));
}

void DisplayService::removeObserver(const void* owner) {
    std::erase_if(_observers, [owner](const auto& entry) { return entry.first == owner; });
}

void DisplayService::notifyObservers(DisplayChange change) {
    // An observer may remove itself (or others) while being told.
    const auto observers = _observers;
    for (const auto& [owner, observer] : observers) {
        const bool stillThere = std::any_of(_observers.begin(), _observers.end(),
                                            [o = owner](const auto& entry) { return entry.first == o; });
        if (stillThere) observer(change);
    }
}

const QLoggingCategory& logDisplayPanel() {
    static const QLoggingCategory category("com.orvelle.displaypanel.General");
    return category;
}

} // namespace Platform
