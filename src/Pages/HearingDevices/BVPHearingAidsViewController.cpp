/*
 * Keeps the hearing-devices page in step with Bluetooth, the hearing-aid server and the stored
 * pairing, and writes the user's stream and multidevice choices back to the settings. Events
 * arrive through notifications, server handlers and settings blocks; most are posted to the main
 * scheduler, update the current device or the nearby list, and end in small update methods that
 * copy device state into the model. Posted work carries a lifeline token and is dropped once the
 * controller is gone. Visibility gates the scan for nearby devices, while property updates go on
 * without it.
 */
#include "Pages/HearingDevices/BVPHearingAidsViewController.h"

#include "Framework/BVPHelpAnchors.h"
#include "Framework/BVPUtilities.h"
#include "Pages/HearingDevices/BVPHearingAidsViewVistra.h"
#include "Pages/HearingDevices/HearingAidsControllerSupport.h"
#include "Platform/ApplicationActivation.h"
#include "Platform/ApplicationLifecycle.h"
#include "Platform/HearingLocalization.h"
#include "Platform/HearingNotifications.h"
#include "Platform/Log.h"
#include "Platform/NotificationCenter.h"
#include "Platform/Services.h"

#include <algorithm>
#include <utility>

// The controller's sources: this one holds its life cycle, discovery of
// nearby devices, the paired device's state and availability; pairing,
// forgetting and the warnings are in BVPHearingAidsViewControllerPairing.cpp,
// volume and tone in BVPHearingAidsViewControllerVolume.cpp, programs in
// BVPHearingAidsViewControllerPrograms.cpp.

using Platform::HearingAidDevicePtr;
using Platform::HearingAidDevices;
namespace HearingProperty = Platform::HearingProperty;
using namespace HearingAidsControllerSupport;

// Recurses into nested maps, so {a: 1, b: {c: 2}} prints as "{a = 1; b = {c = 2}}". Keys come out
// in sorted order, and a value with no text form prints as empty.
QString HearingAidsControllerSupport::hearingMapText(const QVariantMap& map) {
    QStringList parts;
    for (auto it = map.begin(); it != map.end(); ++it) {
        const QVariant& v = it.value();
        parts << it.key() + QStringLiteral(" = ") +
                     (v.typeId() == QMetaType::QVariantMap ? hearingMapText(v.toMap()) : v.toString());
    }
    return QStringLiteral("{") + parts.join(QStringLiteral("; ")) + QStringLiteral("}");
}

namespace {

// Looked up on each call and not stored, so it follows whatever services are current.
Platform::BluetoothManager& hearingBluetooth() { return Platform::Services::current().bluetooth(); }

// Null devices are skipped. Name and identifier go into one arg() call, so a "%2" inside a device
// name is not taken for a placeholder.
QString hearingDeviceList(const HearingAidDevices& devices) {
    QStringList names;
    for (const HearingAidDevicePtr& device : devices)
        if (device) names << QStringLiteral("%1 (%2)").arg(device->name, device->identifier);
    return QStringLiteral("[") + names.join(QStringLiteral(", ")) + QStringLiteral("]");
}

// A property identifier given as text, or none when it is no number.
std::optional<quint64> hearingPropertyIdentifier(const QString& text) {
    // The flag is needed because a failed conversion also returns 0: "0" gives identifier 0, while
    // "abc" gives none.
    bool ok = false;
    const quint64 id = text.toULongLong(&ok);
    if (!ok) return std::nullopt;
    return id;
}

} // namespace


// Life cycle ------------------------------------------------------------------

BVPHearingAidsViewController::BVPHearingAidsViewController(QObject* parent) : BVPOptionsViewController(parent) {
    // Made before the calls below, whose posted work writes to it. The page model and its paired
    // entry each need the delegate, since each reports its own edits.
    _hearingModel = std::make_unique<BVPHearingAidsViewModel>();
    _hearingModel->setDelegate(this);
    _hearingModel->currentlyPairedHearingAids().setDelegate(this);
    _offProgramIndexValue = 100;
    readPreferences(nullptr);
    registerBluetoothNotification();
    registerAppActiveStatusNotification();
    beginSearchingForAvailableHearingAids();
    listenForChangesInPairedDevices();
    displayJVNWarningIfNeed();
    _peripheralsIDs.clear();
}

BVPHearingAidsViewController::~BVPHearingAidsViewController() {
    // Comes first, so that work already queued finds its token dead and does nothing. The settings
    // blocks registered with this object test the same token.
    _lifeline.end();
    hearingAidServer().removeHandlers(this);
    hearingAidServer().setDelegate(nullptr);
    // The observers' callbacks capture this object, so they are dropped before its members go.
    _observers.clear();
    // The device is shared and may outlive the controller, so it is told to stop syncing.
    if (_currentHearingDevice) _currentHearingDevice->keepInSync = false;
    // A timer of 0 means none is running.
    if (_pairingManagerTimer) Platform::Scheduler::main().cancel(_pairingManagerTimer);
    _unregisterFromPairingAgent();
}

