#pragma once

#include <QString>
#include <functional>
#include <memory>

namespace Platform {

// Whether a network path is available: satisfied (online), unsatisfied
// (disconnected, local network or captive site only) or not known.
enum class NetworkPathStatus { satisfied, unsatisfied, unknown };

// Watches the network and reports each status to its handler, on a serial
// worker queue of its own (never the main thread for the real one). After
// cancel() returns, or once the monitor is gone, nothing more is reported.
class NetworkPathMonitor {
public:
    using Handler = std::function<void(NetworkPathStatus)>;
    virtual ~NetworkPathMonitor() = default;
    // Starts watching (again: only the first start counts). Main thread.
    virtual void start(Handler handler) = 0;
    virtual void cancel() = 0;
};

class NetworkMonitorService {
public:
    virtual ~NetworkMonitorService() = default;
    // A monitor reporting on a serial queue with this label.
    virtual std::unique_ptr<NetworkPathMonitor> makeMonitor(const QString& queueLabel) = 0;
};

// Qt's network information (reachability) when a backend loads, else one
// report from the interfaces (an up, running, non-loopback interface with
// an address is satisfied).
class SystemNetworkMonitorService final : public NetworkMonitorService {
public:
    std::unique_ptr<NetworkPathMonitor> makeMonitor(const QString& queueLabel) override;
};

} // namespace Platform
