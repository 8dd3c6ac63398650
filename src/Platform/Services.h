#pragma once

#include <QString>
#include <memory>

namespace Platform {

class Scheduler;
class VirtualScheduler;
class NotificationCenter;

// Where the pane's files live. Tests point every path into a temporary folder.
struct ServicePaths {
    QString home;            // the user's home (containers of sandboxed applications)
    QString preferenceHome;  // $BRIVEL_HOME: Preferences/ lives here
    QString managedRoot;     // forced values, read only
    QString systemRoot;      // machine-wide files (flag files, system switches)
};

// Everything pages reach outside themselves goes through the one installed
// Services object, which tests replace.
class Services {
public:
    ~Services();

    static Services& current();
    // Installs services as the current ones and returns the previous ones.
    static std::shared_ptr<Services> install(std::shared_ptr<Services> services);

    // Real services for this machine, with the paths of the environment.
    static std::shared_ptr<Services> makeReal();
    // Services for tests: a virtual-time scheduler, in-process centres and
    // every path under root.
    static std::shared_ptr<Services> makeForTest(const QString& root);

    const ServicePaths& paths() const { return _paths; }
    Scheduler& scheduler() { return *_scheduler; }
    // The virtual scheduler, when these are test services; otherwise null.
    VirtualScheduler* virtualScheduler();

    NotificationCenter& localCenter() { return *_localCenter; }
    NotificationCenter& distributedCenter() { return *_distributedCenter; }
    NotificationCenter& systemCenter() { return *_systemCenter; }

private:
    Services() = default;
    ServicePaths _paths;
    std::unique_ptr<Scheduler> _scheduler;
    std::unique_ptr<NotificationCenter> _localCenter;
    std::unique_ptr<NotificationCenter> _distributedCenter;
    std::unique_ptr<NotificationCenter> _systemCenter;
};

} // namespace Platform