QString BVPHearingAidsViewController::helpAnchorForCurrentState() const {
    return QString::fromLatin1(BVPHelpAnchorHearingAids);
}

// The Bluetooth part is posted, so the model's value changes after this has returned.
void BVPHearingAidsViewController::readPreferences(QObject* sender) {
    BVPOptionsViewController::readPreferences(sender);
    updateBluetoothUI();
}

// The work is handed to the main scheduler and not run in place, so a caller must not count on its
// effect when this returns.
void BVPHearingAidsViewController::onMain(std::function<void()> work) { postIfAlive(_lifeline.token(), std::move(work)); }

// The token is tested when the work runs, not when it is posted, which covers a controller
// destroyed in between.
void BVPHearingAidsViewController::postIfAlive(const Platform::Lifeline::Token& alive, std::function<void()> work) {
    Platform::Scheduler::main().post([alive, work = std::move(work)] {
        if (alive) work();
    });
}

void BVPHearingAidsViewController::registerBluetoothNotification() {
    Platform::NotificationCenter& center = Platform::Services::current().localCenter();
    // Availability, power and the deny list all feed isBluetoothOn(), so a change in one of them
    // takes the same path.
    for (const char* name : {Platform::kBluetoothAvailabilityChangedNotification,
                             Platform::kBluetoothPowerChangedNotification,
                             Platform::kBluetoothDenyListChangedNotification})
        _observers.push_back(center.observe(QString::fromLatin1(name),
                                            [this](const Platform::Notification&) { bluetoothAvailabilityHasChanged(); }));
    // A connection change touches nothing but the warning here; the page's connection state comes
    // through the property updates.
    _observers.push_back(center.observe(QString::fromLatin1(Platform::kBluetoothConnectionStatusChangedNotification),
                                        [this](const Platform::Notification&) { displayJVNWarningIfNeed(); }));
}

void BVPHearingAidsViewController::registerAppActiveStatusNotification() {
    Platform::ApplicationActivation::start();
    Platform::ApplicationLifecycle::start();
    Platform::NotificationCenter& local = Platform::Services::current().localCenter();
    // Coming to the front starts the search again, because leaving the front removes the handlers.
    _observers.push_back(local.observe(QString::fromLatin1(Platform::kApplicationWillBecomeActiveNotification),
                                       [this](const Platform::Notification&) { _activateScanningHearingAids(); }));
    for (const char* name :
         {Platform::kApplicationDidResignActiveNotification, Platform::kApplicationWillTerminateNotification})
        _observers.push_back(local.observe(QString::fromLatin1(name),
                                           [this](const Platform::Notification&) { _deactivateScanningHearingAids(); }));
    // The screen events are watched on the distributed center, whereas the application's own
    // events above use the local one.
    Platform::NotificationCenter& distributed = Platform::Services::current().distributedCenter();
    for (const char* name : {kScreenSaverDidStopNotification, kScreenIsUnlockedNotification})
        _observers.push_back(distributed.observe(QString::fromLatin1(name),
                                                 [this](const Platform::Notification&) { _handleScreenBecomesActive(); }));
}

// The paired record, and the stream and multidevice settings another
// process may write, reach the page through the settings' update blocks.
void BVPHearingAidsViewController::listenForChangesInPairedDevices() {
    // Copied into each block, so a block called after the controller has gone can tell before it
    // touches a member.
    const Platform::Lifeline::Token alive = _lifeline.token();
    // A changed pairing registers all the handlers again, since the device that counts as paired
    // may now be another. The record is read in the posted turn, so the log shows it as it is
    // then.
    hearingAidSettings().registerUpdateBlock(
        [this, alive] {
            Platform::Scheduler::main().post([this, alive] {
                if (!alive) return;
                BVP_HEARING_LOG() << "Paired hearing aids has changed "
                                  << hearingMapText(hearingAidSettings().pairedHearingAids().toMap());
                refreshAvailableDevices();
            });
        },
        QString::fromLatin1(Platform::HearingAidSettings::kPairedHearingAids), this);
    // Both ears share one refresh, as updateStreamUI() reads both settings anyway.
    for (const char* value :
         {Platform::HearingAidSettings::kStreamToLeftAid, Platform::HearingAidSettings::kStreamToRightAid})
        hearingAidSettings().registerUpdateBlock([this, alive] { postIfAlive(alive, [this] { updateStreamUI(); }); },
                                                 QString::fromLatin1(value), this);
    hearingAidSettings().registerUpdateBlock(
        [this, alive] { postIfAlive(alive, [this] { updateMultideviceSettingsUI(); }); },
                                             QString::fromLatin1(Platform::HearingAidSettings::kMultideviceSettings),
                                             this);
}

