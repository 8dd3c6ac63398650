/*
 * Answers microphone queries from a list set by hand, and leaves the machine's real inputs to
 * makeSystemAudioInputDevices(). Changes to the sources or the lid are stored first and posted
 * after, so a listener that reads back during the notification sees the new state.
 */
#include "Platform/Dictation/AudioInputDevices.h"

#include "Platform/NotificationCenter.h"
#include "Platform/PlatformModules.h"
#include "Platform/Services.h"

#include <algorithm>

namespace Platform::Dictation {

std::unique_ptr<AudioInputDevices> AudioInputDevices::makeQt(Services& services) {
    return makeSystemAudioInputDevices(services);
}

// A set default wins even when no source has that identifier, for example after removeDevice();
// without sources or a default the answer is empty.
QString ScriptedAudioInputDevices::defaultInputIdentifier() const {
    if (!_default.isEmpty()) return _default;
    return _sources.empty() ? QString() : _sources.front().device.identifier;
}

void ScriptedAudioInputDevices::setSources(std::vector<AudioInputSource> sources) {
    _sources = std::move(sources);
    postChange(hardwareChangedNotification);
}

void ScriptedAudioInputDevices::addSource(AudioInputSource source) {
    _sources.push_back(std::move(source));
    postChange(hardwareChangedNotification);
}

void ScriptedAudioInputDevices::removeDevice(const QString& identifier) {
    std::erase_if(_sources, [&](const AudioInputSource& s) { return s.device.identifier == identifier; });
    postChange(hardwareChangedNotification);
}

void ScriptedAudioInputDevices::setDefaultInput(const QString& identifier) { _default = identifier; }

void ScriptedAudioInputDevices::setLidClosed(bool closed) {
    _lidClosed = closed;
    postChange(lidStateChangedNotification);
}

void ScriptedAudioInputDevices::postChange(const QString& notification) { _services.localCenter().post(notification); }

} // namespace Platform::Dictation
