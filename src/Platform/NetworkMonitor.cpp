/*
 * Reports network status from Qt's reachability backend, or from one look at the interfaces when
 * no backend loads. Both sources only queue jobs on a worker thread owned by the monitor, and the
 * handler is called there, under a lock. Cancelling cuts the source, clears the handler and then
 * joins the worker, in that order. A monitor runs once: after cancel() it cannot be started again.
 */
#include "Platform/NetworkMonitor.h"

#include "Platform/Log.h"

#include <QHostAddress>
#include <QNetworkInformation>
#include <QNetworkInterface>
#include <QPointer>
#include <QThread>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#include <pthread.h>

namespace Platform {

namespace {

// Local and Site mean the internet is out of reach, so they count as unsatisfied although some
// network is connected.
NetworkPathStatus networkStatusOf(QNetworkInformation::Reachability reachability) {
    switch (reachability) {
    case QNetworkInformation::Reachability::Online: return NetworkPathStatus::satisfied;
    case QNetworkInformation::Reachability::Disconnected:
    case QNetworkInformation::Reachability::Local:
    case QNetworkInformation::Reachability::Site: return NetworkPathStatus::unsatisfied;
    case QNetworkInformation::Reachability::Unknown: break;
    }
    return NetworkPathStatus::unknown;
}

// One usable address on one interface is enough. This shows that an address exists, not that the
// internet answers, so a purely local network is satisfied here but unsatisfied through the
// backend.
NetworkPathStatus networkStatusFromInterfaces() {
    for (const QNetworkInterface& interface : QNetworkInterface::allInterfaces()) {
        const auto flags = interface.flags();
        if (!flags.testFlag(QNetworkInterface::IsUp) || !flags.testFlag(QNetworkInterface::IsRunning) ||
            flags.testFlag(QNetworkInterface::IsLoopBack))
            continue;
        for (const QNetworkAddressEntry& entry : interface.addressEntries())
            if (!entry.ip().isNull() && !entry.ip().isLoopback()) return NetworkPathStatus::satisfied;
    }
    return NetworkPathStatus::unsatisfied;
}

// A serial queue on one thread of its own, named by its label.
class NetworkSerialQueue {
public:
    explicit NetworkSerialQueue(const QString& label)
        : _thread([this, name = label.toUtf8()] {
              // Linux allows 16 bytes for a thread name, terminator included, and refuses longer
              // ones. "net.path.monitor.queue" becomes "net.path.monito".
              pthread_setname_np(pthread_self(), name.left(15).constData());
              run();
          }) {}
    // Lets a running job finish and discards those still waiting. It must run on another thread
    // than the queue's own, which cannot join itself.
    ~NetworkSerialQueue() {
        {
            std::lock_guard lock(_mutex);
            _stopping = true;
        }
        _wake.notify_one();
        _thread.join();
    }
    void async(std::function<void()> job) {
        {
            std::lock_guard lock(_mutex);
            if (_stopping) return;
            _jobs.push_back(std::move(job));
        }
        _wake.notify_one();
    }

private:
    void run() {
        for (;;) {
            std::function<void()> job;
            {
                std::unique_lock lock(_mutex);
                // The condition also covers a job queued before this thread began to wait, and
                // spurious wake-ups.
                _wake.wait(lock, [this] { return _stopping || !_jobs.empty(); });
                // Tested before the jobs, so stopping does not first work through the backlog.
                if (_stopping) return;
                job = std::move(_jobs.front());
                _jobs.pop_front();
            }
            // Run with the mutex released, so async() can add jobs meanwhile and a job may queue
            // another.
            job();
        }
    }

    std::mutex _mutex;
    std::condition_variable _wake;
    std::deque<std::function<void()>> _jobs;
    bool _stopping = false;
    std::thread _thread;  // last: starts once the rest is ready
};

class SystemNetworkPathMonitor final : public NetworkPathMonitor {
public:
    explicit SystemNetworkPathMonitor(QString label) : _label(std::move(label)) {}
    ~SystemNetworkPathMonitor() override { cancel(); }

    void start(Handler handler) override {
        // An existing queue marks the monitor as started; a cancelled one stays finished.
        if (_queue || _cancelled) return;
        {
            std::lock_guard lock(_handlerMutex);
            _handler = std::move(handler);
        }
        // Made before the connection, because report() drops a status when there is no queue.
        _queue = std::make_unique<NetworkSerialQueue>(_label);
        QNetworkInformation* information = nullptr;
        if (QNetworkInformation::loadBackendByFeatures(QNetworkInformation::Feature::Reachability))
            information = QNetworkInformation::instance();
        if (information) {
            // The context object is Qt's, not this monitor, so the connection does not end with
            // the monitor; cancel() has to disconnect it.
            _connection = QObject::connect(information, &QNetworkInformation::reachabilityChanged, information,
                                           [this](QNetworkInformation::Reachability r) { report(networkStatusOf(r)); });
            // The signal tells of changes only, so the present state is queued once by hand. Equal
            // statuses are not merged: going from Local to Site reports unsatisfied twice.
            report(networkStatusOf(information->reachability()));
        } else {
            BVLOG_INFO() << "BrivelPrefs: no network information backend; reading the interfaces once";
            _queue->async([this] { deliver(networkStatusFromInterfaces()); });
        }
    }

    void cancel() override {
        // Comes first so that no further status is queued while the worker is being stopped.
        // Before start(), or on a second cancel(), there is nothing to disconnect and the call
        // does no harm.
        QObject::disconnect(_connection);
        {
            // Waits for a delivery in progress; a job that gets the lock afterwards finds no
            // handler.
            std::lock_guard lock(_handlerMutex);
            _cancelled = true;
            _handler = nullptr;
        }
        _queue.reset();  // joins: no report runs after this
    }

private:
    void report(NetworkPathStatus status) {
        if (_queue) _queue->async([this, status] { deliver(status); });
    }
    // The handler runs with _handlerMutex held, so it must not call cancel() or destroy the
    // monitor, both of which take the same lock.
    void deliver(NetworkPathStatus status) {
        std::lock_guard lock(_handlerMutex);
        if (_handler) _handler(status);
    }

    QString _label;
    std::mutex _handlerMutex;
    Handler _handler;
    bool _cancelled = false;
    QMetaObject::Connection _connection;
    std::unique_ptr<NetworkSerialQueue> _queue;
};

} // namespace

std::unique_ptr<NetworkPathMonitor> SystemNetworkMonitorService::makeMonitor(const QString& queueLabel) {
    return std::make_unique<SystemNetworkPathMonitor>(queueLabel);
}

} // namespace Platform
