#pragma once

#include "Platform/MotionTracker.h"

#include <mutex>

namespace Platform {

// A motion tracker without a camera stack: every expression is supported
// until a test says otherwise. Any thread.
class SimulatedMotionTracker final : public BVMotionTracker {
public:
    // The simulated tracker of the installed services; stops the process
    // when another one is installed.
    static SimulatedMotionTracker& shared();

    QList<unsigned> supportedExpressions() const override;
    // Only these codes (codes outside 1–9 are dropped).
    void setSupportedExpressions(const QList<unsigned>& expressions);

private:
    mutable std::mutex _mutex;
    QList<unsigned> _supported{1, 2, 3, 4, 5, 6, 7, 8, 9};
};

} // namespace Platform
