/*
 * Keeps observers in one list in order of registration and calls the matching ones synchronously
 * during a post. Owned observers are found by owner and name, subscriptions by a number that is
 * not reused. Each delivery works from a list of those numbers, so handlers may add or remove
 * observers while it runs. Observers whose guarded owner is gone are skipped at once and erased at
 * the next add or post.
 */
#include "Platform/NotificationCenter.h"

#include "Platform/Log.h"

#include <QThread>
#include <algorithm>

namespace Platform {

NotificationCenter::NotificationCenter() : _thread(QThread::currentThread()) {}

// Where assertions are compiled out, this logs and returns, and the caller carries on.
void NotificationCenter::requireOwnThread(const char* operation) const {
    if (QThread::currentThread() == _thread) return;
    BVLOG_FAULT() << "Notification centre: " << operation << " called off the thread that made the centre";
    Q_ASSERT_X(false, operation, "a notification centre is used only on the thread that made it");
}

void NotificationCenter::dropEnded() {
    std::erase_if(_observers, [](const Observer& o) { return !o.isLive(); });
}

void NotificationCenter::addOwnedObserver(const void* owner, const QObject* guard, const QString& name,
                                          Handler handler) {
    requireOwnThread("addObserver");
    // An owner destroyed without removing its observers may have left them
    // under an address a new owner now has.
    dropEnded();
    for (auto& o : _observers) {
        if (o.isOwnedBy(owner) && o.name == name) {
            // Replaced in place, keeping its number and position, so a delivery under way that has
            // yet to reach this observer calls the new handler.
            o.handler = std::move(handler);
            o.guard = guard;
            o.guarded = guard != nullptr;
            return;
        }
    }
    _observers.push_back(Observer{_nextId++, owner, guard, guard != nullptr, name, std::move(handler)});
}

Subscription NotificationCenter::observe(const QString& name, Handler handler) {
    requireOwnThread("observe");
    const std::uint64_t id = _nextId++;
    _observers.push_back(Observer{id, nullptr, nullptr, false, name, std::move(handler)});
    // The token lets a subscription outlive the centre: ending it then does nothing. While the
    // centre lives, it must end on the centre's thread.
    return Subscription([this, alive = _lifeline.token(), id] {
        if (alive) removeObserverWithId(id);
    });
}

void NotificationCenter::removeObserverWithId(std::uint64_t id) {
    requireOwnThread("removeObserver");
    std::erase_if(_observers, [id](const Observer& o) { return o.id == id; });
}

void NotificationCenter::removeObserver(const void* owner, const QString& name) {
    requireOwnThread("removeObserver");
    // The name is compared literally: an empty one removes the owner's observer of every
    // notification, not all its observers.
    std::erase_if(_observers, [&](const Observer& o) { return o.isOwnedBy(owner) && o.name == name; });
}

void NotificationCenter::removeObserver(const void* owner) {
    requireOwnThread("removeObserver");
    std::erase_if(_observers, [&](const Observer& o) { return o.isOwnedBy(owner); });
}

// Asks about this exact registration. An owner registered under the empty name is not reported as
// observing "X", though it receives "X".
bool NotificationCenter::isObserving(const void* owner, const QString& name) const {
    return std::any_of(_observers.begin(), _observers.end(),
                       [&](const Observer& o) { return o.isOwnedBy(owner) && o.name == name && o.isLive(); });
}

int NotificationCenter::observerCount() const {
    return int(std::count_if(_observers.begin(), _observers.end(), [](const Observer& o) { return o.isLive(); }));
}

void NotificationCenter::post(const QString& name, const QVariantMap& userInfo) {
    deliver(Notification{name, userInfo, false});
}

void NotificationCenter::deliverFromElsewhere(const QString& name, const QVariantMap& userInfo) {
    deliver(Notification{name, userInfo, true});
}

void NotificationCenter::deliver(const Notification& n) {
    requireOwnThread("post");
    dropEnded();
    // Numbers rather than iterators, which a handler could invalidate by changing the list. With
    // 1, 2 and 3 matching, if 1 removes 2 and adds 4, then 2 is no longer found, 3 is called and 4
    // waits.
    std::vector<std::uint64_t> ids;
    for (const auto& o : _observers)
        if (o.name.isEmpty() || o.name == n.name) ids.push_back(o.id);
    for (auto id : ids) {
        auto it = std::find_if(_observers.begin(), _observers.end(), [id](const Observer& o) { return o.id == id; });
        if (it == _observers.end() || !it->isLive()) continue;
        Handler handler = it->handler;  // the observer may remove itself while running
        handler(n);
    }
}

} // namespace Platform
