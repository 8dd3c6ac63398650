/*
 * Installs scripted output devices, microphones, input event and keyboard layout as the current
 * ones, handing over ownership of each.
 */
#include "Platform/Simulated/ScriptedBackEnds.h"

#include "Platform/Dictation/AudioInputDevices.h"
#include "Platform/Simulated/ScriptedAudioOutputDevices.h"
#include "Platform/Simulated/ScriptedCurrentInputEvent.h"
#include "Platform/Simulated/ScriptedKeyboardLayout.h"

#include <memory>

namespace Platform {

void installScriptedBackEnds(Services& services) {
    AudioOutputDevices::install(std::make_unique<ScriptedAudioOutputDevices>());
    // Of these back ends, only the microphones are built with the services passed in.
    Dictation::AudioInputDevices::install(std::make_unique<Dictation::ScriptedAudioInputDevices>(services));
    CurrentInputEvent::install(std::make_unique<ScriptedCurrentInputEvent>());
    // A US layout until a test scripts another.
    KeyboardLayout::install(std::make_unique<ScriptedKeyboardLayout>());
}

} // namespace Platform
