/*
 * Keeps the audio page's model in step with preferences, Bluetooth, headphone routes and
 * transparency settings, and stores what the user switches. Notifications and service callbacks
 * lead to a fresh read of the affected values, which are then assigned inside
 * updateProgrammatically. Work posted to the main scheduler carries a token of _lifeline and does
 * nothing once the destructor has ended it. The constructor subscribes first and creates the model
 * afterwards, so code reachable in between must cope without a model. System sounds take a longer
 * path: obtain a right, write in a background job, read the stored value back, then unlock the
 * switch.
 */
#include "Pages/Audio/BVPAudioViewController.h"

#include "Framework/BVPAuthorizationRefusalAlert.h"
#include "Framework/BVPHelpAnchors.h"
#include "Pages/Audio/BVPAudioViewVistra.h"
#include "Platform/ApplicationActivation.h"
#include "Platform/Authorizer.h"
#include "Platform/BackgroundJob.h"
#include "Platform/FeatureFlagService.h"
#include "Platform/HearingNotifications.h"
#include "Platform/Log.h"
#include "Platform/NotificationCenter.h"
#include "Platform/PreferenceStore.h"
#include "Platform/PrivilegedWriter.h"
#include "Platform/Scheduler.h"
#include "Platform/Services.h"
#include "Platform/AccessoryManager.h"
#include "Platform/Bluetooth.h"
#include "Platform/BackgroundSoundService.h"
#include "Platform/PersonalAudio.h"
#include "Platform/TunePipSettings.h"
#include "Framework/BVPUtilities.h"
#include "Platform/Support/BVAudio.h"
#include "Platform/Support/BVPreferences.h"

#include <cmath>

using Platform::PersonalAudioSettings;

namespace {
constexpr char kAudioAccommodationsLogArea[] = "audioAccommodations";
constexpr char kAudioSupportLogArea[] = "support";
constexpr char kAudioTunePipLogArea[] = "tunePipSettings";
constexpr std::uint64_t kAudioTransparencyListeningMode = Platform::AccessoryManager::kTransparencyListeningMode;

Platform::Services& audioServices() { return Platform::Services::current(); }

// A stored number read as a boolean; none for anything else.
std::optional<bool> audioStoredBoolean(const QVariant& value) {
    // Only real booleans and numbers count. A stored 2 reads as true and 0 as false, while a text
    // such as "1" gives no answer, just as an unset value does, and the caller picks the default.
    switch (value.typeId()) {
    case QMetaType::Bool: return value.toBool();
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong: return value.toLongLong() != 0;
    // NaN and the infinities read as false here, not as "no answer".
    case QMetaType::Double: return std::isfinite(value.toDouble()) && value.toDouble() != 0;
    default: return std::nullopt;
    }
}

// The transparency values the page follows: value name, and whether it is a
// switch (else a number).
struct AudioTransparencyWatch {
    // Callbacks capture this pointer and use it much later, so it must point to a string that
    // lives as long as the program.
    const char* valueName;
    bool isSwitch;
};
// This table drives both the registration for updates and the lookup in transparencyValueNow. A
// further entry marked as a switch also needs its own branch there, because every switch other
// than the customized one is read as beamforming.
constexpr AudioTransparencyWatch kAudioTransparencyWatches[] = {
    {PersonalAudioSettings::kTransparencyCustomized, true},
    {PersonalAudioSettings::kTransparencyAmplification, false},
    {PersonalAudioSettings::kTransparencyBalance, false},
    {PersonalAudioSettings::kTransparencyTone, false},
    {PersonalAudioSettings::kTransparencyNoiseSupressor, false},
    {PersonalAudioSettings::kTransparencyBeamforming, true},
    {PersonalAudioSettings::kTransparencyOwnVoice, false},
};
} // namespace

#define BVP_AUDIO_QTA_LOG() BVLOG_AREA_INFO(kAudioAccommodationsLogArea)

