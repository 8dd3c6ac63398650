// Builds the real and the test sets of services, replaces and destroys them:
// the one source that sees every service's definition. It has no header, so
// the services themselves may include Services.h.
#include "Platform/Services.h"

#include "Platform/ApplicationLauncher.h"
#include "Platform/Authorizer.h"
#include "Platform/DBusVisualsAgent.h"
#include "Platform/DeviceServices.h"
#include "Platform/Dictation/DictationServices.h"
#include "Platform/ColorPanel.h"
#include "Platform/DistributedNotificationCenter.h"
#include "Platform/FeatureFlagService.h"
#include "Platform/FilePanels.h"
#include "Platform/DictationSession.h"
#include "Platform/LazyNetworkMonitorService.h"
#include "Platform/LazySoundOutput.h"
#include "Platform/LazySpeechService.h"
#include "Platform/NotificationCenter.h"
#include "Platform/PdfRenderer.h"
#include "Platform/PreferenceFolderWatcher.h"
#include "Platform/PreferenceStore.h"
#include "Platform/PrivilegedWriter.h"
#include "Platform/QtDisplayService.h"
#include "Platform/Scheduler.h"
#include "Platform/Simulated/RecordingSoundOutput.h"
#include "Platform/Simulated/RecordingVisualsAgent.h"
#include "Platform/Simulated/ScriptedDisplayService.h"
#include "Platform/Simulated/ScriptedSpeechService.h"
#include "Platform/Simulated/ScriptedFilePanels.h"
#include "Platform/Simulated/ScriptedDictationService.h"
#include "Platform/Simulated/ScriptedNetworkMonitorService.h"
#include "Platform/Simulated/SimulatedAuthorizer.h"
#include "Platform/Simulated/SimulatedBluetoothDeviceLookup.h"
#include "Platform/Simulated/SimulatedBiometricDeviceService.h"
#include "Platform/Simulated/SimulatedDeviceServices.h"
#include "Platform/Simulated/SimulatedScreenReaderService.h"
#include "Platform/Simulated/SimulatedPrivilegedWriter.h"

#include <QDir>
#include <QStandardPaths>
#include <QtGlobal>
#include <atomic>

