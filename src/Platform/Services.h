#pragma once

#include "Platform/DeviceServices.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>

namespace Platform {

class Scheduler;
class VirtualScheduler;
class NotificationCenter;
class Authorizer;
class PrivilegedWriter;
class ApplicationLauncher;
class PreferenceStore;
class PreferenceFolderWatcher;
class FeatureFlagService;
class DisplayService;
class VisualsAgentConnector;
class ColorPanel;
class BluetoothDeviceLookup;
class SoundOutput;
class BiometricDeviceService;
class ScreenReaderService;
class SpeechService;
class FilePanels;
class DictationService;
class NetworkMonitorService;
class PdfRenderer;
namespace Dictation {
class DictationServices;
}

// Where the pane's files live. Tests point every path into a temporary folder.
// Every file the pane writes lies below preferenceHome, containerHome or
// systemRoot (the last through the privileged writer only).
struct ServicePaths {
    QString home;            // the user's home (read only: folders to start file panels in)
    QString preferenceHome;  // $BRIVEL_HOME: Preferences/ lives here
    // Library/Containers/ of sandboxed applications lives here: $BRIVEL_HOME
    // when it is set, so a run on a folder of its own writes nothing else;
    // the user's home otherwise.
    QString containerHome;
    QString managedRoot;     // forced values, read only
    QString systemRoot;      // machine-wide files (flag files, system switches)
    QString dataHome;        // $XDG_DATA_HOME: the user's applications/ below it
    QStringList dataDirs;    // $XDG_DATA_DIRS in order: the system's applications/ below each
};

// Everything pages reach outside themselves goes through the one installed
// Services object, which tests replace.
class Services {
public:
    ~Services();

    // The installed services. None installed stops the process with a
    // message saying so; background work reaching them is a fault (logged,
    // and it stops a debug build): a job is handed what it needs on the main
    // thread. Any thread may ask (a service's answer hopping to the main queue).
    static Services& current();
    // The installed services, or null while none are.
    static Services* installedOrNull();
    // Installs services as the current ones and returns the previous ones.
    // Main thread, before anything reaches them (the program at start, each
    // test's fixture).
    static std::shared_ptr<Services> install(std::shared_ptr<Services> services);

    // Real services for this machine, with the paths of the environment.
    static std::shared_ptr<Services> makeReal();
    // Services for tests: a virtual-time scheduler, in-process centres and
    // every path under root. Tests that cross processes ask for distributed
    // and system-wide centres on the session bus instead.
    enum class TestCenters { InProcess, SessionBus };
    static std::shared_ptr<Services> makeForTest(const QString& root, TestCenters centers = TestCenters::InProcess);

    // Unique to this object within the process, so process-wide objects can
    // tell that other services were installed (addresses may be reused).
    std::uint64_t serial() const { return _serial; }

    const ServicePaths& paths() const { return _paths; }
    Scheduler& scheduler() { return *_scheduler; }
    // The virtual scheduler, when these are test services; otherwise null.
    VirtualScheduler* virtualScheduler();

    NotificationCenter& localCenter() { return *_localCenter; }
    NotificationCenter& distributedCenter() { return *_distributedCenter; }
    NotificationCenter& systemCenter() { return *_systemCenter; }

    // Administrator rights and the privileged writer (polkit and pkexec for
    // real; tests install fakes).
    Authorizer& authorizer() { return *_authorizer; }
    PrivilegedWriter& privilegedWriter() { return *_privilegedWriter; }
    void setAuthorizer(std::unique_ptr<Authorizer> authorizer);
    void setPrivilegedWriter(std::unique_ptr<PrivilegedWriter> writer);

    // Applications by identifier (desktop entries; simulated in tests).
    ApplicationLauncher& applicationLauncher() { return *_applicationLauncher; }

    // The preference store on this object's paths, posting on distributedCenter()
    // (systemCenter() for system-wide settings domains).
    PreferenceStore& preferences() { return *_preferences; }
    // Feature flags, system feature switches and device capabilities (FeatureFlags.plist).
    FeatureFlagService& featureFlags() { return *_featureFlags; }
    // The process's one colour panel, made on first use.
    ColorPanel& colorPanel();