void BVPHearingAidsViewController::viewDidAppear() {
    // Must be set before scanning is activated: listenForChangesInAvailableDevices() returns early
    // while the page is not visible, and no scan would start.
    _isViewVisible = true;
    _activateScanningHearingAids();
    hearingAidServer().setMessagePriority(Platform::HearingAidServer::Priority::high);
}

void BVPHearingAidsViewController::viewDidDisappear() {
    // Cleared first, so that a refresh arriving from now on does not start a new scan.
    _isViewVisible = false;
    if (_pairingManagerTimer) Platform::Scheduler::main().cancel(_pairingManagerTimer);
    // Set to 0 so that the destructor does not cancel the same timer again.
    _pairingManagerTimer = 0;
    unregisterFromPairingAgentEvents();
    _deactivateScanningHearingAids();
    hearingAidServer().setMessagePriority(Platform::HearingAidServer::Priority::normal);
}

// Turns Bluetooth on whatever the toggle says: it shows only while it is off.
void BVPHearingAidsViewController::enableBluetoothForHearingAids(QObject*) {
    // Both calls are needed: isBluetoothOn() stays false for a powered adapter that is
    // deny-listed.
    hearingBluetooth().setPowered(true);
    hearingBluetooth().setDenyListed(false);
    // Goes straight to the refresh and not through beginSearchingForAvailableHearingAids(), which
    // returns early as long as Bluetooth still reads as off.
    refreshAvailableDevices();
}

// The state is read inside the posted work, so the page gets the value of that moment. The guard
// keeps the assignment from being treated as the user moving the toggle.
void BVPHearingAidsViewController::updateBluetoothUI() {
    onMain([this] { _hearingModel->updateProgrammatically([this] { _hearingModel->bluetoothIsEnabled = isBluetoothOn(); }); });
}

// Availability, power and the deny list must all agree: powered but deny-listed counts as off.
bool BVPHearingAidsViewController::isBluetoothOn() const {
    const Platform::BluetoothManager& bluetooth = hearingBluetooth();
    return bluetooth.available() && bluetooth.powered() && !bluetooth.denyListed();
}

// With a paired device the controls are refreshed, because reachability depends on Bluetooth.
// Without one the search starts, and that does nothing while Bluetooth is off.
void BVPHearingAidsViewController::bluetoothAvailabilityHasChanged() {
    updateBluetoothUI();
    if (hasPairedHearingAids(_currentHearingDevice)) refreshUIControls();
    else beginSearchingForAvailableHearingAids();
}

void BVPHearingAidsViewController::_activateScanningHearingAids() {
    BVP_HEARING_LOG() << "Panelry is in foreground. Will start scanning for available devices if needed.";
    beginSearchingForAvailableHearingAids();
}

void BVPHearingAidsViewController::_deactivateScanningHearingAids() {
    BVP_HEARING_LOG() << "Panelry is in background. Stop scanning for available devices.";
    // Removes all of this object's handlers, including the one for properties that the last line
    // puts back.
    hearingAidServer().removeHandlers(this);
    hearingAidServer().setDelegate(nullptr);
    // Brings back the property handler alone, so the paired device's values still reach the page
    // without a scan. It has to follow the removal above, or it would be removed too.
    onMain([this] { listenForChangesInProperties(); });
}

// Only a device that does not count as paired is refreshed here.
void BVPHearingAidsViewController::_handleScreenBecomesActive() {
    BVP_HEARING_LOG() << "Screen has become active. Refreshing Hearing Devices Controls";
    if (!hasPairedHearingAids(_currentHearingDevice)) refreshUIControls();
}

// Can be called repeatedly: it is reached from construction, activation and Bluetooth changes. The
// pairing manager is made on the first call that finds Bluetooth on and is then kept.
void BVPHearingAidsViewController::beginSearchingForAvailableHearingAids() {
    BVP_HEARING_LOG() << "Searching for available hearing aids.";
    if (!isBluetoothOn()) return;
    if (!_pairingManager) _pairingManager = std::make_unique<Platform::BluetoothPeripheralManager>(this);
    refreshAvailableDevices();
}

// On a hidden page the first step declines to scan, but the other two still register.
void BVPHearingAidsViewController::refreshAvailableDevices() {
    BVP_HEARING_LOG() << "Refreshing the available devices available.";
    listenForChangesInAvailableDevices();
    listenForChangesInProperties();
    listenForChangesInControlMessage();
}