// The order matters: the services are connected while _audioModel is still null, and their
// refreshes are posted, not run on the spot. Only then is the model created, given its delegate
// and filled.
BVPAudioViewController::BVPAudioViewController(QObject* parent) : BVPOptionsViewController(parent) {
    tunePipSettingManager()->start(mainQueueBlock([this] { _updateTunePipSettings(); }));
    setNotificationOfInterest(QString::fromLatin1(BVDomainSoundSettingsDidChangeNotification));
    Platform::Services::current().bluetooth();
    observeLocal(Platform::kBluetoothDeviceConnectedNotification, &BVPAudioViewController::bluetoothDeviceConnected);
    observeLocal(Platform::kBluetoothDeviceDisconnectedNotification, &BVPAudioViewController::_bluetoothDeviceDisconnected);
    startBackgroundSounds();
    accessoryManager()->requestCurrentAudioRoutes();
    registerQTANotifications();
    refreshQTAChanges(QString());
    // The callback passes a bool, which mainQueueBlock's result does not take, so the guarded
    // block is wrapped. The outer lambda only logs and touches no member; everything that needs
    // the controller happens inside update.
    accessoryManager()->registerBluetoothStateUpdate(
        this, [update = mainQueueBlock([this] { _updateTunePipSettings(); })](bool available) {
            BVLOG_AREA_INFO(kAudioTunePipLogArea) << "Bluetooth state updated, available: " << int(available);
            update();
        });
    registerForAccessoryHearingSettingsUpdate();
    _audioModel = std::make_unique<BVPAudioViewModel>();
    _audioModel->setDelegate(this);
    readPreferences(nullptr);
    // Listens as a loaded view does. The page shown is built around the
    // model where it shows; the controller's own page view waits until asked.
    loadView();
    // The model already held values when the view loaded; this second read picks up anything that
    // changed while loading.
    readPreferences(nullptr);
    // No device has just connected. The call runs the device-dependent refresh once for devices
    // that are already there, and null is fine because the handler does not use its argument.
    _bluetoothDeviceConnected(nullptr);
    updateHearingAssistStatus();
}

Platform::AccessoryManager* BVPAudioViewController::accessoryManager() { return &Platform::Services::current().accessories(); }
Platform::PersonalAudioSettings* BVPAudioViewController::personalAudioSettings() {
    return &Platform::Services::current().personalAudio();
}
Platform::TunePipSettingManager* BVPAudioViewController::tunePipSettingManager() {
    return &Platform::Services::current().earbudSettings();
}
Platform::BackgroundSoundSettings* BVPAudioViewController::backgroundSoundSettings() {
    return &Platform::Services::current().backgroundSoundSettings();
}
Platform::BackgroundSoundServer* BVPAudioViewController::backgroundSoundServer() {
    return &Platform::Services::current().backgroundSoundServer();
}

// Ending the lifeline comes before the members are destroyed, so a block still waiting in the main
// queue finds its token dead and leaves the object alone.
BVPAudioViewController::~BVPAudioViewController() { _lifeline.end(); }

// Wraps a block so that a service can call it at any time: each call posts a copy to the main
// scheduler. The token is tested when the posted copy runs, not when it is posted, so a controller
// destroyed in between is not touched. This relies on the controller being destroyed on the main
// thread, as otherwise it could go away between the test and the block.
std::function<void()> BVPAudioViewController::mainQueueBlock(std::function<void()> block) const {
    return [alive = _lifeline.token(), block = std::move(block)] {
        Platform::Scheduler::main().post([alive, block] {
            if (alive) block();
        });
    };
}

QString BVPAudioViewController::helpAnchorForCurrentState() const { return QString::fromLatin1(BVPHelpAnchorAudio); }

// Subscribes a member function to a notification of the local center and keeps the returned handle
// in _observers. The handler is called straight from the notification, without a post of its own.
void BVPAudioViewController::observeLocal(const char* name,
                                          void (BVPAudioViewController::*handler)(const Platform::Notification&)) {
    _observers.push_back(audioServices().localCenter().observe(
        QString::fromLatin1(name), [this, handler](const Platform::Notification& n) { (this->*handler)(n); }));
}

