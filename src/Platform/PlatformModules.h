#pragma once

#include <QString>
#include <functional>
#include <memory>
#include <mutex>

namespace Platform {

class AudioOutputDevices;
class CameraList;
class CaptureDevice;
class NetworkMonitorService;
class PdfRenderer;
class Scheduler;
class Services;
class SoundOutput;
class SpeechService;
namespace Dictation {
class AudioInputDevices;
}

// The services that need large libraries live in modules of their own, so
// the pane starts without those libraries and loads each module the first
// time a service needs it: the multimedia module (Qt Multimedia: sound
// output, audio devices, cameras), the speech module (espeak-ng), the
// network module (Qt Network) and the PDF module (Qt PDF). A module is
// loaded only from the folder fixed at build time (folder()), and stays
// loaded. A module that cannot be loaded is logged once; its services then
// answer as unavailable.
//
// Every module exports brivel_module_entry(int abi), which answers its table
// below, or null when the module was built for another table layout
// (kPlatformModuleAbi). The module's code uses the pane's own platform code,
// which the executables that load modules export (brivel_loads_modules in
// cmake/BrivelTargets.cmake).
inline constexpr int kPlatformModuleAbi = 1;
inline constexpr char kPlatformModuleEntry[] = "brivel_module_entry";

// Defines the entry of a module answering its table (in the module's own source).
#define BRIVEL_PLATFORM_MODULE(table)                                                          \
    extern "C" __attribute__((visibility("default"))) const void* brivel_module_entry(int abi) { \
        return abi == ::Platform::kPlatformModuleAbi ? &(table) : nullptr;                      \
    }

struct MultimediaModule {
    std::unique_ptr<SoundOutput> (*makeSoundOutput)(Scheduler& scheduler);
    std::unique_ptr<AudioOutputDevices> (*makeAudioOutputDevices)(Services& services);
    std::unique_ptr<Dictation::AudioInputDevices> (*makeAudioInputDevices)(Services& services);
    // The machine's cameras; it follows them from its first use on the main thread.
    std::unique_ptr<CameraList> (*makeCameraList)();
    // The machine's camera with that identifier, or none.
    std::shared_ptr<CaptureDevice> (*cameraDevice)(const QString& uniqueId);
    bool (*machineHasCameras)();
};

struct SpeechModule {
    std::unique_ptr<SpeechService> (*makeSpeechService)(Scheduler& scheduler, SoundOutput& output);
};

struct NetworkModule {
    std::unique_ptr<NetworkMonitorService> (*makeNetworkMonitorService)();
};

struct PdfModule {
    std::unique_ptr<PdfRenderer> (*makePdfRenderer)();
};

class PlatformModules {
public:
    static inline const QString multimediaFile = QStringLiteral("brivel-multimedia.so");
    static inline const QString speechFile = QStringLiteral("brivel-speech.so");
    static inline const QString networkFile = QStringLiteral("brivel-network.so");
    static inline const QString pdfFile = QStringLiteral("brivel-pdf.so");

    // Each loads its module on the first call (any thread); null when the
    // module cannot be loaded, which is logged once.
    static const MultimediaModule* multimedia();
    static const SpeechModule* speech();
    static const NetworkModule* network();
    static const PdfModule* pdf();

    // Where modules are loaded from: the folder fixed at build time
    // (BRIVEL_MODULE_DIR), relative to the running executable's own folder.
    static QString folder();
    // Test executables live elsewhere in the build tree: their code points
    // the loader at the build's module folder, or at one without modules.
    static void setFolderForTesting(const QString& folder);

private:
    static const void* load(const QString& fileName, const char* what);
};

// A service the first caller makes (any thread), for services whose
// module loads on first use; a null result is kept too (the module is
// unavailable).
template <class T>
class MadeOnFirstUse {
public:
    T* get(const std::function<std::unique_ptr<T>()>& make) {
        std::call_once(_once, [&] { _value = make(); });
        return _value.get();
    }
    // Null until made.
    T* made() const { return _value.get(); }

private:
    std::once_flag _once;
    std::unique_ptr<T> _value;
};

// The machine's devices through the multimedia module, or, without it, a
// service with no devices.
std::unique_ptr<AudioOutputDevices> makeSystemAudioOutputDevices(Services& services);
std::unique_ptr<Dictation::AudioInputDevices> makeSystemAudioInputDevices(Services& services);

} // namespace Platform