void BVPHearingAidsViewController::listenForChangesInAvailableDevices() {
    if (!_isViewVisible) {
        BVP_HEARING_LOG() << "Hearing Devices View is not visible. Not starting scan.";
        return;
    }
    BVP_HEARING_LOG() << "Starting scan";
    const Platform::Lifeline::Token alive = _lifeline.token();
    // The list is copied into the posted work, because the reference need not outlast the
    // handler's call.
    hearingAidServer().registerAvailableDevicesHandler(this, [this, alive](const HearingAidDevices& devices) {
        BVP_HEARING_LOG() << "Received update about available devices " << hearingDeviceList(devices);
        Platform::Scheduler::main().post([this, alive, devices] {
            if (alive) updateAvailableDevices(devices);
        });
    });
}

// The settings and the availability line are read once for the whole list,
// and every entry's line is written in one turn.
void BVPHearingAidsViewController::updateAvailableDevices(const HearingAidDevices& devices) {
    // The entries are built anew from each report, so a pointer kept from an earlier list no
    // longer belongs to a row on the page.
    _availableHearingAidsViewModel.clear();
    if (!devices.isEmpty()) {
        // One record for the whole pass, so every device is judged by the same settings even if
        // they change meanwhile.
        const PairingRecord pairing = pairingRecord();
        QList<BVPHearingAidsListEntryPtr> refreshed;
        for (const HearingAidDevicePtr& device : devices) {
            if (!device) continue;
            // The match becomes the device the paired section shows; if several match, the last
            // one wins. A non-empty list without a match leaves the earlier current device in
            // place.
            if (hasPairedHearingAids(device, pairing)) {
                _currentHearingDevice = device;
                if (!device->requiredPropertiesLoaded) hearingAidServer().loadRequiredProperties(*device);
            }
            // Looks among the entries made so far in this pass, by peripheral and not just by
            // identifier, so a device that owns a listed peripheral gets no second row.
            const bool named = std::any_of(_availableHearingAidsViewModel.begin(), _availableHearingAidsViewModel.end(),
                                           [&](const BVPHearingAidsListEntryPtr& entry) {
                                               return device->containsPeripheral(entry->deviceUUID);
                                           });
            if (!named) {
                // Uses makeNearbyEntry() and not createHearingAidsUIObject(), which would read the
                // settings and post an availability update for each device.
                _availableHearingAidsViewModel.append(makeNearbyEntry(device, pairing.throughOmbrel));
                refreshed.append(_availableHearingAidsViewModel.last());
                displayLEAWarningIfNeeded(device);
                continue;
            }
            // std::as_const keeps the loop from detaching the shared list and copying it.
            for (const BVPHearingAidsListEntryPtr& entry : std::as_const(_availableHearingAidsViewModel)) {
                if (entry->deviceUUID.get() != device->identifier) continue;
                entry->isPaired = device->paired;
                entry->isConnected = device->connected;
                entry->isConnecting = device->connecting;
                entry->manufactorModelDetails = getManufactorModel(device);
                entry->disablePairing = hearingAidsFromOmbrel(device, pairing.throughOmbrel);
                refreshed.append(entry);
                displayJVNWarningIfNeed();
                displayLEAWarningIfNeeded(device);
                break;
            }
        }
        // Posted ahead of the list itself, so the entries have their line by the time the page
        // receives them.
        updateAvailability(refreshed);
        updateUIWithAvailableDevices(devices);
    } else {
        updateUIWithContinuousSearch();
    }
    // Queued behind the work above, so after an empty report it sees that the current device has
    // been cleared.
    refreshUIControls();
    // Runs at once, before the queued work; the queued refresh later works out stream visibility
    // again from the device as it is then.
    updateStreamUI();
}

void BVPHearingAidsViewController::updateUIWithAvailableDevices(const HearingAidDevices& devices) {
    // The devices are captured now, while the entries are read from the member when the work runs.
    // Both reach the page in one turn, together with the end of the search state.
    onMain([this, devices] {
        _availableHearingAids = devices;
        _hearingModel->updateProgrammatically([this] {
            _hearingModel->availableHearingAids = _availableHearingAidsViewModel;
            _hearingModel->shouldSearchForAvailableHearingAids = false;
        });
    });
}

// Forgets the current device as well as the list, since an empty report leaves nothing to show.
// The paired flag is cleared by hand, so the paired section need not wait for the next refresh.
void BVPHearingAidsViewController::updateUIWithContinuousSearch() {
    onMain([this] {
        _availableHearingAids.clear();
        _currentHearingDevice.reset();
        _availableHearingAidsViewModel.clear();
        _hearingModel->updateProgrammatically([this] {
            _hearingModel->availableHearingAids = _availableHearingAidsViewModel;
            _hearingModel->shouldSearchForAvailableHearingAids = true;
            _hearingModel->currentlyPairedHearingAids().isPaired = false;
        });
    });
}

