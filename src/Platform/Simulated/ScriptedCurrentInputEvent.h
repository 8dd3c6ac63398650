#pragma once

#include "Platform/CurrentInputEvent.h"

namespace Platform {

// The current input event of test services: Qt's, unless a test scripts the
// answer. Main thread only.
class ScriptedCurrentInputEvent final : public QtCurrentInputEvent {
public:
    // The scripted one of the installed services; stops the process when
    // another one is installed.
    static ScriptedCurrentInputEvent& shared();

    std::optional<InputEventSource> event() const override;

    // Answers event with this (none included) until clearScript().
    void script(std::optional<InputEventSource> event) { _scripted = event; }
    void clearScript() { _scripted.reset(); }

private:
    std::optional<std::optional<InputEventSource>> _scripted;
};

} // namespace Platform