// Copies the stored state into the model. It also serves as the way back after a refused or failed
// system-sounds change, since it overwrites the switch with what is really stored.
void BVPAudioViewController::readPreferences(QObject* sender) {
    BVPOptionsViewController::readPreferences(sender);
    // Without a model there is nothing to fill, but the base class has already done its part.
    if (!_audioModel) return;
    const bool flash = BVFlashScreenIsEnabled();
    const bool mono = BVPlayStereoAsMonoIsEnabled();
    const bool systemSounds = _systemSoundsStateFromPrefs();
    // Any mode other than off shows as on, whereas switching on always stores the follows-head
    // mode.
    const bool spatial = BVSettingsSpatialAudioHeadTrackingMode() != kBVSpatialAudioHeadTrackingOff;
    _updateBackgroundSoundModel();
    const bool backgroundSoundsOn = backgroundSoundSettings()->enabled();
    const double backgroundVolume = backgroundSoundSettings()->relativeVolume();
    const bool stopWithLock = backgroundSoundSettings()->stopOnLock();
    BVPAudioViewModel& m = *_audioModel;
    m.updateProgrammatically([&] {
        m.flashScreenToggle = flash;
        m.playStereoAsMono = mono;
        m.playSystemSounds = systemSounds;
        m.spatialAudioFollowsHeadMovements = spatial;
        m.backgroundSounds = backgroundSoundsOn;
        m.backgroundSoundVolume = float(backgroundVolume);
        m.backgroundSoundsStopWithLockScreen = stopWithLock;
        // In debugging mode the hidden flags are left as they are. Outside it, each row is hidden
        // exactly when its offers function says no.
        if (!BVShowAllPrefPaneUIForDebugging()) {
            m.playSystemSoundsHidden = !offersPlaySystemSounds();
            m.spatialAudioFollowsHeadMovementsHidden = !offersSpatialAudioFollowsHead();
            m.playStereoAsMonoHidden = !offersPlayStereoAsMono();
        }
    });
    _updateBackgroundSoundsTimer();
    _updateTinnitusFilters();
}

// The new state is taken from the model, which must already hold it when this runs; the sender is
// ignored. The switch handlers below work the same way.
void BVPAudioViewController::flashScreenWhenAlertOccurs(QObject*) {
    writeQuietly([this] { return BVFlashScreenIsEnabledSetting().set(_audioModel->flashScreenToggle); });
}

void BVPAudioViewController::playStereoAudioAsMono(QObject*) {
    writeQuietly([this] { return BVPlayStereoAsMonoIsEnabledSetting().set(_audioModel->playStereoAsMono); });
}

void BVPAudioViewController::pressSpatialAudioFollowsHeadCheckbox(QObject*) {
    enableSpatialAudioFollowsHead(_audioModel->spatialAudioFollowsHeadMovements);
}

void BVPAudioViewController::enableSpatialAudioFollowsHead(bool enabled) {
    BVSettingsSetSpatialAudioHeadTrackingMode(enabled ? kBVSpatialAudioHeadTrackingFollowsHead
                                                      : kBVSpatialAudioHeadTrackingOff);
}

void BVPAudioViewController::pressOpenSoundPreferences(QObject*) { switchToPanel(QStringLiteral("Sound")); }

void BVPAudioViewController::bluetoothDeviceConnected(const Platform::Notification& notification) {
    _bluetoothDeviceConnected(&notification);
}

void BVPAudioViewController::_bluetoothDeviceConnected(const Platform::Notification*) {
    _updateSpatialAudioUI();
    _updateTunePipSettings();
}

void BVPAudioViewController::_updateSpatialAudioUI() {
    const bool hidden = !_shouldShowSpatialAudioUI();
    _audioModel->updateProgrammatically([&] { _audioModel->spatialAudioFollowsHeadMovementsHidden = hidden; });
}

// The offers functions decide whether a row exists for this computer, and the debugging switch
// makes all three answer yes. readPreferences turns their answers into the hidden flags.
bool BVPAudioViewController::offersPlayStereoAsMono() {
    return BVPlayStereoAsMonoIsSupported() || BVShowAllPrefPaneUIForDebugging();
}