// The path for a single device: it reads the Ombrel setting itself and posts the availability
// line. The device must not be null, as makeNearbyEntry() dereferences it.
BVPHearingAidsListEntryPtr BVPHearingAidsViewController::createHearingAidsUIObject(const HearingAidDevicePtr& device) {
    BVPHearingAidsListEntryPtr entry = makeNearbyEntry(device, hearingAidSettings().pairedThroughOmbrel());
    updateAvailability(entry);
    displayLEAWarningIfNeeded(device);
    return entry;
}

BVPHearingAidsListEntryPtr BVPHearingAidsViewController::makeNearbyEntry(const HearingAidDevicePtr& device,
                                                                          bool throughOmbrel) {
    // Sets no delegate, so assigning a field of this entry reports to nobody. The availability
    // line is left empty for the caller to fill.
    auto entry = std::make_shared<BVPCustomizableHearingAidsListEntry>();
    entry->name = device->name;
    entry->manufactorModelDetails = getManufactorModel(device);
    entry->deviceUUID = device->identifier;
    entry->isPaired = device->paired;
    entry->isConnected = device->connected;
    entry->isConnecting = device->connecting;
    entry->disablePairing = hearingAidsFromOmbrel(device, throughOmbrel);
    return entry;
}

// Reads both settings together, so that a caller checking many devices can reuse one answer.
BVPHearingAidsViewController::PairingRecord BVPHearingAidsViewController::pairingRecord() const {
    return {hearingAidSettings().hasPairedHearingAids(), hearingAidSettings().pairedThroughOmbrel()};
}

bool BVPHearingAidsViewController::hasPairedHearingAids(const HearingAidDevicePtr& device) const {
    return hasPairedHearingAids(device, pairingRecord());
}

bool BVPHearingAidsViewController::hasPairedHearingAids(const HearingAidDevicePtr& device,
                                                        const PairingRecord& pairing) const {
    // Stricter than the device's own flag: a device that says it is paired still fails if no
    // record is stored or the pairing came through Ombrel. A null device counts as not paired.
    const bool paired = device && device->paired;
    BVP_HEARING_LOG() << "Paired hearing aids record: " << pairing.recorded << ", device paired: " << paired
                      << ", paired through Ombrel: " << pairing.throughOmbrel;
    return pairing.recorded && paired && !pairing.throughOmbrel;
}

bool BVPHearingAidsViewController::hearingAidsFromOmbrel(const HearingAidDevicePtr& device) const {
    return hearingAidsFromOmbrel(device, hearingAidSettings().pairedThroughOmbrel());
}

bool BVPHearingAidsViewController::hearingAidsFromOmbrel(const HearingAidDevicePtr& device, bool throughOmbrel) const {
    // One available ear is enough. A pairing through Ombrel with just the left ear available gives
    // false, so pairing here stays possible; a null device counts as unavailable.
    const bool available = device && (device->left.available || device->right.available);
    BVP_HEARING_LOG() << "The hearing device Ombrel paired status: " << int(throughOmbrel)
                      << ", availability: " << int(available);
    return throughOmbrel && !available;
}

// Paired-device state -------------------------------------------------------------

BVPCustomizableHearingAidsListEntry& BVPHearingAidsViewController::currentHearingDeviceViewModel() const {
    return _hearingModel->currentlyPairedHearingAids();
}

// A reachable server is not enough: without a current device, or with Bluetooth off, the answer is
// still false.
bool BVPHearingAidsViewController::hearingAidsReachable() const {
    return _currentHearingDevice && hearingAidServer().isHearingAidReachable() && isBluetoothOn();
}

void BVPHearingAidsViewController::listenForChangesInProperties() {
    const Platform::Lifeline::Token alive = _lifeline.token();
    // The update is applied in a posted turn, so the current device may have changed since it was
    // sent; updateWithProperties() looks the device up again.
    hearingAidServer().registerPropertyUpdateHandler(this, [this, alive](const QVariantMap& update) {
        BVP_HEARING_LOG() << "Received update from property update handler " << hearingMapText(update);
        Platform::Scheduler::main().post([this, alive, update] {
            if (alive) updateWithProperties(update);
        });
    });
    // Asks for what is still missing once the handler is in place, so the answer has somewhere to
    // arrive.
    if (_currentHearingDevice && !_currentHearingDevice->requiredPropertiesLoaded && _currentHearingDevice->paired)
        hearingAidServer().loadRequiredProperties(*_currentHearingDevice);
}

