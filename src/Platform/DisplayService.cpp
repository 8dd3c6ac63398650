/*
 * Holds what display services have in common: the flip between display space and screen
 * coordinates, the test for the zoom display, and the list of change observers. Owned observers
 * are keyed by address and subscriptions by a number; both share one list, which notifyObservers
 * walks by number.
 */
#include "Platform/DisplayService.h"

#include "Platform/Support/BVZoom.h"

#include <algorithm>

namespace Platform {

// With a main display 900 high, a rectangle at y 100 and 200 high lands at 900 - (100 + 200) =
// 600. Applying it again gives 900 - (600 + 200) = 100, so the reverse conversion can call this
// too.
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

void DisplayService::addOwnedObserver(const void* owner, const QObject* guard, Observer observer) {
    // Also drops observers whose owner went without removing them: a new
    // owner may have its address.
    std::erase_if(_observers, [owner](const ObserverEntry& e) { return (e.owner && e.owner == owner) || !e.isLive(); });
    _observers.push_back(ObserverEntry{_nextObserverId++, owner, guard, guard != nullptr, std::move(observer)});
}

void DisplayService::removeObserver(const void* owner) {
    if (!owner) return;
    std::erase_if(_observers, [owner](const ObserverEntry& e) { return e.owner == owner; });
}

Subscription DisplayService::observe(Observer observer) {
    const std::uint64_t id = _nextObserverId++;
    _observers.push_back(ObserverEntry{id, nullptr, nullptr, false, std::move(observer)});
    // The token is tested before the list is touched, since a subscription may outlive the
    // service.
    return Subscription([this, alive = _lifeline.token(), id] {
        if (alive) std::erase_if(_observers, [id](const ObserverEntry& e) { return e.id == id; });
    });
}

void DisplayService::notifyObservers(DisplayChange change) {
    // An observer may remove itself (or others) while being told.
    std::vector<std::uint64_t> ids;
    for (const auto& e : _observers) ids.push_back(e.id);
    for (auto id : ids) {
        auto it = std::find_if(_observers.begin(), _observers.end(), [id](const ObserverEntry& e) { return e.id == id; });
        if (it == _observers.end() || !it->isLive()) continue;
        // Called through a copy, because the observer may erase its own entry or add others, which
        // can move the list.
        Observer observer = it->observer;
        observer(change);
    }
}

const QLoggingCategory& logDisplayPanel() {
    static const QLoggingCategory category("com.orvelle.displaypanel.General");
    return category;
}

} // namespace Platform