bool BVPAudioViewController::offersPlaySystemSounds() {
    return _shouldShowSystemAudioUI() || BVShowAllPrefPaneUIForDebugging();
}

bool BVPAudioViewController::offersSpatialAudioFollowsHead() {
    return _shouldShowSpatialAudioUI() || BVShowAllPrefPaneUIForDebugging();
}

bool BVPAudioViewController::_shouldShowSpatialAudioUI() {
    // One paired device that allows spatial audio is enough, and whether it is connected is not
    // asked. With no paired devices the answer is false and the row is hidden.
    for (const auto& device : Platform::Services::current().bluetooth().pairedDevices())
        if (device.spatialAudioAllowed) return true;
    return false;
}

// System sounds.

bool BVPAudioViewController::_systemSoundsStateFromPrefs() const {
    // The scope is part of the key: this value is read for any user on the current host, unlike
    // the one that decides whether the row is shown, which is read without naming a scope.
    const QVariant value = audioServices().preferences().value(
        QString::fromLatin1(BVPreferencesDomain), QString::fromLatin1(BVPAudioViewModel::kSystemSoundEnabledGlobalKey),
        Platform::PreferenceScope::AnyUserCurrentHost);
    // A value that was never stored means off and is normal, so it is not logged. A stored value
    // of the wrong type also means off, but is reported below.
    if (!value.isValid()) return false;
    const std::optional<bool> on = audioStoredBoolean(value);
    if (!on)
        BVLOG_ERROR() << "BrivelPrefs: " << BVPAudioViewModel::kSystemSoundEnabledGlobalKey
                      << " is not a number; reading it as off";
    return on.value_or(false);
}

bool BVPAudioViewController::_shouldShowSystemAudioUI() {
    const QVariant value = audioServices().preferences().value(QString::fromLatin1(BVPreferencesDomain),
                                                               QString::fromLatin1(kShouldShowSystemSoundCheckboxKey));
    // An unset or non-numeric value keeps the row hidden.
    return audioStoredBoolean(value).value_or(false);
}

QStringList BVPAudioViewController::_allSystemSoundKeys() {
    QStringList keys;
    // The length is passed along because a string_view need not end in a null character.
    for (std::string_view key : Platform::kSystemSoundKeys) keys << QString::fromLatin1(key.data(), qsizetype(key.size()));
    return keys;
}

void BVPAudioViewController::pressSystemSoundsCheckbox(QObject*) { enableSystemSounds(_audioModel->playSystemSounds); }

// Starts a change of the system sounds and locks the switch until it is settled. If the right is
// already held, the write starts at once; if it cannot be asked for, the refusal is shown;
// otherwise it is requested in the background and the answer selects one of those two ways. Both
// end in _finishedSystemSoundsUpdate, which any new way out must call too, or the switch stays
// locked.
void BVPAudioViewController::enableSystemSounds(bool enabled) {
    // A request made while another is pending is dropped, not queued. The read at the end of the
    // pending one brings the switch back to the stored state.
    if (_isAuthorizing) return;
    _audioModel->updateProgrammatically([&] { _audioModel->playSystemSoundsAllowed = false; });
    _isAuthorizing = true;
    if (!_adminAuth) _adminAuth = &audioServices().authorizer();
    if (_adminAuth->isAuthenticated()) {
        _privilegedEnableSystemSounds(enabled);
        return;
    }
    if (!_adminAuth->canAuthorize()) {
        _systemSoundsNotAuthorized(enabled, Platform::Authorizer::Result::NoService);
        return;
    }
    // The background job gets its own copy of the pointer, so it does not reach into the
    // controller from another thread. Only the completion block uses the controller.
    Platform::Authorizer* authorizer = _adminAuth;
    Platform::runBackgroundJob(
        this, [authorizer] { return authorizer->requestRight(QString::fromLatin1(kSystemSoundsRight)); },
        [this, enabled](Platform::Authorizer::Result result) {
            if (result == Platform::Authorizer::Result::Granted) {
                _privilegedEnableSystemSounds(enabled);
                return;
            }
            using Result = Platform::Authorizer::Result;
            // Every result not named here is logged as a denied right. The text is for the log
            // only; the alert receives the result itself.
            const char* error = result == Result::Cancelled   ? "cancelled by the user"
                                : result == Result::NoService ? "no authorization service"
                                : result == Result::NoAgent   ? "no authentication agent"
                                                              : "right denied";
            BVLOG_AREA_INFO(kAudioSupportLogArea) << "Error authorizing: " << error;
            _systemSoundsNotAuthorized(enabled, result);
        });
}