// The update maps a device identifier to a second map of property identifiers and values. For a
// current device "A", {A: {"5": 0.5}} sets property 5 to 0.5, while an update that names just
// other devices is ignored.
void BVPHearingAidsViewController::updateWithProperties(const QVariantMap& properties) {
    if (!_currentHearingDevice) return;
    const QVariant inner = properties.value(_currentHearingDevice->identifier);
    if (!inner.isValid()) return;
    if (inner.typeId() != QMetaType::QVariantMap) {
        BVP_HEARING_LOG() << "Ignoring a property update that is not a dictionary: " << inner.toString();
        return;
    }
    const QVariantMap changes = inner.toMap();
    if (changes.isEmpty()) return;
    BVP_HEARING_LOG() << "Update " << hearingMapText(changes);
    // The keys are text and sort as text, so "10" comes before "9"; this list is therefore not in
    // numeric order.
    QList<quint64> identifiers;
    QMap<quint64, QVariant> values;
    for (auto it = changes.begin(); it != changes.end(); ++it) {
        const std::optional<quint64> id = hearingPropertyIdentifier(it.key());
        if (!id) {
            BVP_HEARING_LOG() << "Ignoring a property whose identifier is not a number: " << it.key();
            continue;
        }
        identifiers << *id;
        values.insert(*id, it.value());
    }
    // A reference of its own keeps the device alive through the loop, even if taking a value leads
    // to the member being reset.
    const HearingAidDevicePtr device = _currentHearingDevice;
    // Values are taken in dependency order and not in key order, because one property may need
    // another to be in place first.
    for (quint64 id : Platform::HearingAidDevice::dependencyOrder(identifiers))
        device->takeValue(values.value(id), id);
    // Called after every value is in, so no control is drawn from a half-updated device.
    updateUIWithProperties(identifiers);
}

void BVPHearingAidsViewController::updateUIWithProperties(const QList<quint64>& properties) {
    // Just the identifiers travel: each update method reads the device when the work runs, so it
    // shows the newest value even if another update came in between.
    onMain([this, properties] {
        for (quint64 id : properties) {
            switch (id) {
            case HearingProperty::battery: updateBatteryUI(); break;
            // Either ear refreshes the whole group, because its methods handle left, right and
            // combined together.
            case HearingProperty::leftMicrophoneVolume:
            case HearingProperty::rightMicrophoneVolume: updateMicrophoneLevelUI(); break;
            case HearingProperty::leftStreamVolume:
            case HearingProperty::rightStreamVolume:
                updateStreamingVolumeTitle();
                updateStreamingVolumeUI();
                break;
            case HearingProperty::programs: updateProgramList(); break;
            case HearingProperty::selectedProgram: updateProgramsUI(); break;
            // A new name also redoes the maker and model line.
            case HearingProperty::name:
                updateNameUI();
                updateManufactorNameModelUI();
                break;
            // Connection and pairing decide which controls show at all, so everything is
            // refreshed.
            case HearingProperty::connection:
            case HearingProperty::pairingSetup: refreshUIControls(); break;
            case HearingProperty::leftSensitivity:
            case HearingProperty::rightSensitivity: updateSensitivityUI(); break;
            case HearingProperty::streamingPrograms: updateStreamingProgramsUI(); break;
            case HearingProperty::bass: updateBassUI(); break;
            // A treble change refreshes bass as well; a bass change leaves treble alone.
            case HearingProperty::treble:
                updateTrebleUI();
                updateBassUI();
                break;
            case HearingProperty::leftMixedVolume:
            case HearingProperty::rightMixedVolume: updateMixedVolumeUI(); break;
            default: break;
            }
        }
    });
}

void BVPHearingAidsViewController::refreshUIControls() {
    // All of it happens in one posted turn. The pairing section goes first, then each control
    // group. Stream visibility is covered here, but the stream switches' values come from
    // updateStreamUI().
    onMain([this] {
        updateHearingAidsPairingSection();
        updateConnectionUI();
        updateStreamAvailablility();
        updateShouldAdjustIndepentlyUI();
        updateMultideviceSettingsUI();
        updateMixedVolumeUI();
        updateMicrophoneLevelUI();
        updateSensitivityUI();
        updateBassUI();
        updateTrebleUI();
        updateProgramsUI();
        updateStreamingProgramsUI();
    });
}

// Runs in place, unlike refreshUIControls(), so call it from work already on the main scheduler.
void BVPHearingAidsViewController::updateHearingAidsPairingSection() {
    updateNameUI();
    updateManufactorNameModelUI();
    updateConnectionUI();
    updateBatteryUI();
}

