#pragma once

#include "Platform/NetworkMonitor.h"

#include <mutex>
#include <vector>

namespace Platform {

// Network monitors for tests: each records its queue label, whether it was
// started and cancelled, and reports what the test tells it, on the
// test's thread (or any other), until cancelled. Nothing is reported
// unless a test reports.
class ScriptedNetworkMonitorService final : public NetworkMonitorService {
    struct Registry;

public:
    class Monitor final : public NetworkPathMonitor {
    public:
        Monitor(QString label, std::shared_ptr<Registry> registry);
        ~Monitor() override;
        void start(Handler handler) override;
        void cancel() override;
        const QString queueLabel;
        int startCount() const;
        bool isCancelled() const;
        // Reports to the handler; false when not started or cancelled.
        bool report(NetworkPathStatus status);

    private:
        std::shared_ptr<Registry> _registry;
        mutable std::mutex _mutex;
        Handler _handler;
        int _starts = 0;
        bool _cancelled = false;
    };

    std::unique_ptr<NetworkPathMonitor> makeMonitor(const QString& queueLabel) override;
    // Reports to every live monitor.
    void reportAll(NetworkPathStatus status);
    int liveMonitorCount() const;
    std::vector<Monitor*> liveMonitors() const;

private:
    struct Registry {
        std::mutex mutex;
        std::vector<Monitor*> monitors;
    };
    std::shared_ptr<Registry> _registry = std::make_shared<Registry>();
};

} // namespace Platform
