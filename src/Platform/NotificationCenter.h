#pragma once

#include <QString>
#include <QVariantMap>
#include <cstdint>
#include <functional>
#include <vector>

namespace Platform {

struct Notification {
    QString name;
    QVariantMap userInfo;
    bool fromOtherProcess = false;
};

// Observers keyed by owner and name. Delivery within this process is
// synchronous, during the post. Subclasses carry posts to other processes.
class NotificationCenter {
public:
    using Handler = std::function<void(const Notification&)>;

    NotificationCenter() = default;
    virtual ~NotificationCenter() = default;
    NotificationCenter(const NotificationCenter&) = delete;
    NotificationCenter& operator=(const NotificationCenter&) = delete;

    // An empty name observes every notification of this centre. Adding the
    // same owner and name again replaces the handler.
    void addObserver(const void* owner, const QString& name, Handler handler);
    void removeObserver(const void* owner, const QString& name);
    void removeObserver(const void* owner);
    bool isObserving(const void* owner, const QString& name) const;
    int observerCount() const { return int(_observers.size()); }

    virtual void post(const QString& name, const QVariantMap& userInfo = {});

protected:
    // Calls every observer of n.name; observers removed during delivery are
    // not called, observers added during delivery wait for the next post.
    void deliver(const Notification& n);

private:
    struct Observer {
        std::uint64_t id;
        const void* owner;
        QString name;
        Handler handler;
    };
    std::vector<Observer> _observers;
    std::uint64_t _nextId = 1;
};

} // namespace Platform