void BVPHearingAidsViewController::updateConnectionUI() {
    BVPCustomizableHearingAidsListEntry& entry = currentHearingDeviceViewModel();
    const HearingAidDevicePtr& d = _currentHearingDevice;
    // The page model's guard does for these fields, as none of them has an action. Without a
    // device every flag becomes false, which clears what the last device left behind.
    _hearingModel->updateProgrammatically([&] {
        entry.isPaired = d && d->paired;
        entry.isConnected = d && d->connected;
        entry.isConnecting = d && d->connecting;
        entry.isLeftConnected = d && d->left.connected;
        entry.isRightConnected = d && d->right.connected;
        entry.isLeftAvailable = d && d->left.available;
        entry.isRightAvailable = d && d->right.available;
    });
    // Posted, so the text follows the flags in a later turn.
    updateAvailability(entry);
}

void BVPHearingAidsViewController::updateBatteryUI() {
    BVPCustomizableHearingAidsListEntry& entry = currentHearingDeviceViewModel();
    const HearingAidDevicePtr& d = _currentHearingDevice;
    _hearingModel->updateProgrammatically([&] {
        // No device reads as an empty battery, not as an unknown level.
        entry.leftHearingAidsBatteryLevel = d ? d->left.battery : 0.0;
        entry.rightHearingAidsBatteryLevel = d ? d->right.battery : 0.0;
    });
}

void BVPHearingAidsViewController::updateNameUI() {
    BVPCustomizableHearingAidsListEntry& entry = currentHearingDeviceViewModel();
    _hearingModel->updateProgrammatically(
        [&] { entry.name = _currentHearingDevice ? _currentHearingDevice->name : QString(); });
}

void BVPHearingAidsViewController::updateManufactorNameModelUI() {
    BVPCustomizableHearingAidsListEntry& entry = currentHearingDeviceViewModel();
    _hearingModel->updateProgrammatically([&] { entry.manufactorModelDetails = getManufactorModel(_currentHearingDevice); });
}

// The texts are filled in as the device gives them (a placeholder in a name
// stays as typed). A maker or model the device does not name leaves no gap,
// and an ear naming neither has no line: nothing but "(Right)" tells nothing.
QString BVPHearingAidsViewController::getManufactorModel(const HearingAidDevicePtr& device) const {
    if (!device) return QString();
    // The first name belongs to the left ear and the last to the right, so a list with one name
    // serves both.
    const QStringList m = device->manufacturers;
    const QStringList l = device->models;
    const QString firstM = m.isEmpty() ? QString() : m.first();
    const QString lastM = m.isEmpty() ? QString() : m.last();
    const QString firstL = l.isEmpty() ? QString() : l.first();
    const QString lastL = l.isEmpty() ? QString() : l.last();
    const QString format = Platform::hearingLocalizedString(QStringLiteral("HearingAidDescription"));
    auto line = [&](const QString& maker, const QString& model, const char* label) {
        if (maker.trimmed().isEmpty() && model.trimmed().isEmpty()) return QString();
        const QString text = format.arg(maker, model, Platform::hearingLocalizedString(QString::fromLatin1(label)));
        // Closes the gap a missing part leaves in the format; with both parts present the text is
        // kept exactly, including double spaces.
        return maker.isEmpty() || model.isEmpty() ? text.simplified() : text;
    };
    const QString left = line(firstM, firstL, "LeftHearingAidLabel");
    const QString right = line(lastM, lastL, "RightHearingAidLabel");
    if (device->left.available && device->right.available) {
        // Two ears with the same maker and model share one line: makers [M] and models [X] give a
        // single line, while models [X, Y] give two.
        if (firstM == lastM && firstL == lastL) return line(firstM, firstL, "LeftRightHearingAidLabel");
        // At least one side is empty here, so joining them gives the other without a stray line
        // break.
        if (left.isEmpty() || right.isEmpty()) return left + right;
        return left + QLatin1Char('\n') + right;
    }
    // With neither ear available the right ear's line is used.
    return device->left.available ? left : right;
}

// Availability, ear streaming and multidevice ------------------------------------------

// The line always describes the paired device and the server, whichever
// entry shows it.
QString BVPHearingAidsViewController::availabilityLine() const {
    // Each step replaces the text with a more specific one and returns at the first condition that
    // fails: not paired, not connected, connected, and last connected on a named device.
    QString line = Platform::hearingLocalizedString(QStringLiteral("HearingAidNotPaired"));
    if (!_currentHearingDevice || !_currentHearingDevice->paired) return line;
    line = Platform::hearingLocalizedString(QStringLiteral("HearingAidNotConnected"));
    if (!hearingAidServer().isHearingAidReachable()) return line;
    line = Platform::hearingLocalizedString(QStringLiteral("HearingAidConnected"));
    const QString device = hearingAidServer().connectedDeviceName();
    if (device.isEmpty()) return line;
    return hearingFormat(Platform::hearingLocalizedString(QStringLiteral("HearingAidConnectedOnDevice")), device);
}