void BVPAudioViewController::_systemSoundsNotAuthorized(bool enabled, Platform::Authorizer::Result result) {
    // Unlocks and re-reads first, so the switch already shows the stored state again when the
    // alert opens.
    _finishedSystemSoundsUpdate();
    const BVPAuthorizationRefusalAlert alert{BVPLOCSTR("audio.playSystemSounds"), enabled, result};
    // When no box is returned, the remembered alert stays unchanged.
    if (QMessageBox* box = alert.beginSheetModalForWindow(deepestWindow())) _systemSoundsRefusalAlert = box;
}

// Writes in a background job and judges the outcome by the stored preference, not by the writer's
// answer, which is only logged. It must be reached with the right already granted.
void BVPAudioViewController::_privilegedEnableSystemSounds(bool enabled) {
    Platform::PrivilegedWriter* writer = &audioServices().privilegedWriter();
    Platform::runBackgroundJob(
        this, [writer, enabled] { return writer->setSystemSoundsEnabled(enabled); },
        [this, enabled](bool written) {
            if (!written) BVLOG_ERROR() << "BrivelPrefs: the system sounds could not be written";
            // If the store already holds the wanted state, the switch is released at once.
            // Otherwise it stays locked for the settle wait: after asking for on while the store
            // still reads off, the wait runs out and the switch then shows whatever is stored by
            // that time.
            if (_systemSoundsStateFromPrefs() == enabled) {
                _finishedSystemSoundsUpdate();
                return;
            }
            const Platform::Lifeline::Token alive = _lifeline.token();
            Platform::Scheduler::main().postAfter(kSystemSoundsSettleWaitMs, [this, alive] {
                if (alive) _finishedSystemSoundsUpdate();
            });
        });
}

// The common end of every system-sounds change, successful or not. The final read is what moves a
// refused switch back.
void BVPAudioViewController::_finishedSystemSoundsUpdate() {
    _audioModel->updateProgrammatically([&] { _audioModel->playSystemSoundsAllowed = true; });
    _isAuthorizing = false;
    readPreferences(nullptr);
}

// Headphone-accommodation status.

void BVPAudioViewController::registerQTANotifications() {
    using namespace Platform;
    // These events can all change which route supports accommodations, so each one simply repeats
    // the whole route query; the name is passed on for the log.
    observeLocal(kBluetoothAvailabilityChangedNotification, &BVPAudioViewController::refreshQTAFrom);
    observeLocal(kBluetoothDenyListChangedNotification, &BVPAudioViewController::refreshQTAFrom);
    observeLocal(kBluetoothConnectionStatusChangedNotification, &BVPAudioViewController::refreshQTAFrom);
    observeLocal(kMediaRemotePickableRoutesDidChangeNotification, &BVPAudioViewController::refreshQTAFrom);
    observeLocal(kMediaRemoteRouteStatusDidChangeNotification, &BVPAudioViewController::refreshQTAFrom);
    observeLocal(kHearingAidAudioRoutesDidChangeNotification, &BVPAudioViewController::refreshQTAFrom);
    const Platform::Lifeline::Token alive = _lifeline.token();
    _observers.push_back(audioServices().systemCenter().observe(
        QString::fromLatin1(kHearingRoutesDidChangeNotification), [this, alive](const Notification&) {
            // This one comes from the system center, not the local one. Its refresh is queued on
            // the main scheduler, where the token is checked, and it is logged without a name.
            Scheduler::main().postAfter(0, [this, alive] {
                if (alive) refreshQTAChanges(QString());
            });
        }));
    ApplicationActivation::start();
    // Asking again as the application becomes active catches changes made while another one was in
    // front.
    observeLocal(kApplicationWillBecomeActiveNotification, &BVPAudioViewController::refreshQTAFrom);
    observeLocal(kPersonalAudioHearingAssistConfigurationDidUpdateNotification,
                 &BVPAudioViewController::hearingAssistChanged);
    registerForChangesInTransprancySettings();
}

