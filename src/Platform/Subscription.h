#pragma once

#include <functional>
#include <utility>

namespace Platform {

// Ends an observation when it goes: a notification or display observer
// registered through a subscription is removed when the subscription is
// destroyed, reset or assigned over, so a member subscription ends with its
// owner. Ending it after its source has gone does nothing.
class [[nodiscard]] Subscription {
public:
    Subscription() = default;
    explicit Subscription(std::function<void()> cancel) : _cancel(std::move(cancel)) {}
    ~Subscription() { reset(); }

    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    Subscription(Subscription&& other) noexcept : _cancel(std::exchange(other._cancel, nullptr)) {}
    Subscription& operator=(Subscription&& other) noexcept {
        if (this != &other) {
            reset();
            _cancel = std::exchange(other._cancel, nullptr);
        }
        return *this;
    }

    // Ends the observation now.
    void reset() {
        if (auto cancel = std::exchange(_cancel, nullptr)) cancel();
    }
    bool isActive() const { return bool(_cancel); }

private:
    std::function<void()> _cancel;
};

} // namespace Platform