namespace Platform {

namespace {
// A variable that is unset and one set to empty text both give the fallback, since
// qEnvironmentVariable returns an empty string for each.
QString envOr(const char* name, const QString& fallback) {
    const QString value = qEnvironmentVariable(name);
    return value.isEmpty() ? fallback : value;
}

// An empty path is not absolute, so the value of an unset variable can be passed straight in and
// yields the fallback, as does a relative one such as data/share.
QString absoluteOr(const QString& path, const QString& fallback) {
    return QDir::isAbsolutePath(path) ? path : fallback;
}
} // namespace

// Serials start at 1 and go up by one with each object: the first Services gets 1, the next 2,
// whichever factory makes it. 0 is never handed out at the start, so ServicesBinding and
// PerServices can begin at 0 and mean that nothing is followed yet. The counter is atomic, so
// objects made on different threads still get different serials.
Services::Services() {
    static std::atomic<std::uint64_t> next{1};
    _serial = next++;
}

// Defaulted here because the owning pointers need the complete type of each service to delete it,
// and this source includes those definitions. Members are destroyed in the reverse of their
// declaration order in the class, not of the order in which the factories below fill them.
Services::~Services() = default;

// The order of the steps matters, as later services are built from earlier ones. The paths and the
// scheduler come first, then the bus centres, which take the scheduler, then the preference store,
// which takes the paths, both centres and the scheduler, and then the folder watcher, which takes
// the store. The sound output likewise precedes the speech service. Moving a step up would
// dereference or pass on a pointer that is still null.
std::shared_ptr<Services> Services::makeReal() {
    std::shared_ptr<Services> s(new Services);
    const QString home = QDir::homePath();
    const QString config = envOr("XDG_CONFIG_HOME", home + QStringLiteral("/.config"));
    const QString brivelHome = qEnvironmentVariable("BRIVEL_HOME");
    s->_paths.home = home;
    // BRIVEL_HOME, when set, replaces both folders and is used without a suffix: with /tmp/b,
    // preferenceHome and containerHome are both /tmp/b. Without it they are ~/.config/brivel (or
    // brivel under XDG_CONFIG_HOME) and the home folder. The home path itself does not change
    // either way.
    s->_paths.preferenceHome = brivelHome.isEmpty() ? config + QStringLiteral("/brivel") : brivelHome;
    s->_paths.containerHome = brivelHome.isEmpty() ? home : brivelHome;
    s->_paths.managedRoot = envOr("BRIVEL_MANAGED", QStringLiteral("/etc/brivel/Managed"));
    s->_paths.systemRoot = QString::fromUtf8(BRIVEL_SYSTEM_ROOT);
    s->_paths.dataHome = absoluteOr(qEnvironmentVariable("XDG_DATA_HOME"), home + QStringLiteral("/.local/share"));
    // The order of the entries is kept. An empty entry is not absolute and drops out with the
    // relative ones, so /opt/share:share: leaves just /opt/share.
    for (const QString& dir : envOr("XDG_DATA_DIRS", QStringLiteral("/usr/local/share:/usr/share")).split(u':'))
        if (QDir::isAbsolutePath(dir)) s->_paths.dataDirs << dir;  // relative entries are ignored
    s->_scheduler = std::make_unique<QtScheduler>();
    s->_localCenter = std::make_unique<NotificationCenter>();
    s->makeBusCenters();
    s->_authorizer = std::make_unique<PolkitAuthorizer>();
    s->_privilegedWriter = std::make_unique<PkexecPrivilegedWriter>(PkexecPrivilegedWriter::defaultWriterPath());
    s->_applicationLauncher = std::make_unique<DesktopEntryLauncher>();
    s->_bluetoothDevices = std::make_unique<SimulatedBluetoothDeviceLookup>();
    s->_biometricDevices = std::make_unique<SimulatedBiometricDeviceService>();
    s->_screenReader = std::make_unique<SimulatedScreenReaderService>();
    s->makePreferences(PreferenceStore::thisHostId());
    s->_preferenceWatcher = std::make_unique<PreferenceFolderWatcher>(*s->_preferences, *s->_scheduler);
    s->_displays = std::make_unique<QtDisplayService>();
    s->_visualsAgent = std::make_unique<DBusVisualsAgent>();
    s->_soundOutput = std::make_unique<LazySoundOutput>(*s->_scheduler);
    s->_speech = std::make_unique<LazySpeechService>(*s->_scheduler, *s->_soundOutput);
    s->_filePanels = std::make_unique<QtFilePanels>();
    s->_dictationService = std::make_unique<UnavailableDictationService>();
    s->_networkMonitors = std::make_unique<LazyNetworkMonitorService>();
    s->_pdfRenderer = std::make_unique<LazyPdfRenderer>();
    // No hearing-aid, Bluetooth or headphone back end on this machine: the
    // simulated ones stand in until one replaces them here.
    s->_devices = std::make_unique<SimulatedDeviceServices>();
    return s;
}

// Every path lies under root, and no environment variable is read for them. The build order
// follows the same dependencies as makeReal, but the scheduler is virtual, the host id is fixed to
// testhost and no folder watcher is made. With TestCenters::SessionBus the two shared centres go
// over the session bus; otherwise they are plain in-process centres, separate objects from each
// other and from the local one.
std::shared_ptr<Services> Services::makeForTest(const QString& root, TestCenters centers) {
    std::shared_ptr<Services> s(new Services);
    s->_paths.home = root + QStringLiteral("/home");
    s->_paths.preferenceHome = root + QStringLiteral("/home/.config/brivel");
    s->_paths.containerHome = s->_paths.home;
    s->_paths.managedRoot = root + QStringLiteral("/managed");
    s->_paths.systemRoot = root + QStringLiteral("/system");
    s->_paths.dataHome = root + QStringLiteral("/home/.local/share");
    s->_paths.dataDirs = {root + QStringLiteral("/system/usr/local/share"), root + QStringLiteral("/system/usr/share")};
    // containerHome is the same folder as home, so it needs no entry. The data folders are not
    // created here; a test that wants files in them has to make those folders first.
    for (const QString& dir : {s->_paths.home, s->_paths.preferenceHome, s->_paths.managedRoot, s->_paths.systemRoot})
        QDir().mkpath(dir);
    s->_scheduler = std::make_unique<VirtualScheduler>();
    s->_localCenter = std::make_unique<NotificationCenter>();
    if (centers == TestCenters::SessionBus) {
        s->makeBusCenters();
    } else {
        s->_distributedCenter = std::make_unique<NotificationCenter>();
        s->_systemCenter = std::make_unique<NotificationCenter>();
    }
    s->_authorizer = std::make_unique<SimulatedAuthorizer>();
    s->_privilegedWriter = std::make_unique<SimulatedPrivilegedWriter>(s->_paths.systemRoot, *s->_scheduler);
    s->_applicationLauncher = std::make_unique<SimulatedApplicationLauncher>();
    s->_bluetoothDevices = std::make_unique<SimulatedBluetoothDeviceLookup>();
    s->_biometricDevices = std::make_unique<SimulatedBiometricDeviceService>();
    s->_screenReader = std::make_unique<SimulatedScreenReaderService>();
    s->makePreferences(QStringLiteral("testhost"));
    s->_displays = std::make_unique<ScriptedDisplayService>();
    s->_visualsAgent = std::make_unique<RecordingVisualsAgent>();
    s->_soundOutput = std::make_unique<RecordingSoundOutput>(*s->_scheduler);
    s->_speech = std::make_unique<ScriptedSpeechService>(*s->_scheduler);
    s->_filePanels = std::make_unique<ScriptedFilePanels>(*s->_scheduler);
    s->_dictationService = std::make_unique<ScriptedDictationService>();
    s->_networkMonitors = std::make_unique<ScriptedNetworkMonitorService>();
    // The factory passed in returns null, so no real PDF back end is made for tests; one that
    // needs a renderer sets its own through setPdfRenderer.
    s->_pdfRenderer = std::make_unique<LazyPdfRenderer>([] { return std::unique_ptr<PdfRenderer>(); });
    s->_devices = std::make_unique<SimulatedDeviceServices>();
    return s;
}

// Like the setters below, this takes ownership and destroys the service that was there during the
// assignment. A reference or pointer to the old one dangles afterwards, so replace a service
// before others get hold of it.
void Services::setAuthorizer(std::unique_ptr<Authorizer> authorizer) { _authorizer = std::move(authorizer); }

void Services::setPrivilegedWriter(std::unique_ptr<PrivilegedWriter> writer) { _privilegedWriter = std::move(writer); }

void Services::setDisplays(std::unique_ptr<DisplayService> displays) { _displays = std::move(displays); }

void Services::setSpeech(std::unique_ptr<SpeechService> speech) { _speech = std::move(speech); }

void Services::setVisualsAgent(std::unique_ptr<VisualsAgentConnector> agent) { _visualsAgent = std::move(agent); }

void Services::setFilePanels(std::unique_ptr<FilePanels> panels) { _filePanels = std::move(panels); }
void Services::setPdfRenderer(std::unique_ptr<PdfRenderer> renderer) { _pdfRenderer = std::move(renderer); }
// The ten accessors below that forward to _devices dereference it without a check, so devices must
// not be null. What they returned earlier came from the previous set and has to be fetched again
// after this call.
void Services::setDevices(std::unique_ptr<DeviceServices> devices) { _devices = std::move(devices); }
void Services::setBluetoothDevices(std::unique_ptr<BluetoothDeviceLookup> lookup) {
    _bluetoothDevices = std::move(lookup);
}
HearingAidServer& Services::hearingAidServer() { return _devices->hearingAidServer(); }
HearingAidSettings& Services::hearingAidSettings() { return _devices->hearingAidSettings(); }
BluetoothManager& Services::bluetooth() { return _devices->bluetooth(); }
BluetoothPairingAgent& Services::bluetoothPairingAgent() { return _devices->bluetoothPairingAgent(); }
BluetoothDiscovery& Services::bluetoothDiscovery() { return _devices->bluetoothDiscovery(); }
AccessoryManager& Services::accessories() { return _devices->accessories(); }
PersonalAudioSettings& Services::personalAudio() { return _devices->personalAudio(); }
BackgroundSoundServer& Services::backgroundSoundServer() { return _devices->backgroundSoundServer(); }
BackgroundSoundSettings& Services::backgroundSoundSettings() { return _devices->backgroundSoundSettings(); }
TunePipSettingManager& Services::earbudSettings() { return _devices->earbudSettings(); }
void Services::setDictationService(std::unique_ptr<DictationService> service) { _dictationService = std::move(service); }

// Made on first use and kept from then on, so services that never dictate do not pay for it. It is
// built from this whole object, which must be filled by then. A later setDictationService changes
// _dictationService but does not rebuild this one. No lock guards the test, so first calls must
// not come from two threads at once.
Dictation::DictationServices& Services::dictation() {
    if (!_dictation) _dictation = std::make_unique<Dictation::DictationServices>(*this);
    return *_dictation;
}

// Needs _scheduler to be set already, as both centres are given its raw pointer. The pair shares
// one session bus connection, and each centre is then owned here separately.
void Services::makeBusCenters() {
    const QDBusConnection bus = DistributedNotificationCenter::connectSessionBus();
    auto centers = DistributedNotificationCenter::makePair(bus, _scheduler.get());
    _distributedCenter = std::move(centers.distributed);
    _systemCenter = std::move(centers.systemWide);
}

// Needs the paths, the scheduler and both centres in place. The store and the feature flags are
// made together because the flags are built on this very store; replacing the store alone would
// leave them tied to the old one.
void Services::makePreferences(const QString& hostId) {
    // Locations is filled by position and its values are all strings here, so swapping two of them
    // would still compile and send reads or writes to the wrong folder.
    _preferences = std::make_unique<PreferenceStore>(
        PreferenceStore::Locations{_paths.preferenceHome, _paths.managedRoot, _paths.containerHome, hostId, _paths.systemRoot},
        _distributedCenter.get(),
        _systemCenter.get());
    // One clock for the store: the quiet rule for a file still being written
    // runs on the scheduler's time (virtual in tests) like everything else.
    _preferences->setScheduler(_scheduler.get());
    _featureFlags = std::make_unique<FeatureFlagService>(*_preferences);
}

// Made on first request and then the same panel each time, for as long as these services live.
ColorPanel& Services::colorPanel() {
    if (!_colorPanel) _colorPanel = std::make_unique<ColorPanel>();
    return *_colorPanel;
}

// Gives null when the scheduler is not a virtual one, as with makeReal, so callers must check
// before they advance the clock.
VirtualScheduler* Services::virtualScheduler() { return dynamic_cast<VirtualScheduler*>(_scheduler.get()); }

} // namespace Platform