void BVPAudioViewController::refreshQTAFrom(const Platform::Notification& notification) {
    refreshQTAChanges(notification.name);
}

void BVPAudioViewController::hearingAssistChanged(const Platform::Notification&) { updateHearingAssistStatus(); }

// Asks three questions in a row, each from the callback of the one before: the current route, its
// WXJ support and its QTA support. The model is changed only after the last answer, in one block
// on the main scheduler, so the page does not show half of a new route. A route with an empty
// address ends the chain early.
void BVPAudioViewController::refreshQTAChanges(const QString& notificationName) {
    BVP_AUDIO_QTA_LOG() << "Received notification for headphone accomodation: "
                        << (notificationName.isEmpty() ? QStringLiteral("(null)") : notificationName);
    const bool mockTransparency = personalAudioSettings()->standInTransparencyAvailable();
    const bool mockNonQuorlRegion = personalAudioSettings()->standInNonQuorlRegion();
    Platform::AccessoryManager* manager = accessoryManager();
    const Platform::Lifeline::Token alive = _lifeline.token();
    // Like mainQueueBlock, but it posts immediately. It holds only the token and the block, so
    // calling it from a service callback does not touch the controller.
    const auto onMain = [alive](std::function<void()> block) {
        Platform::Scheduler::main().post([alive, block = std::move(block)] {
            if (alive) block();
        });
    };
    manager->getCurrentRouteSupportingHeadphoneAccommodations(
        [this, manager, onMain, mockTransparency, mockNonQuorlRegion](const Platform::AccessoryRoute& route) {
            // The name is wanted for the log only; the decisions below rest on the address, the
            // version and whether the route is empty.
            const QString routeText = route.route.isEmpty() ? QStringLiteral("(null)")
                                                            : route.route.value(QStringLiteral("name")).toString();
            BVP_AUDIO_QTA_LOG() << "The route supporting headphone accomodation is: " << routeText;
            if (route.address.isEmpty()) {
                onMain([this, mockTransparency, mockNonQuorlRegion] {
                    BVPAudioViewModel& m = *_audioModel;
                    m.updateProgrammatically([&] {
                        m.currentDeviceSupportsHeadphoneAccommodations = false;
                        m.currentDeviceSupportsTransparencyMode = mockTransparency;
                        m.supportsQTAonBuds = false;
                        m.currentDeviceSupportsVersionTwo = false;
                        m.currentDeviceSupportsVersionFour = false;
                        m.isHearingAssistEnabled = false;
                        m.regionSupportedForHearingAssist = !mockNonQuorlRegion;
                    });
                    BVP_AUDIO_QTA_LOG() << "There is no route supporting headphone accommodations";
                });
                return;
            }
            // The answer itself is not used; the version that decides the flags below comes from
            // the route.
            manager->pairedDeviceSupportsWXJ(route.address, [=, this](bool) {
                manager->getQTAEverywhereSupport(route.address, [=, this](bool qtaEverywhere) {
                    onMain([=, this] {
                        // This flag gates only the version-two and version-four features. With it
                        // on, version 3 gives transparency and version two but not version four,
                        // and version 4 gives all three. With it off, both keep transparency
                        // alone.
                        const bool wxjPlus = audioServices().featureFlags().isSystemFeatureEnabled(
                            QStringLiteral("Accessibility"), QStringLiteral("WXJPlus"));
                        BVPAudioViewModel& m = *_audioModel;
                        m.updateProgrammatically([&] {
                            m.currentDeviceSupportsHeadphoneAccommodations =
                                !route.route.isEmpty() && !manager->wirelessSplitterEnabled();
                            m.address = route.address;
                            m.currentDeviceSupportsTransparencyMode = route.wxjVersion != 0 || mockTransparency;
                            m.supportsQTAonBuds = qtaEverywhere;
                            m.currentDeviceSupportsVersionTwo = wxjPlus && route.wxjVersion >= 2;
                            m.currentDeviceSupportsVersionFour = wxjPlus && route.wxjVersion == 4;
                            m.isHearingAssistEnabled = personalAudioSettings()->hearingAssistEnabled(route.address);
                            BVP_AUDIO_QTA_LOG() << "The current bluetooth device has hearing assist:"
                                                << int(m.isHearingAssistEnabled.get());
                            m.regionSupportedForHearingAssist =
                                personalAudioSettings()->regionSupportsHearingAssist(route.address) && !mockNonQuorlRegion;
                            BVP_AUDIO_QTA_LOG()
                                << "The values for headphone accommodations - current route:" << routeText
                                << " current route address:" << route.address << " supports QTA on buds:"
                                << int(qtaEverywhere) << " wxjVersion:" << route.wxjVersion
                                << ", region supports hearing aid:" << int(m.regionSupportedForHearingAssist.get());
                        });
                    });
                });
            });
        });
}

