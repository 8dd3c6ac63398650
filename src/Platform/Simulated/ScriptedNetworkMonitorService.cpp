/*
 * Hands out network monitors that stay silent until a test reports a path status through them. A
 * monitor enters the shared registry when it is constructed and leaves it when destroyed, so a
 * broadcast starts from the monitors that exist at that moment. The registry's mutex guards that
 * list, while a second mutex in each monitor guards its handler, start count and cancelled flag.
 */
#include "Platform/Simulated/ScriptedNetworkMonitorService.h"

#include <algorithm>

namespace Platform {

using ScriptedMonitor = ScriptedNetworkMonitorService::Monitor;

ScriptedMonitor::Monitor(QString label, std::shared_ptr<Registry> registry)
    : queueLabel(std::move(label)), _registry(std::move(registry)) {
    std::lock_guard lock(_registry->mutex);
    _registry->monitors.push_back(this);
}

ScriptedMonitor::~Monitor() {
    std::lock_guard lock(_registry->mutex);
    std::erase(_registry->monitors, this);
}

void ScriptedMonitor::start(Handler handler) {
    std::lock_guard lock(_mutex);
    ++_starts;
    // Only the first start can install a handler. A second start raises the count to 2 and leaves
    // the first handler in place, and a first start after cancel() is counted but installs
    // nothing.
    if (_starts == 1 && !_cancelled) _handler = std::move(handler);
}

void ScriptedMonitor::cancel() {
    // report() holds this mutex while the handler runs, so a cancel from another thread waits for
    // that call to end, and no report reaches the handler afterwards.
    std::lock_guard lock(_mutex);
    _cancelled = true;
    _handler = nullptr;
}

int ScriptedMonitor::startCount() const {
    std::lock_guard lock(_mutex);
    return _starts;
}

bool ScriptedMonitor::isCancelled() const {
    std::lock_guard lock(_mutex);
    return _cancelled;
}

bool ScriptedMonitor::report(NetworkPathStatus status) {
    std::lock_guard lock(_mutex);  // held while reporting, as the real queue is serial
    if (!_handler) return false;
    _handler(status);
    return true;
}

std::unique_ptr<NetworkPathMonitor> ScriptedNetworkMonitorService::makeMonitor(const QString& queueLabel) {
    return std::make_unique<Monitor>(queueLabel, _registry);
}

void ScriptedNetworkMonitorService::reportAll(NetworkPathStatus status) {
    for (Monitor* monitor : liveMonitors()) monitor->report(status);
}

int ScriptedNetworkMonitorService::liveMonitorCount() const {
    std::lock_guard lock(_registry->mutex);
    return int(_registry->monitors.size());
}

std::vector<ScriptedMonitor*> ScriptedNetworkMonitorService::liveMonitors() const {
    std::lock_guard lock(_registry->mutex);
    return _registry->monitors;
}

} // namespace Platform