// The posted work holds a nearby entry until it has run.
void BVPHearingAidsViewController::updateAvailability(const BVPHearingAidsListEntryPtr& entry) {
    // The line is worked out when the posted work runs, so it matches the current device and
    // server at that moment.
    if (!entry) return;
    onMain([this, entry] { entry->availabilityStatus = availabilityLine(); });
}

void BVPHearingAidsViewController::updateAvailability(const QList<BVPHearingAidsListEntryPtr>& entries) {
    if (entries.isEmpty()) return;
    onMain([this, entries] {
        // Computed once, as it does not depend on the entry.
        const QString line = availabilityLine();
        for (const BVPHearingAidsListEntryPtr& entry : entries) entry->availabilityStatus = line;
    });
}

void BVPHearingAidsViewController::updateAvailability(BVPCustomizableHearingAidsListEntry& entry) {
    // This entry comes as a plain reference, so the posted work cannot keep it alive; the QPointer
    // turns null if it is deleted first.
    QPointer<BVPCustomizableHearingAidsListEntry> target(&entry);
    onMain([this, target] {
        if (target) target->availabilityStatus = availabilityLine();
    });
}

void BVPHearingAidsViewController::updateStreamAvailablility() {
    BVPCustomizableHearingAidsListEntry& e = currentHearingDeviceViewModel();
    const HearingAidDevicePtr& d = _currentHearingDevice;
    // A simulated device shows its switches without being reachable. mayShow implies a device,
    // which is why the lines below can dereference d after testing it.
    const bool mayShow = d && d->paired && (hearingAidsReachable() || d->isSimulatedDevice);
    // Uses the entry's own guard, not the page model's: that is the one its fields with actions
    // check.
    e.updateProgrammatically([&] {
        e.shouldShowStreamToLeftHearingAids = mayShow && d->hasLeftHearingAid();
        e.shouldShowStreamToRightHearingAids = mayShow && d->hasRightHearingAid();
    });
}

void BVPHearingAidsViewController::updateStreamUI() {
    // Visibility is settled before the values are written.
    updateStreamAvailablility();
    BVPCustomizableHearingAidsListEntry& e = currentHearingDeviceViewModel();
    e.updateProgrammatically([&] {
        const bool left = hearingAidSettings().streamToLeftAid();
        const bool right = hearingAidSettings().streamToRightAid();
        // Written just when different, because even an equal assignment counts as one for this
        // field. The guard keeps the stored value from being sent back to the settings as an edit.
        if (e.streamToLeftHearingAids.get() != left) e.streamToLeftHearingAids = left;
        if (e.streamToRightHearingAids.get() != right) e.streamToRightHearingAids = right;
    });
}

void BVPHearingAidsViewController::updateMultideviceSettingsUI() {
    BVPCustomizableHearingAidsListEntry& e = currentHearingDeviceViewModel();
    const HearingAidDevicePtr& d = _currentHearingDevice;
    e.updateProgrammatically([&] {
        // Needs a stored pairing made outside Ombrel, but not a reachable device, so the switch
        // stays while the device is out of range, unlike the stream switches.
        e.shouldShowMultideviceSettings =
            d && d->paired && !hearingAidSettings().pairedThroughOmbrel() && hearingAidSettings().hasPairedHearingAids();
        // Without the guard this would call updateMultideviceSettings() on each refresh.
        e.multideviceSettings = hearingAidSettings().multideviceSettings();
    });
}

void BVPHearingAidsViewController::updateStreamToLeftHearingAids(QObject*) {
    // Stores the switch as it stands. If the settings answer through their update block,
    // updateStreamUI() finds the same value and leaves the field alone, so there is no loop.
    hearingAidSettings().setStreamToLeftAid(currentHearingDeviceViewModel().streamToLeftHearingAids);
}

void BVPHearingAidsViewController::updateStreamToRightHearingAids(QObject*) {
    hearingAidSettings().setStreamToRightAid(currentHearingDeviceViewModel().streamToRightHearingAids);
}

void BVPHearingAidsViewController::updateMultideviceSettings(QObject*) {
    const bool value = currentHearingDeviceViewModel().multideviceSettings;
    // The field tells on repeated assignments too; the comparison keeps those from writing the
    // settings again and setting off their update block.
    if (value != hearingAidSettings().multideviceSettings()) hearingAidSettings().setMultideviceSettings(value);
}

#include "moc_BVPHearingAidsViewController.cpp"
