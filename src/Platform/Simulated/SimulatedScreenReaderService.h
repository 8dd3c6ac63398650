#pragma once

#include "Platform/ScreenReaderService.h"

#include <vector>

namespace Platform {

// Keeps a running state, records every request, and can refuse to start.
class SimulatedScreenReaderService final : public ScreenReaderService {
public:
    struct Request {
        bool enabled = false;
        std::optional<int> options;
        int flags = 0;
        bool operator==(const Request&) const = default;
    };

    bool isRunning() const override { return _running; }
    bool setEnabled(bool enabled, std::optional<int> options, int flags) override;

    void setRunning(bool running) { _running = running; }
    // While set, a request to start leaves it stopped.
    void setRefusesToStart(bool refuses) { _refusesToStart = refuses; }
    const std::vector<Request>& requests() const { return _requests; }
    void clearRequests() { _requests.clear(); }

private:
    bool _running = false;
    bool _refusesToStart = false;
    std::vector<Request> _requests;
};

} // namespace Platform