// A smaller refresh than refreshQTAChanges: it asks for the route again but updates the
// hearing-assist flag alone. Only the address is copied for the posted block, as the route is
// passed by reference and may not outlast the callback.
void BVPAudioViewController::updateHearingAssistStatus() {
    const Platform::Lifeline::Token alive = _lifeline.token();
    accessoryManager()->getCurrentRouteSupportingHeadphoneAccommodations([this, alive](const Platform::AccessoryRoute& route) {
        const QString address = route.address;
        Platform::Scheduler::main().post([this, alive, address] {
            if (!alive) return;
            BVPAudioViewModel& m = *_audioModel;
            m.updateProgrammatically([&] { m.isHearingAssistEnabled = personalAudioSettings()->hearingAssistEnabled(address); });
            BVP_AUDIO_QTA_LOG() << "The current bluetooth device has hearing assist status changed to "
                                << int(m.isHearingAssistEnabled.get());
        });
    });
}

void BVPAudioViewController::registerForAccessoryHearingSettingsUpdate() {
    accessoryManager()->registerActiveHearingProtectionUpdate(this, mainQueueBlock([this] {
        BVP_AUDIO_QTA_LOG() << "Active Hearing Protection has changed. Refreshing Tunepips Settings.";
        _updateTunePipSettings();
    }));
}

// Transparency.

void BVPAudioViewController::setDeviceToTransprencyMode() {
    // Two things run side by side: the device is switched through a chain of service callbacks,
    // and the model is switched in a separate post that does not wait for the chain. The page can
    // therefore show transparency as on before the device has answered.
    BVP_AUDIO_QTA_LOG() << "Setting device to transprency mode.";
    Platform::AccessoryManager* manager = accessoryManager();
    PersonalAudioSettings* settings = personalAudioSettings();
    const Platform::Lifeline::Token services = _lifeline.token();
    // The mode delivered here is ignored; the one logged below is taken from the route. The
    // callbacks capture the services and a token instead of the controller.
    manager->getCurrentRouteListeningMode([manager, settings, services](std::uint64_t) {
        manager->getCurrentRouteSupportingHeadphoneAccommodations([manager, settings, services](
                                                                      const Platform::AccessoryRoute& route) {
            BVP_AUDIO_QTA_LOG() << "The current listening mode is " << route.listeningMode;
            manager->setCurrentRouteListeningMode(kAudioTransparencyListeningMode);
            BVP_AUDIO_QTA_LOG() << "Turned on transparency mode";
            // The settings are stored (and their change posted) on the main thread.
            const QString address = route.address;
            Platform::Scheduler::main().post([settings, services, address] {
                if (!services) return;
                settings->setTransparencyCustomized(true, address);
                BVP_AUDIO_QTA_LOG() << "Set transprency customized";
            });
        });
    });
    const Platform::Lifeline::Token alive = _lifeline.token();
    Platform::Scheduler::main().post([this, alive] {
        if (!alive) return;
        _audioModel->updateProgrammatically([&] {
            // A model that is already on is left alone, so its setter is not called again for
            // nothing.
            if (!_audioModel->transparencyEnabled()) _audioModel->setTransparencyEnabled(true);
        });
    });
}

