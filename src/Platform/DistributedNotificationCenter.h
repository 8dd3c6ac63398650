#pragma once

#include "Platform/NotificationCenter.h"
#include "Platform/Lifeline.h"

#include <QDBusConnection>
#include <memory>

class QDBusMessage;
class QObject;

namespace Platform {

class Scheduler;

// A centre whose posts also reach other processes, as signals on a D-Bus
// connection (the session bus).
//
// A post reaches this process's observers synchronously, during the post; its
// copy that comes back over the bus is recognised by our unique bus name and
// dropped. Posts of other processes are delivered on the main queue of the
// scheduler. Without a connected bus the centre delivers in-process only.
//
// Distributed notifications carry a name and a user-info dictionary;
// system-wide ones carry a plain name (a user info given to post is not
// delivered, here or elsewhere) and travel as a signal of their own.
class DistributedNotificationCenter final : public NotificationCenter {
public:
    enum class Kind { Distributed, SystemWide };

    // scheduler: where posts of other processes are delivered; null means
    // Scheduler::main() at the time one arrives, and then the centre must be
    // made on the main thread.
    DistributedNotificationCenter(Kind kind, const QDBusConnection& bus, Scheduler* scheduler = nullptr);
    ~DistributedNotificationCenter() override;

    // The distributed and the system-wide centre on one connection, as the
    // constructor makes each, with one round trip to the bus daemon for both.
    struct Pair {
        std::unique_ptr<DistributedNotificationCenter> distributed;
        std::unique_ptr<DistributedNotificationCenter> systemWide;
    };
    static Pair makePair(const QDBusConnection& bus, Scheduler* scheduler = nullptr);

    // The session bus; when none can be reached, logs the one warning that
    // says notifications stay within this process.
    static QDBusConnection connectSessionBus();

    void post(const QString& name, const QVariantMap& userInfo = {}) override;

    Kind kind() const { return _kind; }
    bool isOnBus() const { return _onBus; }

    // Wire names, for tools and tests that talk to the centre directly.
    static const QString& objectPath();
    static const QString& interfaceFor(Kind kind);
    static const QString& signalName();

private:
    enum class Confirm { Now, ByCaller };
    DistributedNotificationCenter(Kind kind, const QDBusConnection& bus, Scheduler* scheduler, Confirm confirm);
    // Waits until the daemon has taken every match rule sent on bus so far.
    static void confirmListening(QDBusConnection& bus);

    void receive(const QDBusMessage& message);
    void send(const QString& name, const QVariantMap& userInfo);
    Scheduler& scheduler() const;

    Kind _kind;
    QDBusConnection _bus;
    Scheduler* _scheduler;
    bool _onBus = false;
    std::unique_ptr<QObject> _receiver;  // takes the bus signals
    // Lives as long as the centre; deliveries queued on the scheduler check it.
    Platform::Lifeline _lifeline;
};

} // namespace Platform
