#pragma once

#include <cstdint>
#include <memory>
#include <optional>

namespace Platform {

// Where an input event came from, in the two fields assistive technology
// looks at: the stamp a synthesiser puts on the events it makes (0: none)
// and the process that made the event (0: the window system).
struct InputEventSource {
    std::int64_t userData = 0;
    std::int64_t processId = 0;
    bool operator==(const InputEventSource&) const = default;
};

// The stamp our assistive technology puts on the events it synthesises
// (clicks of alternate pointer actions, for one).
inline constexpr std::int64_t kAssistiveTechnologySyntheticEventUserData = 0x42564158;

// The input event the application is handling now. Main thread only.
class CurrentInputEvent {
public:
    virtual ~CurrentInputEvent() = default;

    // The one of the installed services (QtCurrentInputEvent unless another
    // was installed: tests install a scripted one); the first call anywhere
    // starts watching Qt's input events for the rest of the process.
    static CurrentInputEvent& current();
    // Replaces the one of the installed services (before anything uses it).
    static void install(std::unique_ptr<CurrentInputEvent> event);

    // The event being handled now, or none.
    virtual std::optional<InputEventSource> event() const = 0;

    static std::int64_t thisProcessId();
};

// Qt's spontaneous press, release, key and touch events count from the
// moment they reach the application until the event loop's next turn;
// anything else (an accessibility action, a timer, a notification) runs
// with none. Events from the window system carry no synthesiser stamp here.
class QtCurrentInputEvent : public CurrentInputEvent {
public:
    // Starts watching Qt's input events, for the rest of the process, when
    // an application exists (else when first asked).
    QtCurrentInputEvent();
    std::optional<InputEventSource> event() const override;
};

} // namespace Platform
