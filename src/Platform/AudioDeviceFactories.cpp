// Makes the audio device services: the output devices of each installed
// services (the machine's, unless another back end was installed: tests
// install scripted ones), and the machine's output and input devices
// through the multimedia module, or none without it. No header: the device
// services include PlatformModules.h, which declares these.
#include "Platform/AudioOutputDevices.h"
#include "Platform/Dictation/AudioInputDevices.h"
#include "Platform/PlatformModules.h"
#include "Platform/Services.h"
#include "Platform/ServicesBound.h"

#include <memory>

namespace Platform {

namespace {
// Answers as if the machine had no output device.
class UnavailableAudioOutputDevices final : public AudioOutputDevices {
public:
    AudioStatus getProperty(AudioObjectID object, const AudioPropertyAddress& address, std::uint32_t,
                            std::uint32_t& value) override {
        if (object != kAudioSystemObject) return kAudioBadObjectError;
        if (address.selector != kAudioSelectorDefaultOutputDevice) return kAudioUnknownPropertyError;
        value = kAudioUnknownObject;
        return kAudioNoError;
    }
    AudioStatus isPropertySettable(AudioObjectID, const AudioPropertyAddress&, bool&) override {
        return kAudioBadObjectError;
    }
    AudioStatus setProperty(AudioObjectID, const AudioPropertyAddress&, std::uint32_t) override {
        return kAudioBadObjectError;
    }
};

class UnavailableAudioInputDevices final : public Dictation::AudioInputDevices {
public:
    void rescan() override {}
    std::vector<Dictation::AudioInputSource> inputSources() const override { return {}; }
    QString defaultInputIdentifier() const override { return {}; }
    bool isLidClosed() const override { return false; }
};

} // namespace

AudioOutputDevices& AudioOutputDevices::current() {
    return installedService<AudioOutputDevices>(makeSystemAudioOutputDevices);
}

void AudioOutputDevices::install(std::unique_ptr<AudioOutputDevices> devices) { installService(std::move(devices)); }

Dictation::AudioInputDevices& Dictation::AudioInputDevices::current() {
    return installedService<AudioInputDevices>(makeSystemAudioInputDevices);
}

void Dictation::AudioInputDevices::install(std::unique_ptr<AudioInputDevices> devices) {
    installService(std::move(devices));
}

std::unique_ptr<AudioOutputDevices> makeSystemAudioOutputDevices(Services& services) {
    if (const auto* module = PlatformModules::multimedia()) return module->makeAudioOutputDevices(services);
    return std::make_unique<UnavailableAudioOutputDevices>();
}

std::unique_ptr<Dictation::AudioInputDevices> makeSystemAudioInputDevices(Services& services) {
    if (const auto* module = PlatformModules::multimedia()) return module->makeAudioInputDevices(services);
    return std::make_unique<UnavailableAudioInputDevices>();
}

} // namespace Platform