    // The displays (Qt's screens; scripted in tests) and the accessibility
    // visuals agent (on the session bus; recorded in tests).
    DisplayService& displays() { return *_displays; }
    void setDisplays(std::unique_ptr<DisplayService> displays);
    VisualsAgentConnector& visualsAgent() { return *_visualsAgent; }
    void setVisualsAgent(std::unique_ptr<VisualsAgentConnector> agent);
    // Classic Bluetooth devices by address (simulated: no Bluetooth stack here).
    BluetoothDeviceLookup& bluetoothDevices() { return *_bluetoothDevices; }
    void setBluetoothDevices(std::unique_ptr<BluetoothDeviceLookup> lookup);
    // Sounds on the default output device (silent without one; recorded in
    // tests). Speech, sound and network watching load their libraries on
    // first use (PlatformModules.h).
    SoundOutput& soundOutput() { return *_soundOutput; }
    // The biometric devices (simulated: no biometric stack here; none until
    // a test or a scenario adds a sensor).
    BiometricDeviceService& biometricDevices() { return *_biometricDevices; }
    // The screen reader process (simulated: no screen reader runs here).
    ScreenReaderService& screenReader() { return *_screenReader; }
    // Voices and synthesisers (espeak-ng, loaded on first use; scripted in tests).
    SpeechService& speech() { return *_speech; }
    void setSpeech(std::unique_ptr<SpeechService> speech);
    // Open and save panels (file dialogs; scripted in tests).
    FilePanels& filePanels() { return *_filePanels; }
    void setFilePanels(std::unique_ptr<FilePanels> panels);
    // Dictation and voice control (simulated: no recogniser here), made on first use.
    Dictation::DictationServices& dictation();
    // The dictation recogniser of the phonetic recorder (none here: dictation
    // answers off; scripted in tests) and network watching (Qt's network
    // information; scripted in tests).
    DictationService& dictationService() { return *_dictationService; }
    void setDictationService(std::unique_ptr<DictationService> service);
    NetworkMonitorService& networkMonitors() { return *_networkMonitors; }
    // PDF pages drawn as pictures (Qt PDF, loaded on first use; none in
    // tests until a test sets a renderer).
    PdfRenderer& pdfRenderer() { return *_pdfRenderer; }
    void setPdfRenderer(std::unique_ptr<PdfRenderer> renderer);

    // The hearing and audio device services, as one set (DeviceServices.h;
    // simulated: no hearing aid, Bluetooth stack or headphones are reached
    // from here). A back end replaces the whole set; pages see only these.
    DeviceServices& devices() { return *_devices; }
    void setDevices(std::unique_ptr<DeviceServices> devices);
    HearingAidServer& hearingAidServer();
    HearingAidSettings& hearingAidSettings();
    BluetoothManager& bluetooth();
    BluetoothPairingAgent& bluetoothPairingAgent();
    BluetoothDiscovery& bluetoothDiscovery();
    AccessoryManager& accessories();
    PersonalAudioSettings& personalAudio();
    BackgroundSoundServer& backgroundSoundServer();
    BackgroundSoundSettings& backgroundSoundSettings();
    TunePipSettingManager& earbudSettings();

private:
    Services();
    // Distributed and system-wide centres on the session bus (in-process
    // when there is none), delivering other processes' posts on _scheduler.
    void makeBusCenters();
    void makePreferences(const QString& hostId);
    std::uint64_t _serial;
    ServicePaths _paths;
    std::unique_ptr<Scheduler> _scheduler;
    std::unique_ptr<NotificationCenter> _localCenter;
    std::unique_ptr<NotificationCenter> _distributedCenter;
    std::unique_ptr<NotificationCenter> _systemCenter;
    std::unique_ptr<Authorizer> _authorizer;
    std::unique_ptr<PrivilegedWriter> _privilegedWriter;
    std::unique_ptr<ApplicationLauncher> _applicationLauncher;
    std::unique_ptr<PreferenceStore> _preferences;
    std::unique_ptr<FeatureFlagService> _featureFlags;
    // Real services only: tells the store of other writers' changes.
    std::unique_ptr<PreferenceFolderWatcher> _preferenceWatcher;  // uses _preferences and _scheduler
    std::unique_ptr<DisplayService> _displays;
    std::unique_ptr<VisualsAgentConnector> _visualsAgent;
    std::unique_ptr<ColorPanel> _colorPanel;
    std::unique_ptr<BluetoothDeviceLookup> _bluetoothDevices;
    std::unique_ptr<SoundOutput> _soundOutput;  // uses _scheduler: declared after it
    std::unique_ptr<BiometricDeviceService> _biometricDevices;
    std::unique_ptr<ScreenReaderService> _screenReader;
    std::unique_ptr<SpeechService> _speech;     // uses _soundOutput: declared after it
    std::unique_ptr<FilePanels> _filePanels;     // the scripted ones use _scheduler
    std::unique_ptr<DictationService> _dictationService;
    std::unique_ptr<NetworkMonitorService> _networkMonitors;
    std::unique_ptr<PdfRenderer> _pdfRenderer;
    // Use the store and the centres: declared after them.
    std::unique_ptr<DeviceServices> _devices;
    std::unique_ptr<Dictation::DictationServices> _dictation;  // uses the others: declared last
};

} // namespace Platform
