#pragma once

#include <cstdint>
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

// The input event the application is handling now. Qt's spontaneous press,
// release, key and touch events count from the moment they reach the
// application until the event loop's next turn; anything else (an
// accessibility action, a timer, a notification) runs with none. Events
// from the window system carry no synthesiser stamp here. Tests script the
// answer instead. Main thread only.
class CurrentInputEvent {
public:
    // The one of the installed services; the first call anywhere starts
    // watching Qt's input events for the rest of the process.
    static CurrentInputEvent& current();

    // The event being handled now, or none.
    std::optional<InputEventSource> event() const;

    // Answers event with this (none included) until clearScript().
    void script(std::optional<InputEventSource> event) { _scripted = event; }
    void clearScript() { _scripted.reset(); }

    static std::int64_t thisProcessId();

private:
    std::optional<std::optional<InputEventSource>> _scripted;
};

} // namespace Platform
