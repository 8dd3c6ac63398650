// The network module: network watching over Qt Network, loaded on first use
// (Platform/PlatformModules.h).
#include "Platform/NetworkMonitor.h"
#include "Platform/PlatformModules.h"

namespace {

const Platform::NetworkModule kNetworkModule{
    []() -> std::unique_ptr<Platform::NetworkMonitorService> {
        return std::make_unique<Platform::SystemNetworkMonitorService>();
    },
};

} // namespace

BRIVEL_PLATFORM_MODULE(kNetworkModule)
