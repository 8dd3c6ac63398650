#pragma once

#include "Platform/Lifeline.h"
#include "Platform/Subscription.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantMap>
#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

class QThread;

namespace Platform {

struct Notification {
    QString name;
    QVariantMap userInfo;
    bool fromOtherProcess = false;
};

// Observers keyed by owner and name. Delivery within this process is
// synchronous, during the post. Subclasses carry posts to other processes.
//
// An observer ends with its owner: an owner that is a QObject (passed as a
// pointer to its own class) is never called once it is destroyed, removed or
// not; an observer registered with observe() ends when its Subscription goes.
// A centre keeps no locks: it is used only on the thread that made it, which
// for the services' centres is the main thread (checked: an assertion in
// debug builds, a logged fault otherwise).
class NotificationCenter {
public:
    using Handler = std::function<void(const Notification&)>;

    NotificationCenter();
    virtual ~NotificationCenter() = default;
    NotificationCenter(const NotificationCenter&) = delete;
    NotificationCenter& operator=(const NotificationCenter&) = delete;

    // An empty name observes every notification of this centre. Adding the
    // same owner and name again replaces the handler.
    template <class Owner>
    void addObserver(const Owner* owner, const QString& name, Handler handler) {
        if constexpr (std::is_base_of_v<QObject, Owner>)
            addOwnedObserver(owner, static_cast<const QObject*>(owner), name, std::move(handler));
        else
            addOwnedObserver(owner, nullptr, name, std::move(handler));
    }
    void addObserver(const void* owner, const QString& name, Handler handler) {
        addOwnedObserver(owner, nullptr, name, std::move(handler));
    }
    void removeObserver(const void* owner, const QString& name);
    void removeObserver(const void* owner);
    bool isObserving(const void* owner, const QString& name) const;

    // An observer without an owner key, removed when the subscription goes.
    Subscription observe(const QString& name, Handler handler);

    // Observers that can still be called.
    int observerCount() const;

    virtual void post(const QString& name, const QVariantMap& userInfo = {});
    // Delivers to this process's observers only, as another process's post
    // would arrive (fromOtherProcess set), and sends nothing on: news of a
    // change another writer made, which other processes see for themselves.
    void deliverFromElsewhere(const QString& name, const QVariantMap& userInfo = {});

protected:
    // Calls every observer of n.name; observers removed (or whose owner was
    // destroyed) during delivery are not called, observers added during
    // delivery wait for the next post.
    void deliver(const Notification& n);
    // Reports a use off the thread that made the centre.
    void requireOwnThread(const char* operation) const;

private:
    struct Observer {
        std::uint64_t id;
        const void* owner;         // null for a subscription
        QPointer<const QObject> guard;
        bool guarded;              // guard was set: its loss ends the observer
        QString name;
        Handler handler;

        bool isLive() const { return !guarded || guard; }
        bool isOwnedBy(const void* key) const { return owner && owner == key; }
    };
    void addOwnedObserver(const void* owner, const QObject* guard, const QString& name, Handler handler);
    void removeObserverWithId(std::uint64_t id);
    void dropEnded();

    std::vector<Observer> _observers;
    std::uint64_t _nextId = 1;
    const QThread* _thread;
    // Lives as long as the centre; subscriptions check it before removing.
    Lifeline _lifeline;
};

} // namespace Platform
