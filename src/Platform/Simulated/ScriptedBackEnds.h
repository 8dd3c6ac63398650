#pragma once

namespace Platform {

class Services;

// Installs, under the installed services (services), the scripted back ends
// of the services that would otherwise reach this machine's devices: the
// audio output devices (ScriptedAudioOutputDevices), the microphones
// (Dictation::ScriptedAudioInputDevices) and the current input event
// (ScriptedCurrentInputEvent). Test services and benchmarks call it once,
// right after installing their services; nothing else does.
void installScriptedBackEnds(Services& services);

} // namespace Platform
