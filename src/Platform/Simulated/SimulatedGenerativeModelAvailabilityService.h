#pragma once

#include "Platform/AssistantServices.h"

#include <memory>
#include <mutex>
#include <optional>
#include <utility>
#include <vector>

namespace Platform {

// The generative-model availability of this machine: unavailable, and each
// watch's sequence ends at once, unless a test or scenario scripts it. A
// scripted service keeps its watches open: deliver() hands a change to each
// (from any thread) and finish() ends them; the service finishes them all
// when it goes with its services.
class SimulatedGenerativeModelAvailabilityService final : public GenerativeModelAvailabilityService {
public:
    // The simulated service of the installed services; stops the process
    // when another one is installed.
    static SimulatedGenerativeModelAvailabilityService& shared();
    ~SimulatedGenerativeModelAvailabilityService() override;

    std::shared_ptr<GenerativeModelAvailabilityWatch> availability(const QString& useCaseIdentifier,
                                                                   const QString& language) override;

    void script(std::optional<GenerativeModelAvailability> current);
    void deliver(std::optional<GenerativeModelAvailability> change);
    void finish();
    // The watches asked for, as (use case, language) pairs.
    std::vector<std::pair<QString, QString>> requests() const;

private:
    mutable std::mutex _mutex;
    bool _scripted = false;
    std::optional<GenerativeModelAvailability> _current = GenerativeModelAvailability::unavailable;
    std::vector<std::shared_ptr<GenerativeModelAvailabilityWatch>> _watches;
    std::vector<std::pair<QString, QString>> _requests;
};

} // namespace Platform
