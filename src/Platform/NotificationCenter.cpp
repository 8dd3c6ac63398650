#include "Platform/NotificationCenter.h"

#include <algorithm>

namespace Platform {

void NotificationCenter::addObserver(const void* owner, const QString& name, Handler handler) {
    for (auto& o : _observers) {
        if (o.owner == owner && o.name == name) {
            o.handler = std::move(handler);
            return;
        }
    }
    _observers.push_back(Observer{_nextId++, owner, name, std::move(handler)});
}

void NotificationCenter::removeObserver(const void* owner, const QString& name) {
    std::erase_if(_observers, [&](const Observer& o) { return o.owner == owner && o.name == name; });
}

void NotificationCenter::removeObserver(const void* owner) {
    std::erase_if(_observers, [&](const Observer& o) { return o.owner == owner; });
}

bool NotificationCenter::isObserving(const void* owner, const QString& name) const {
    return std::any_of(_observers.begin(), _observers.end(),
                       [&](const Observer& o) { return o.owner == owner && o.name == name; });
}

void NotificationCenter::post(const QString& name, const QVariantMap& userInfo) {
    deliver(Notification{name, userInfo, false});
}

void NotificationCenter::deliver(const Notification& n) {
    std::vector<std::uint64_t> ids;
    for (const auto& o : _observers)
        if (o.name.isEmpty() || o.name == n.name) ids.push_back(o.id);
    for (auto id : ids) {
        auto it = std::find_if(_observers.begin(), _observers.end(), [id](const Observer& o) { return o.id == id; });
        if (it == _observers.end()) continue;
        Handler handler = it->handler;  // the observer may remove itself while running
        handler(n);
    }
}

} // namespace Platform
