/*
 * Gives the scripted answer when one is set and Qt's otherwise.
 */
#include "Platform/Simulated/ScriptedCurrentInputEvent.h"

#include "Platform/Simulated/SimulatedService.h"

namespace Platform {

ScriptedCurrentInputEvent& ScriptedCurrentInputEvent::shared() {
    return simulatedService<ScriptedCurrentInputEvent>(CurrentInputEvent::current());
}

std::optional<InputEventSource> ScriptedCurrentInputEvent::event() const {
    // The outer optional tells whether a script is set; a scripted none is returned as none.
    if (_scripted) return *_scripted;
    return QtCurrentInputEvent::event();
}

} // namespace Platform