// Returns amplification, balance and tone to their defaults for the current route and then clears
// the customized mark. The other followed values are not changed. As with switching on, the
// address is copied and the settings are touched only on the main scheduler.
void BVPAudioViewController::resetTransprencySettings() {
    PersonalAudioSettings* settings = personalAudioSettings();
    const Platform::Lifeline::Token alive = _lifeline.token();
    accessoryManager()->getCurrentRouteSupportingHeadphoneAccommodations(
        [settings, alive](const Platform::AccessoryRoute& route) {
            const QString address = route.address;
            Platform::Scheduler::main().post([settings, alive, address] {
                if (!alive) return;
                settings->resetValue(PersonalAudioSettings::kTransparencyAmplification, address);
                settings->resetValue(PersonalAudioSettings::kTransparencyBalance, address);
                settings->resetValue(PersonalAudioSettings::kTransparencyTone, address);
                settings->setTransparencyCustomized(false, address);
            });
        });
}

// Registers one guarded block per followed value. Each remembered value starts out invalid, so the
// first report of a value always counts as a change.
void BVPAudioViewController::registerForChangesInTransprancySettings() {
    for (const AudioTransparencyWatch& watch : kAudioTransparencyWatches) {
        _transparencyShown[QString::fromLatin1(watch.valueName)] = QVariant();
        const char* name = watch.valueName;
        personalAudioSettings()->registerUpdateBlock(mainQueueBlock([this, name] { transparencyValueChanged(name); }),
                                                   QString::fromLatin1(name), this);
    }
}

// Names are compared by content, and an unknown one gives an invalid value. Whether transparency
// is customized is answered by the model; the rest come from the settings for the model's address,
// which is empty as long as there is no model.
QVariant BVPAudioViewController::transparencyValueNow(const char* valueName) const {
    const QString address = _audioModel ? _audioModel->address.get() : QString();
    for (const AudioTransparencyWatch& watch : kAudioTransparencyWatches) {
        if (qstrcmp(watch.valueName, valueName) != 0) continue;
        if (!watch.isSwitch) return personalAudioSettings()->transparencyValue(valueName, address);
        if (qstrcmp(watch.valueName, PersonalAudioSettings::kTransparencyCustomized) == 0)
            return _audioModel ? _audioModel->transparencyEnabled() : false;
        return personalAudioSettings()->transparencyBeamforming(address);
    }
    return {};
}

// Lets the page redraw only when a followed value really differs from the one last announced,
// since an update block may also run when nothing visible has changed.
void BVPAudioViewController::transparencyValueChanged(const char* valueName) {
    if (!_audioModel) return;
    const QVariant now = transparencyValueNow(valueName);
    // A reference into the map, so the assignment below updates the remembered value. As an
    // example of the comparison, 0.1 and 0.10000000149 are different doubles but the same 32-bit
    // number, so going from one to the other announces nothing.
    QVariant& shown = _transparencyShown[QString::fromLatin1(valueName)];
    // Numbers compare as the page shows them (32-bit); not-a-number always differs.
    const bool same = shown.isValid() && (now.typeId() == QMetaType::Double
                                              ? float(now.toDouble()) == float(shown.toDouble())
                                              : now == shown);
    if (same) return;
    // Stored before announcing, so that a call arriving during the announcement already compares
    // with the new value.
    shown = now;
    _audioModel->announceChange();
}


#include "moc_BVPAudioViewController.cpp"
