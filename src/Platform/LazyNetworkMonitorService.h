#pragma once

#include "Platform/NetworkMonitor.h"
#include "Platform/PlatformModules.h"

namespace Platform {

// The services' network watching: monitors of a service made when the
// first monitor is (the network module's). Without one (the module cannot
// be loaded) a monitor reports nothing: the status stays unknown.
class LazyNetworkMonitorService final : public NetworkMonitorService {
public:
    std::unique_ptr<NetworkPathMonitor> makeMonitor(const QString& queueLabel) override;

private:
    MadeOnFirstUse<NetworkMonitorService> _service;
};

} // namespace Platform
