/*
 * Answers each availability request with a watch that starts at the current value, and passes
 * later changes to the watches it kept. Only watches requested after script() are kept, so
 * script() has to come before availability() for deliver() and finish() to reach them. One mutex
 * guards all of the state and stays held while the watches are told.
 */
#include "Platform/Simulated/SimulatedGenerativeModelAvailabilityService.h"

#include "Platform/Simulated/SimulatedService.h"

namespace Platform {

SimulatedGenerativeModelAvailabilityService& SimulatedGenerativeModelAvailabilityService::shared() {
    return simulatedService<SimulatedGenerativeModelAvailabilityService>(GenerativeModelAvailabilityService::current());
}

// The watches are shared with their callers and can outlive the service, so they are ended here.
SimulatedGenerativeModelAvailabilityService::~SimulatedGenerativeModelAvailabilityService() { finish(); }

std::shared_ptr<GenerativeModelAvailabilityWatch> SimulatedGenerativeModelAvailabilityService::availability(
    const QString& useCaseIdentifier, const QString& language) {
    std::lock_guard lock(_mutex);
    _requests.emplace_back(useCaseIdentifier, language);
    auto watch = std::make_shared<GenerativeModelAvailabilityWatch>(_current);
    if (_scripted) _watches.push_back(watch);
    else watch->finish();  // nothing here ever changes it
    return watch;
}

void SimulatedGenerativeModelAvailabilityService::script(std::optional<GenerativeModelAvailability> current) {
    std::lock_guard lock(_mutex);
    // finish() does not reset this, so watches requested after it are kept open too. Open watches
    // do not hear of the value set here; that takes deliver().
    _scripted = true;
    _current = current;
}

void SimulatedGenerativeModelAvailabilityService::deliver(std::optional<GenerativeModelAvailability> change) {
    std::lock_guard lock(_mutex);
    _current = change;
    for (const auto& watch : _watches) watch->deliver(change);
}

void SimulatedGenerativeModelAvailabilityService::finish() {
    std::lock_guard lock(_mutex);
    for (const auto& watch : _watches) watch->finish();
    _watches.clear();
}

std::vector<std::pair<QString, QString>> SimulatedGenerativeModelAvailabilityService::requests() const {
    std::lock_guard lock(_mutex);
    return _requests;
}

} // namespace Platform
