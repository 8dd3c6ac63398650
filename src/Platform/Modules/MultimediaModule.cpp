// The multimedia module: sound output, audio devices and cameras over Qt
// Multimedia, loaded on first use (Platform/PlatformModules.h).
#include "Platform/CameraCapture.h"
#include "Platform/Dictation/QtAudioInputDevices.h"
#include "Platform/PlatformModules.h"
#include "Platform/QtAudioOutputDevices.h"
#include "Platform/QtCameraDevices.h"
#include "Platform/QtSoundOutput.h"

namespace {

// The entries are matched to MultimediaModule's members by position, so their order must follow
// that struct. The lambdas spell out the interface as return type because make_unique yields a
// pointer to the concrete Qt class, which must convert to the base. The camera entries are
// existing functions, so their addresses go in directly.
const Platform::MultimediaModule kMultimediaModule{
    [](Platform::Scheduler& scheduler) -> std::unique_ptr<Platform::SoundOutput> {
        return std::make_unique<Platform::QtSoundOutput>(scheduler);
    },
    [](Platform::Services& services) -> std::unique_ptr<Platform::AudioOutputDevices> {
        return std::make_unique<Platform::QtAudioOutputDevices>(services);
    },
    [](Platform::Services& services) -> std::unique_ptr<Platform::Dictation::AudioInputDevices> {
        return std::make_unique<Platform::Dictation::QtAudioInputDevices>(services);
    },
    &Platform::QtCameraDevices::makeList,
    &Platform::QtCameraDevices::device,
    &Platform::QtCameraDevices::machineHasCameras,
};

} // namespace

BRIVEL_PLATFORM_MODULE(kMultimediaModule)
