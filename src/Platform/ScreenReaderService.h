#pragma once

#include <optional>

namespace Platform {

// The screen reader process. No screen reader runs here: every run uses the
// simulated service, which is not running unless a test or a simulation
// scenario says so, and which a test can make refuse to start.
class ScreenReaderService {
public:
    virtual ~ScreenReaderService() = default;

    virtual bool isRunning() const = 0;
    // Asks the screen reader to start (enabled) or stop, with the caller's
    // options (none from a plain set-enabled call) and flags. Answers whether
    // it runs afterwards.
    virtual bool setEnabled(bool enabled, std::optional<int> options, int flags) = 0;
};

} // namespace Platform
