/*
 * Hands out network path monitors from a service made on first use, or inert ones when the network
 * module or its service cannot be had.
 */
#include "Platform/LazyNetworkMonitorService.h"

namespace Platform {

namespace {
class UnavailableNetworkPathMonitor final : public NetworkPathMonitor {
public:
    // The handler is dropped, so no path is ever reported to it.
    void start(Handler) override {}
    void cancel() override {}
};
} // namespace

std::unique_ptr<NetworkPathMonitor> LazyNetworkMonitorService::makeMonitor(const QString& queueLabel) {
    NetworkMonitorService* service = _service.get([]() -> std::unique_ptr<NetworkMonitorService> {
        const auto* module = PlatformModules::network();
        return module ? module->makeNetworkMonitorService() : nullptr;
    });
    if (service) return service->makeMonitor(queueLabel);
    return std::make_unique<UnavailableNetworkPathMonitor>();
}

} // namespace Platform
