#include "Pages/HearingDevices/BVPHearingAidsViewController.h"

#include "Framework/BVPClassicAlert.h"
#include "Framework/BVPHelpAnchors.h"
#include "Framework/BVPUtilities.h"
#include "Pages/HearingDevices/BVPHearingAidsViewVistra.h"
#include "Platform/ApplicationActivation.h"
#include "Platform/ApplicationLifecycle.h"
#include "Platform/BackgroundJob.h"
#include "Platform/HearingDeviceIdentifiers.h"
#include "Platform/HearingLocalization.h"
#include "Platform/HearingNotifications.h"
#include "Platform/Log.h"
#include "Platform/NotificationCenter.h"
#include "Platform/Services.h"
#include "Platform/Simulated/SimulatedBluetoothManager.h"

#include <QMessageBox>
#include <algorithm>
#include <cmath>
#include <utility>

using Platform::HearingAidDevicePtr;
using Platform::HearingAidDevices;
using Platform::HearingAidProgramPtr;
using Platform::HearingAidPrograms;
using Platform::HearingVolume;
using Platform::kHearingEarBoth;
using Platform::kHearingEarLeft;
using Platform::kHearingEarRight;
namespace HearingProperty = Platform::HearingProperty;

namespace {

#define BVP_HEARING_LOG() BVLOG_AREA_INFO(Platform::kHearingAidsLogArea)

Platform::SimulatedHearingAidServer& hearingAidServer() { return Platform::SimulatedHearingAidServer::shared(); }
Platform::SimulatedHearingAidSettings& hearingAidSettings() { return Platform::SimulatedHearingAidSettings::shared(); }
Platform::SimulatedBluetoothManager& hearingBluetooth() { return Platform::SimulatedBluetoothManager::shared(); }

// The group code of a volume-like control (its left-ear identifier).
quint64 hearingGroupProperty(HearingVolume kind) {
    return Platform::HearingAidDevice::propertyOf(kind, kHearingEarLeft);
}

QString hearingDeviceList(const HearingAidDevices& devices) {
    QStringList names;
    for (const HearingAidDevicePtr& device : devices)
        if (device) names << QStringLiteral("%1 (%2)").arg(device->name, device->identifier);
    return QStringLiteral("[") + names.join(QStringLiteral(", ")) + QStringLiteral("]");
}

QString hearingMapText(const QVariantMap& map) {
    QStringList parts;
    for (auto it = map.begin(); it != map.end(); ++it) {
        const QVariant& v = it.value();
        parts << it.key() + QStringLiteral(" = ") +
                     (v.typeId() == QMetaType::QVariantMap ? hearingMapText(v.toMap()) : v.toString());
    }
    return QStringLiteral("{") + parts.join(QStringLiteral("; ")) + QStringLiteral("}");
}

// A property identifier given as text, or none when it is no number.
std::optional<quint64> hearingPropertyIdentifier(const QString& text) {
    bool ok = false;
    const quint64 id = text.toULongLong(&ok);
    if (!ok) return std::nullopt;
    return id;
}

// A tone value as the device's signed 8-bit level: the whole-number part,
// within -128 to 127.
qint8 hearingToneLevel(double value) {
    if (!std::isfinite(value)) return 0;
    return qint8(std::clamp(std::trunc(value), -128.0, 127.0));
}

// Substitutes each argument once, so a name holding "%1" shows as typed.
QString hearingFormat(const QString& format, const QString& argument) { return format.arg(argument); }

} // namespace

// Life cycle ------------------------------------------------------------------

BVPHearingAidsViewController::BVPHearingAidsViewController(QObject* parent) : BVPOptionsViewController(parent) {
    setVistraViewGeneratorClass(&BVPHearingAidsViewGenerator::viewWithModel);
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
    *_alive = false;
    hearingAidServer().removeHandlers(this);
    hearingAidServer().setDelegate(nullptr);
    _observers.clear();
    if (_currentHearingDevice) _currentHearingDevice->keepInSync = false;
    if (_pairingManagerTimer) Platform::Scheduler::main().cancel(_pairingManagerTimer);
    _unregisterFromPairingAgent();
}

QString BVPHearingAidsViewController::helpAnchorForCurrentState() const {
    return QString::fromLatin1(BVPHelpAnchorHearingAids);
}

void BVPHearingAidsViewController::readPreferences(QObject* sender) {
    BVPOptionsViewController::readPreferences(sender);
    updateBluetoothUI();
}

void BVPHearingAidsViewController::onMain(std::function<void()> work) { postIfAlive(_alive, std::move(work)); }

void BVPHearingAidsViewController::postIfAlive(const std::weak_ptr<bool>& alive, std::function<void()> work) {
    Platform::Scheduler::main().post([alive, work = std::move(work)] {
        if (alive.lock()) work();
    });
}

void BVPHearingAidsViewController::registerBluetoothNotification() {
    Platform::NotificationCenter& center = Platform::Services::current().localCenter();
    for (const char* name : {Platform::kBluetoothAvailabilityChangedNotification,
                             Platform::kBluetoothPowerChangedNotification,
                             Platform::kBluetoothDenyListChangedNotification})
        _observers.push_back(center.observe(QString::fromLatin1(name),
                                            [this](const Platform::Notification&) { bluetoothAvailabilityHasChanged(); }));
    _observers.push_back(center.observe(QString::fromLatin1(Platform::kBluetoothConnectionStatusChangedNotification),
                                        [this](const Platform::Notification&) { displayJVNWarningIfNeed(); }));
}

void BVPHearingAidsViewController::registerAppActiveStatusNotification() {
    Platform::ApplicationActivation::start();
    Platform::ApplicationLifecycle::start();
    Platform::NotificationCenter& local = Platform::Services::current().localCenter();
    _observers.push_back(local.observe(QString::fromLatin1(Platform::kApplicationWillBecomeActiveNotification),
                                       [this](const Platform::Notification&) { _activateScanningHearingAids(); }));
    for (const char* name :
         {Platform::kApplicationDidResignActiveNotification, Platform::kApplicationWillTerminateNotification})
        _observers.push_back(local.observe(QString::fromLatin1(name),
                                           [this](const Platform::Notification&) { _deactivateScanningHearingAids(); }));
    Platform::NotificationCenter& distributed = Platform::Services::current().distributedCenter();
    for (const char* name : {kScreenSaverDidStopNotification, kScreenIsUnlockedNotification})
        _observers.push_back(distributed.observe(QString::fromLatin1(name),
                                                 [this](const Platform::Notification&) { _handleScreenBecomesActive(); }));
}

// The paired record, and the stream and multidevice settings another
// process may write, reach the page through the settings' update blocks.
void BVPHearingAidsViewController::listenForChangesInPairedDevices() {
    std::weak_ptr<bool> alive = _alive;
    hearingAidSettings().registerUpdateBlock(
        [this, alive] {
            Platform::Scheduler::main().post([this, alive] {
                if (!alive.lock()) return;
                BVP_HEARING_LOG() << "Paired hearing aids has changed "
                                  << hearingMapText(hearingAidSettings().pairedHearingAids().toMap());
                refreshAvailableDevices();
            });
        },
        QString::fromLatin1(Platform::SimulatedHearingAidSettings::kPairedHearingAids), this);
    for (const char* value :
         {Platform::SimulatedHearingAidSettings::kStreamToLeftAid, Platform::SimulatedHearingAidSettings::kStreamToRightAid})
        hearingAidSettings().registerUpdateBlock([this, alive] { postIfAlive(alive, [this] { updateStreamUI(); }); },
                                                 QString::fromLatin1(value), this);
    hearingAidSettings().registerUpdateBlock(
        [this, alive] { postIfAlive(alive, [this] { updateMultideviceSettingsUI(); }); },
                                             QString::fromLatin1(Platform::SimulatedHearingAidSettings::kMultideviceSettings),
                                             this);
}

void BVPHearingAidsViewController::viewDidAppear() {
    _isViewVisible = true;
    _activateScanningHearingAids();
    hearingAidServer().setMessagePriority(Platform::SimulatedHearingAidServer::Priority::high);
}

void BVPHearingAidsViewController::viewDidDisappear() {
    _isViewVisible = false;
    if (_pairingManagerTimer) Platform::Scheduler::main().cancel(_pairingManagerTimer);
    _pairingManagerTimer = 0;
    unregisterFromPairingAgentEvents();
    _deactivateScanningHearingAids();
    hearingAidServer().setMessagePriority(Platform::SimulatedHearingAidServer::Priority::normal);
}

// Turns Bluetooth on whatever the toggle says: it shows only while it is off.
void BVPHearingAidsViewController::enableBluetoothForHearingAids(QObject*) {
    hearingBluetooth().setPowered(true);
    hearingBluetooth().setDenyListed(false);
    refreshAvailableDevices();
}

void BVPHearingAidsViewController::updateBluetoothUI() {
    onMain([this] { _hearingModel->updateProgrammatically([this] { _hearingModel->bluetoothIsEnabled = isBluetoothOn(); }); });
}

bool BVPHearingAidsViewController::isBluetoothOn() const {
    const Platform::SimulatedBluetoothManager& bluetooth = hearingBluetooth();
    return bluetooth.available() && bluetooth.powered() && !bluetooth.denyListed();
}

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
    hearingAidServer().removeHandlers(this);
    hearingAidServer().setDelegate(nullptr);
    onMain([this] { listenForChangesInProperties(); });
}

// Only a device that does not count as paired is refreshed here.
void BVPHearingAidsViewController::_handleScreenBecomesActive() {
    BVP_HEARING_LOG() << "Screen has become active. Refreshing Hearing Devices Controls";
    if (!hasPairedHearingAids(_currentHearingDevice)) refreshUIControls();
}

void BVPHearingAidsViewController::beginSearchingForAvailableHearingAids() {
    BVP_HEARING_LOG() << "Searching for available hearing aids.";
    if (!isBluetoothOn()) return;
    if (!_pairingManager) _pairingManager = std::make_unique<Platform::BluetoothPeripheralManager>(this);
    refreshAvailableDevices();
}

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
    std::weak_ptr<bool> alive = _alive;
    hearingAidServer().registerAvailableDevicesHandler(this, [this, alive](const HearingAidDevices& devices) {
        BVP_HEARING_LOG() << "Received update about available devices " << hearingDeviceList(devices);
        Platform::Scheduler::main().post([this, alive, devices] {
            if (alive.lock()) updateAvailableDevices(devices);
        });
    });
}

void BVPHearingAidsViewController::updateAvailableDevices(const HearingAidDevices& devices) {
    _availableHearingAidsViewModel.clear();
    if (!devices.isEmpty()) {
        for (const HearingAidDevicePtr& device : devices) {
            if (!device) continue;
            if (hasPairedHearingAids(device)) {
                _currentHearingDevice = device;
                if (!device->requiredPropertiesLoaded) device->loadRequiredProperties();
            }
            const bool named = std::any_of(_availableHearingAidsViewModel.begin(), _availableHearingAidsViewModel.end(),
                                           [&](const BVPHearingAidsListEntryPtr& entry) {
                                               return device->containsPeripheral(entry->deviceUUID);
                                           });
            if (!named) {
                _availableHearingAidsViewModel.append(createHearingAidsUIObject(device));
                continue;
            }
            for (const BVPHearingAidsListEntryPtr& entry : std::as_const(_availableHearingAidsViewModel)) {
                if (entry->deviceUUID.get() != device->identifier) continue;
                entry->isPaired = device->paired;
                entry->isConnected = device->connected;
                entry->isConnecting = device->connecting;
                entry->manufactorModelDetails = getManufactorModel(device);
                entry->disablePairing = hearingAidsFromOmbrel(device);
                updateAvailability(entry);
                displayJVNWarningIfNeed();
                displayLEAWarningIfNeeded(device);
                break;
            }
        }
        updateUIWithAvailableDevices(devices);
    } else {
        updateUIWithContinuousSearch();
    }
    refreshUIControls();
    updateStreamUI();
}

void BVPHearingAidsViewController::updateUIWithAvailableDevices(const HearingAidDevices& devices) {
    onMain([this, devices] {
        _availableHearingAids = devices;
        _hearingModel->updateProgrammatically([this] {
            _hearingModel->availableHearingAids = _availableHearingAidsViewModel;
            _hearingModel->shouldSearchForAvailableHearingAids = false;
        });
    });
}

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

BVPHearingAidsListEntryPtr BVPHearingAidsViewController::createHearingAidsUIObject(const HearingAidDevicePtr& device) {
    auto entry = std::make_shared<BVPCustomizableHearingAidsListEntry>();
    entry->name = device->name;
    entry->manufactorModelDetails = getManufactorModel(device);
    entry->deviceUUID = device->identifier;
    entry->isPaired = device->paired;
    entry->isConnected = device->connected;
    entry->isConnecting = device->connecting;
    entry->disablePairing = hearingAidsFromOmbrel(device);
    updateAvailability(entry);
    displayLEAWarningIfNeeded(device);
    return entry;
}

bool BVPHearingAidsViewController::hasPairedHearingAids(const HearingAidDevicePtr& device) const {
    const bool record = hearingAidSettings().hasPairedHearingAids();
    const bool paired = device && device->paired;
    const bool ombrel = hearingAidSettings().pairedThroughOmbrel();
    BVP_HEARING_LOG() << "Paired hearing aids record: " << record << ", device paired: " << paired
                      << ", paired through Ombrel: " << ombrel;
    return record && paired && !ombrel;
}

bool BVPHearingAidsViewController::hearingAidsFromOmbrel(const HearingAidDevicePtr& device) const {
    const bool ombrel = hearingAidSettings().pairedThroughOmbrel();
    const bool available = device && (device->left.available || device->right.available);
    BVP_HEARING_LOG() << "The hearing device Ombrel paired status: " << int(ombrel) << ", availability: " << int(available);
    return ombrel && !available;
}

// Paired-device state -------------------------------------------------------------

BVPCustomizableHearingAidsListEntry& BVPHearingAidsViewController::currentHearingDeviceViewModel() const {
    return _hearingModel->currentlyPairedHearingAids();
}

bool BVPHearingAidsViewController::hearingAidsReachable() const {
    return _currentHearingDevice && hearingAidServer().isHearingAidReachable() && isBluetoothOn();
}

void BVPHearingAidsViewController::listenForChangesInProperties() {
    std::weak_ptr<bool> alive = _alive;
    hearingAidServer().registerPropertyUpdateHandler(this, [this, alive](const QVariantMap& update) {
        BVP_HEARING_LOG() << "Received update from property update handler " << hearingMapText(update);
        Platform::Scheduler::main().post([this, alive, update] {
            if (alive.lock()) updateWithProperties(update);
        });
    });
    if (_currentHearingDevice && !_currentHearingDevice->requiredPropertiesLoaded && _currentHearingDevice->paired)
        _currentHearingDevice->loadRequiredProperties();
}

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
    const HearingAidDevicePtr device = _currentHearingDevice;
    for (quint64 id : Platform::HearingAidDevice::dependencyOrder(identifiers))
        device->takeReportedValue(values.value(id), id);
    updateUIWithProperties(identifiers);
}

void BVPHearingAidsViewController::updateUIWithProperties(const QList<quint64>& properties) {
    onMain([this, properties] {
        for (quint64 id : properties) {
            switch (id) {
            case HearingProperty::battery: updateBatteryUI(); break;
            case HearingProperty::leftMicrophoneVolume:
            case HearingProperty::rightMicrophoneVolume: updateMicrophoneLevelUI(); break;
            case HearingProperty::leftStreamVolume:
            case HearingProperty::rightStreamVolume:
                updateStreamingVolumeTitle();
                updateStreamingVolumeUI();
                break;
            case HearingProperty::programs: updateProgramList(); break;
            case HearingProperty::selectedProgram: updateProgramsUI(); break;
            case HearingProperty::name:
                updateNameUI();
                updateManufactorNameModelUI();
                break;
            case HearingProperty::connection:
            case HearingProperty::pairingSetup: refreshUIControls(); break;
            case HearingProperty::leftSensitivity:
            case HearingProperty::rightSensitivity: updateSensitivityUI(); break;
            case HearingProperty::streamingPrograms: updateStreamingProgramsUI(); break;
            case HearingProperty::bass: updateBassUI(); break;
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

void BVPHearingAidsViewController::updateHearingAidsPairingSection() {
    updateNameUI();
    updateManufactorNameModelUI();
    updateConnectionUI();
    updateBatteryUI();
}

void BVPHearingAidsViewController::updateConnectionUI() {
    BVPCustomizableHearingAidsListEntry& entry = currentHearingDeviceViewModel();
    const HearingAidDevicePtr& d = _currentHearingDevice;
    _hearingModel->updateProgrammatically([&] {
        entry.isPaired = d && d->paired;
        entry.isConnected = d && d->connected;
        entry.isConnecting = d && d->connecting;
        entry.isLeftConnected = d && d->left.connected;
        entry.isRightConnected = d && d->right.connected;
        entry.isLeftAvailable = d && d->left.available;
        entry.isRightAvailable = d && d->right.available;
    });
    updateAvailability(entry);
}

void BVPHearingAidsViewController::updateBatteryUI() {
    BVPCustomizableHearingAidsListEntry& entry = currentHearingDeviceViewModel();
    const HearingAidDevicePtr& d = _currentHearingDevice;
    _hearingModel->updateProgrammatically([&] {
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

// An empty manufacturer or model list gives empty texts in its place.
QString BVPHearingAidsViewController::getManufactorModel(const HearingAidDevicePtr& device) const {
    if (!device) return QString();
    const QStringList m = device->manufacturers;
    const QStringList l = device->models;
    const QString firstM = m.isEmpty() ? QString() : m.first();
    const QString lastM = m.isEmpty() ? QString() : m.last();
    const QString firstL = l.isEmpty() ? QString() : l.first();
    const QString lastL = l.isEmpty() ? QString() : l.last();
    const QString format = Platform::hearingLocalizedString(QStringLiteral("HearingAidDescription"));
    auto line = [&](const QString& maker, const QString& model, const char* label) {
        return format.arg(maker, model, Platform::hearingLocalizedString(QString::fromLatin1(label)));
    };
    const QString left = line(firstM, firstL, "LeftHearingAidLabel");
    const QString right = line(lastM, lastL, "RightHearingAidLabel");
    if (device->left.available && device->right.available) {
        if (firstM == lastM && firstL == lastL) return line(firstM, firstL, "LeftRightHearingAidLabel");
        return left + QLatin1Char('\n') + right;
    }
    return device->left.available ? left : right;
}

void BVPHearingAidsViewController::cacheVolumeProperties() {
    BVP_HEARING_LOG() << "Cache volume properties.";
    _cachedVolume = true;
    const HearingAidDevicePtr& d = _currentHearingDevice;
    auto read = [&](HearingVolume kind, int ear) { return d ? d->volume(kind, ear) : 0.0; };
    _cachedRight.microphone = read(HearingVolume::microphone, kHearingEarRight);
    _cachedLeft.microphone = read(HearingVolume::microphone, kHearingEarLeft);
    _cachedRight.mixed = read(HearingVolume::mixed, kHearingEarRight);
    _cachedLeft.mixed = read(HearingVolume::mixed, kHearingEarLeft);
    _cachedRight.sensitivity = read(HearingVolume::sensitivity, kHearingEarRight);
    _cachedLeft.sensitivity = read(HearingVolume::sensitivity, kHearingEarLeft);
    _cachedRight.stream = read(HearingVolume::stream, kHearingEarRight);
    _cachedLeft.stream = read(HearingVolume::stream, kHearingEarLeft);
}

void BVPHearingAidsViewController::writeVolume(HearingVolume kind, int ear, double value) {
    if (_currentHearingDevice) _currentHearingDevice->setVolume(kind, ear, value);
}

void BVPHearingAidsViewController::applyAverageVolume() {
    BVP_HEARING_LOG() << "Applying average volume.";
    const HearingAidDevicePtr& d = _currentHearingDevice;
    auto average = [&](HearingVolume kind) {
        return d ? (d->volume(kind, kHearingEarLeft) + d->volume(kind, kHearingEarRight)) * 0.5 : 0.0;
    };
    const double microphone = average(HearingVolume::microphone);
    const double mixed = average(HearingVolume::mixed);
    const double sensitivity = average(HearingVolume::sensitivity);
    const double stream = average(HearingVolume::stream);
    for (auto [kind, value] : {std::pair{HearingVolume::mixed, mixed}, std::pair{HearingVolume::microphone, microphone},
                               std::pair{HearingVolume::sensitivity, sensitivity}, std::pair{HearingVolume::stream, stream}}) {
        writeVolume(kind, kHearingEarRight, value);
        writeVolume(kind, kHearingEarLeft, value);
    }
}

void BVPHearingAidsViewController::applyCachedVolumeProperties(bool force) {
    struct Kind {
        HearingVolume kind;
        double CachedEar::*slot;
        const char* skipped;
    };
    static constexpr Kind kinds[] = {
        {HearingVolume::microphone, &CachedEar::microphone, "Not applying the cached cached microphone volume."},
        {HearingVolume::mixed, &CachedEar::mixed, "Not applying the cached cached main volume."},
        {HearingVolume::sensitivity, &CachedEar::sensitivity, "Not applying the cached sensitivity volume."},
        {HearingVolume::stream, &CachedEar::stream, "Not applying the cached streaming volume."},
    };
    for (const Kind& k : kinds) {
        const bool combined = k.kind == HearingVolume::stream ? shouldShowStreamingVolume(kHearingEarBoth)
                                                              : shouldShowVolume(k.kind, kHearingEarBoth);
        if (force || combined) {
            writeVolume(k.kind, kHearingEarRight, _cachedRight.*k.slot);
            writeVolume(k.kind, kHearingEarLeft, _cachedLeft.*k.slot);
        } else {
            BVP_HEARING_LOG() << k.skipped;
        }
    }
}

// Pairing ---------------------------------------------------------------------------

void BVPHearingAidsViewController::pairHearingDevice(const QString& identifier) {
    if (identifier.isEmpty()) return;
    BVP_HEARING_LOG() << "Connecting to " << identifier << ".";
    for (const HearingAidDevicePtr& device : std::as_const(_availableHearingAids)) {
        if (!device || device->identifier != identifier) continue;
        // The row shows progress from the press on.
        showNearbyConnecting(identifier, true);
        registerForPairingAgentEventsWithCompletion([this, device] {
            _currentHearingDevice = device;
            device->connect();
            showNearbyConnecting(device->identifier, device->connecting);
            device->keepInSync = true;
            device->setValue(true, HearingProperty::pairingSetup);
            device->loadRequiredProperties();
            updateHearingAidsPairingSection();
        });
    }
}

// The agent's delegation is taken as background work; the completion runs on
// the main queue.
void BVPHearingAidsViewController::registerForPairingAgentEventsWithCompletion(std::function<void()> completion) {
    const bool needsManager = !_pairingCentralManager;
    Platform::BluetoothPairingAgentDelegate* agentDelegate = this;
    Platform::runBackgroundJob(
        this,
        [needsManager, agentDelegate] {
            BVP_HEARING_LOG() << "registerForPairingAgentEvents";
            std::shared_ptr<Platform::BluetoothCentralManager> made;
            if (needsManager) made = std::make_shared<Platform::BluetoothCentralManager>();
            Platform::SimulatedBluetoothPairingAgent::shared().setDelegate(agentDelegate);
            return made;
        },
        [this, completion = std::move(completion)](std::shared_ptr<Platform::BluetoothCentralManager> made) {
            if (!_pairingCentralManager) _pairingCentralManager = made ? made : std::make_shared<Platform::BluetoothCentralManager>();
            completion();
        });
}

void BVPHearingAidsViewController::pairingAgentPeerDidRequestPairing(const Platform::BluetoothPeer& peer, int type,
                                                                     const QString&) {
    if (!peer.isPeripheral || !peer.hasTag(QStringLiteral("IsHearingAid"))) {
        BVP_HEARING_LOG() << "Pairing requested for not a hearing aid " << peer.identifier;
        return;
    }
    onMain([this, peer, type] { acceptPairingRequest(peer, type); });
}

void BVPHearingAidsViewController::acceptPairingRequest(const Platform::BluetoothPeer& peer, int type) {
    const QString id = peer.identifier;
    const HearingAidDevicePtr& d = _currentHearingDevice;
    BVP_HEARING_LOG() << "currentDevice paired: " << int(d && d->paired) << " peripheralUUIDs L: "
                      << (d ? d->left.peripheral : QString()) << " R: " << (d ? d->right.peripheral : QString());
    if (!d || !d->paired || id.isEmpty() || (d->left.peripheral != id && d->right.peripheral != id)) return;
    BVP_HEARING_LOG() << "Pairing requested " << id << " - " << d->name;
    Platform::SimulatedBluetoothPairingAgent::shared().respondToPairingRequest(peer, type, true, QString());
    _peripheralsIDs.insert(id);
    const bool leftDone = d->left.peripheral.isEmpty() || _peripheralsIDs.contains(d->left.peripheral);
    const bool rightDone = d->right.peripheral.isEmpty() || _peripheralsIDs.contains(d->right.peripheral);
    if (leftDone && rightDone) startPairingManagerTimer();
}

void BVPHearingAidsViewController::startPairingManagerTimer() {
    if (_pairingManagerTimer) Platform::Scheduler::main().cancel(_pairingManagerTimer);
    BVP_HEARING_LOG() << "Setup pairing manager unregister timer";
    std::weak_ptr<bool> alive = _alive;
    _pairingManagerTimer = Platform::Scheduler::main().postAfter(kPairingAgentHoldMs, [this, alive] {
        if (!alive.lock()) return;
        BVP_HEARING_LOG() << "Pairing manager unregister timer fired";
        _pairingManagerTimer = 0;
        unregisterFromPairingAgentEvents();
    });
}

void BVPHearingAidsViewController::pairingAgentPeerDidFailToCompletePairing(const Platform::BluetoothPeer& peer,
                                                                            const QString& error) {
    if (!peer.isPeripheral || !peer.hasTag(QStringLiteral("IsHearingAid"))) return;
    BVP_HEARING_LOG() << peer.identifier << " - " << error;
    // The attempt is over: the row offers Connect again.
    const QString id = peer.identifier;
    onMain([this, id] {
        for (const HearingAidDevicePtr& device : std::as_const(_availableHearingAids))
            if (device && device->containsPeripheral(id)) showNearbyConnecting(device->identifier, false);
    });
}

void BVPHearingAidsViewController::showNearbyConnecting(const QString& identifier, bool connecting) {
    bool changed = false;
    for (const BVPHearingAidsListEntryPtr& entry : std::as_const(_availableHearingAidsViewModel))
        if (entry->deviceUUID.get() == identifier && entry->isConnecting.get() != connecting) {
            entry->isConnecting = connecting;
            changed = true;
        }
    // The page observes the list, not each nearby entry.
    if (changed) _hearingModel->announceChange();
}

void BVPHearingAidsViewController::unregisterFromPairingAgentEvents() {
    Platform::runBackgroundJob(
        this,
        [] {
            auto& agent = Platform::SimulatedBluetoothPairingAgent::shared();
            return agent.delegate() != nullptr;
        },
        [this](bool) { _unregisterFromPairingAgent(); });
    _peripheralsIDs.clear();
}

void BVPHearingAidsViewController::_unregisterFromPairingAgent() {
    if (!_pairingCentralManager) return;
    BVP_HEARING_LOG() << "unregisterFromPairingAgentEvents";
    auto& agent = Platform::SimulatedBluetoothPairingAgent::shared();
    if (agent.delegate() == static_cast<Platform::BluetoothPairingAgentDelegate*>(this)) agent.setDelegate(nullptr);
    _pairingCentralManager.reset();
}

// Forgetting and repair -------------------------------------------------------------

void BVPHearingAidsViewController::showHearingAlert(const QString& message, const QString& informative,
                                                    std::function<void(int)> completion) {
    BVPClassicAlert alert;
    alert.alertStyle = BVPAlertStyle::warning;
    alert.messageText = message;
    alert.informativeText = informative;
    alert.buttons = {BVPLOCSTR("jyx.hearing.aids.forget.this.device.confirmation.proceed"),
                     Platform::hearingLocalizedString(QStringLiteral("ForgetHearingAidCancel"))};
    alert.iconName = QStringLiteral("hearingdevice.ear");
    _lastAlert = alert.beginSheetModalForWindow(deepestWindow(), std::move(completion));
}

QMessageBox* BVPHearingAidsViewController::lastAlert() const { return _lastAlert; }

void BVPHearingAidsViewController::forgetHearingAids(const QString& name) {
    if (name.isEmpty()) return;
    const QString message = hearingFormat(BVPLOCSTR("jyx.hearing.aids.forget.this.device.confirmation.header"), name);
    std::weak_ptr<bool> alive = _alive;
    showHearingAlert(message, QString(), [this, alive, name](int response) {
        if (!alive.lock() || response != BVPAlertFirstButtonReturn) return;
        BVP_HEARING_LOG() << "Unpairing " << name << ".";
        onMain([this, name] {
            // Streaming to both ears and no paired record, in one write.
            using Settings = Platform::SimulatedHearingAidSettings;
            if (!hearingAidSettings().setValues({{QString::fromLatin1(Settings::kStreamToRightAid), true},
                                                 {QString::fromLatin1(Settings::kStreamToLeftAid), true},
                                                 {QString::fromLatin1(Settings::kPairedHearingAids), QVariant()}}))
                BVP_HEARING_LOG() << "Not every hearing-aid setting of " << name << " could be reset";
            _currentHearingDevice.reset();
            updateHearingAidsPairingSection();
            beginSearchingForAvailableHearingAids();
        });
    });
}

void BVPHearingAidsViewController::listenForChangesInControlMessage() {
    std::weak_ptr<bool> alive = _alive;
    hearingAidServer().registerControlMessageHandler(this, [this, alive](const QVariantMap& message) {
        BVP_HEARING_LOG() << "Received control message " << hearingMapText(message);
        for (auto it = message.begin(); it != message.end(); ++it) {
            if (it.key() != QLatin1String(Platform::SimulatedHearingAidServer::kControlMessagePayloadKey)) continue;
            bool ok = false;
            const qulonglong value = it.value().toULongLong(&ok);
            if (!ok) {
                BVP_HEARING_LOG() << "Ignoring a control message payload that is not a number: " << it.value().toString();
                continue;
            }
            if (value == 1)
                Platform::Scheduler::main().post([this, alive] {
                    if (alive.lock()) repairHearingAidsWithAlerts();
                });
        }
    });
}

void BVPHearingAidsViewController::repairHearingAidsWithAlerts() {
    std::weak_ptr<bool> alive = _alive;
    showHearingAlert(BVPLOCSTR("jyx.hearing.aids.removed.pairing.title"),
                     BVPLOCSTR("jyx.hearing.aids.removed.pairing.message"), [alive](int response) {
                         if (!alive.lock()) return;
                         if (response != BVPAlertFirstButtonReturn) {
                             BVP_HEARING_LOG() << "User decided not to repair pairing";
                             return;
                         }
                         BVP_HEARING_LOG() << "Removing pairing";
                         // The flag and no paired record, in one write.
                         using Settings = Platform::SimulatedHearingAidSettings;
                         if (!hearingAidSettings().setValues(
                                 {{QString::fromLatin1(Settings::kClearPartialPairing), true},
                                  {QString::fromLatin1(Settings::kPairedHearingAids), QVariant()}}))
                             BVP_HEARING_LOG() << "Not every hearing-aid setting of the pairing could be removed";
                     });
}

// Warnings ----------------------------------------------------------------------

void BVPHearingAidsViewController::displayJVNWarningIfNeed() {
    const bool show = connectedToOldBatteryJVNs();
    _hearingModel->updateProgrammatically([&] { _hearingModel->showFirstGenJVNWarning = show; });
}

std::optional<std::vector<Platform::BluetoothDiscoveredDevice>>
BVPHearingAidsViewController::getConnectedBluetoothDevices() const {
    QString error;
    auto devices = Platform::SimulatedBluetoothDiscovery::shared().devicesForFlags(
        Platform::HearingDeviceIdentifiers::kHearingDiscoveryFlags, &error);
    if (!devices) BVP_HEARING_LOG() << "Getting devices needed for JVN warning failed with: " << error;
    else if (devices->empty()) BVP_HEARING_LOG() << "No bluetooth devices found";
    return devices;
}

bool BVPHearingAidsViewController::connectedToOldBatteryJVNs() const {
    namespace Ids = Platform::HearingDeviceIdentifiers;
    const auto devices = getConnectedBluetoothDevices();
    if (!devices) return false;
    const QList<quint32> checked(Ids::kFirstGenerationProductsChecked.begin(), Ids::kFirstGenerationProductsChecked.end());
    for (const Platform::BluetoothDiscoveredDevice& device : *devices) {
        if (!isOrvelleDevice(device)) continue;
        const bool old = showWarning(device.productID, checked) ||
                         std::find(Ids::kFirstGenerationProductsOthers.begin(), Ids::kFirstGenerationProductsOthers.end(),
                                   device.productID) != Ids::kFirstGenerationProductsOthers.end();
        if (old) {
            BVP_HEARING_LOG() << "Corbix is connected to an old battery JVN";
            return true;
        }
    }
    return false;
}

bool BVPHearingAidsViewController::isOrvelleDevice(const Platform::BluetoothDiscoveredDevice& device) {
    namespace Ids = Platform::HearingDeviceIdentifiers;
    return (device.vendorIDSource == Ids::kVendorIDSourceBluetooth &&
            device.vendorID == Ids::kMakerBluetoothCompanyIdentifier) ||
           (device.vendorIDSource == Ids::kVendorIDSourceUSB && device.vendorID == Ids::kMakerUSBVendorIdentifier);
}

bool BVPHearingAidsViewController::showWarning(quint32 productID, const QList<quint32>& devicesToWarn) {
    return devicesToWarn.contains(productID);
}

void BVPHearingAidsViewController::displayLEAWarningIfNeeded(const HearingAidDevicePtr& device) {
    const bool show = device && (device->left.leaProtocolVersion == 1 || device->right.leaProtocolVersion == 1);
    _hearingModel->updateProgrammatically([&] { _hearingModel->showLEAWarning = show; });
}

// Volume, tone and independent adjustment ------------------------------------------------

bool BVPHearingAidsViewController::shouldAdjustIndependently() const {
    return hearingAidSettings().independentAdjustment();
}

bool BVPHearingAidsViewController::onlyShowIndividualVolume(quint64 property) const {
    return _currentHearingDevice && _currentHearingDevice->onlyShowIndividualVolume(property);
}

bool BVPHearingAidsViewController::bothHearingAidsAreConnected() const {
    return _currentHearingDevice && _currentHearingDevice->left.connected && _currentHearingDevice->right.connected;
}

// The visibility rule of a volume-like control other than streaming volume,
// for one ear or (6) combined.
bool BVPHearingAidsViewController::shouldShowVolume(HearingVolume kind, int ear) const {
    if (kind == HearingVolume::stream) return shouldShowStreamingVolume(ear);
    const HearingAidDevicePtr& d = _currentHearingDevice;
    if (!d) return false;
    const quint64 p = hearingGroupProperty(kind);
    if (ear == kHearingEarLeft) return d->isPropertyAvailable(p, kHearingEarLeft) && onlyShowIndividualVolume(p) && d->left.connected;
    if (ear == kHearingEarRight)
        return d->isPropertyAvailable(p, kHearingEarRight) && onlyShowIndividualVolume(p) && d->right.connected;
    return d->supportsCombinedVolumesFor(p) && d->supportsCombinedVolumes &&
           (d->isPropertyAvailable(p, kHearingEarLeft) || d->isPropertyAvailable(p, kHearingEarRight)) &&
           !shouldAdjustIndependently() && bothHearingAidsAreConnected();
}

bool BVPHearingAidsViewController::shouldShowStreamingVolume(int ear) const {
    const HearingAidDevicePtr& d = _currentHearingDevice;
    if (!d) return false;
    const quint64 p = HearingProperty::leftStreamVolume;
    auto streaming = [](const HearingAidProgramPtr& program) {
        return program && program->selected && program->isStreamOrMixingStream;
    };
    const bool leftStreaming = streaming(d->left.selectedStreamingProgram);
    const bool rightStreaming = streaming(d->right.selectedStreamingProgram);
    if (ear == kHearingEarLeft)
        return leftStreaming && onlyShowIndividualVolume(p) && d->isPropertyAvailable(p, kHearingEarLeft) && d->left.connected;
    if (ear == kHearingEarRight)
        return rightStreaming && onlyShowIndividualVolume(p) && d->isPropertyAvailable(p, kHearingEarRight) &&
               d->right.connected;
    return bothHearingAidsAreConnected() && d->supportsCombinedVolumesFor(p) && d->supportsCombinedVolumes &&
           !shouldAdjustIndependently() &&
           ((leftStreaming && d->isPropertyAvailable(p, kHearingEarLeft)) ||
            (rightStreaming && d->isPropertyAvailable(p, kHearingEarRight)));
}

bool BVPHearingAidsViewController::shouldShowTreble() const {
    const HearingAidDevicePtr& d = _currentHearingDevice;
    return d &&
           (d->isPropertyAvailable(HearingProperty::treble, kHearingEarLeft) ||
            d->isPropertyAvailable(HearingProperty::treble, kHearingEarRight)) &&
           (d->left.connected || d->right.connected);
}

bool BVPHearingAidsViewController::shouldShowBass() const {
    const HearingAidDevicePtr& d = _currentHearingDevice;
    return d &&
           (d->isPropertyAvailable(HearingProperty::bass, kHearingEarLeft) ||
            d->isPropertyAvailable(HearingProperty::bass, kHearingEarRight)) &&
           (d->left.connected || d->right.connected);
}

void BVPHearingAidsViewController::updateVolumeGroupUI(HearingVolume kind) {
    BVPCustomizableHearingAidsListEntry& e = currentHearingDeviceViewModel();
    const HearingAidDevicePtr d = _currentHearingDevice;
    struct Fields {
        Platform::Published<bool>*show[3];
        Platform::Published<qint64>* steps[3];
        BVField<double>* value[3];
    };
    Fields f{};
    switch (kind) {
    case HearingVolume::mixed:
        f = {{&e.shouldShowMixedVolumeForLeftHearingAids, &e.shouldShowMixedVolumeForRightHearingAids,
              &e.shouldShowMixedVolumeForCombinedHearingAids},
             {&e.leftMixedVolumeSteps, &e.rightMixedVolumeSteps, &e.combinedMixedVolumeSteps},
             {&e.mixedVolumeForLeftHearingAids, &e.mixedVolumeForRightHearingAids, &e.mixedVolumeCombinedHearingAids}};
        break;
    case HearingVolume::microphone:
        f = {{&e.shouldShowMicrophoneLevelForLeftHearingAids, &e.shouldShowMicrophoneLevelForRightHearingAids,
              &e.shouldShowMicrophoneLevelForCombinedHearingAids},
             {&e.leftMicrophoneVolumeSteps, &e.rightMicrophoneVolumeSteps, &e.combinedMicrophoneVolumeSteps},
             {&e.microphoneLevelForLeftHearingAids, &e.microphoneLevelForRightHearingAids,
              &e.microphoneLevelForCombinedHearingAids}};
        break;
    case HearingVolume::sensitivity:
        f = {{&e.shouldShowSensitivityForLeftHearingAids, &e.shouldShowSensitivityForRightHearingAids,
              &e.shouldShowSensitivityForCombinedHearingAids},
             {&e.leftSensitivitySteps, &e.rightSensitivitySteps, &e.combinedSensitivitySteps},
             {&e.sensitivityForLeftHearingAids, &e.sensitivityForRightHearingAids, &e.sensitivityForCombinedHearingAids}};
        break;
    case HearingVolume::stream:
        f = {{&e.shouldShowStreamingVolumeForLeftHearingAids, &e.shouldShowStreamingVolumeForRightHearingAids,
              &e.shouldShowStreamingVolumeForCombinedHearingAids},
             {&e.leftStreamingVolumeSteps, &e.rightStreamingVolumeSteps, &e.combinedStreamingVolumeSteps},
             {&e.streamingVolumeForLeftHearingAids, &e.streamingVolumeForRightHearingAids,
              &e.streamingVolumeForCombinedHearingAids}};
        break;
    }
    e.updateProgrammatically([&] {
        *f.show[0] = shouldShowVolume(kind, kHearingEarLeft);
        *f.show[1] = shouldShowVolume(kind, kHearingEarRight);
        *f.show[2] = shouldShowVolume(kind, kHearingEarBoth);
        const qint64 leftSteps = d ? d->steps(kind, kHearingEarLeft) : 0;
        const qint64 rightSteps = d ? d->steps(kind, kHearingEarRight) : 0;
        *f.steps[0] = leftSteps;
        *f.steps[1] = rightSteps;
        *f.steps[2] = std::max(leftSteps, rightSteps);
        const double left = d ? d->volume(kind, kHearingEarLeft) : 0.0;
        const double right = d ? d->volume(kind, kHearingEarRight) : 0.0;
        *f.value[0] = left;
        *f.value[1] = right;
        const double leftPercent = std::ceil(convertValuesForUI(left));
        const double rightPercent = std::ceil(convertValuesForUI(right));
        if (leftPercent == rightPercent) *f.value[2] = d ? d->volume(kind, kHearingEarLeft) : 0.0;
    });
}

void BVPHearingAidsViewController::updateMixedVolumeUI() { updateVolumeGroupUI(HearingVolume::mixed); }
void BVPHearingAidsViewController::updateMicrophoneLevelUI() { updateVolumeGroupUI(HearingVolume::microphone); }
void BVPHearingAidsViewController::updateSensitivityUI() { updateVolumeGroupUI(HearingVolume::sensitivity); }
void BVPHearingAidsViewController::updateStreamingVolumeUI() { updateVolumeGroupUI(HearingVolume::stream); }

// The combined tone is the left level, or the right one when the left is 0
// and they differ.
void BVPHearingAidsViewController::updateToneUI(bool treble) {
    BVPCustomizableHearingAidsListEntry& e = currentHearingDeviceViewModel();
    const HearingAidDevicePtr& d = _currentHearingDevice;
    const qint8 left = d ? (treble ? d->left.treble : d->left.bass) : 0;
    const qint8 right = d ? (treble ? d->right.treble : d->right.bass) : 0;
    const qint8 combined = (left != right && left == 0) ? right : left;
    e.updateProgrammatically([&] {
        if (treble) {
            e.trebleForCombinedHearingAids = double(combined);
            e.shouldShowTrebleForCombinedHearingAids = shouldShowTreble();
        } else {
            e.bassForCombinedHearingAids = double(combined);
            e.shouldShowBassForCombinedHearingAids = shouldShowBass();
        }
    });
}

void BVPHearingAidsViewController::updateTrebleUI() { updateToneUI(true); }
void BVPHearingAidsViewController::updateBassUI() { updateToneUI(false); }

void BVPHearingAidsViewController::updateStreamingVolumeTitle() {
    BVPCustomizableHearingAidsListEntry& e = currentHearingDeviceViewModel();
    const HearingAidDevicePtr& d = _currentHearingDevice;
    auto nameOf = [](const HearingAidProgramPtr& program) { return program ? program->name : QString(); };
    QString name;
    if (d && e.shouldShowStreamingVolumeForLeftHearingAids) name = nameOf(d->left.selectedStreamingProgram);
    else if (d && e.shouldShowStreamingVolumeForRightHearingAids) name = nameOf(d->right.selectedStreamingProgram);
    else if (d && e.shouldShowStreamingVolumeForCombinedHearingAids) name = nameOf(d->left.selectedStreamingProgram);
    e.streamingProgramHeader = hearingFormat(BVPLOCSTR("jyx.hearing.aids.streaming.volume.title"), name);
}

void BVPHearingAidsViewController::updateShouldAdjustIndepentlyUI() {
    BVPCustomizableHearingAidsListEntry& e = currentHearingDeviceViewModel();
    const HearingAidDevicePtr& d = _currentHearingDevice;
    e.updateProgrammatically([&] {
        e.shouldShowAdjustIndependently = d && d->hasLeftHearingAid() && d->hasRightHearingAid() &&
                                          (d->supportsCombinedPresets || d->supportsCombinedVolumes);
        e.shouldAdjustIndependently = shouldAdjustIndependently();
    });
}

void BVPHearingAidsViewController::updateShouldAdjustIndependently(QObject*) {
    BVPCustomizableHearingAidsListEntry& e = currentHearingDeviceViewModel();
    const bool wanted = e.shouldAdjustIndependently;
    if (wanted == shouldAdjustIndependently()) return;
    BVP_HEARING_LOG() << "The adjust Independently settings have changed.";
    if (wanted) {
        if (_cachedVolume) applyCachedVolumeProperties(shouldAdjustIndependently());
    } else {
        cacheVolumeProperties();
        applyAverageVolume();
    }
    updateAdjustIndepdentlyControls();
}

void BVPHearingAidsViewController::updateAdjustIndepdentlyControls() {
    onMain([this] {
        hearingAidSettings().setIndependentAdjustment(currentHearingDeviceViewModel().shouldAdjustIndependently);
        updateMicrophoneLevelUI();
        updateMixedVolumeUI();
        updateSensitivityUI();
        updateStreamingVolumeUI();
        updateProgramsUI();
        updateStreamingProgramsUI();
    });
}

void BVPHearingAidsViewController::updateMixedVolumeForLeftHearingAids(QObject*) {
    writeVolume(HearingVolume::mixed, kHearingEarLeft, currentHearingDeviceViewModel().mixedVolumeForLeftHearingAids);
}
void BVPHearingAidsViewController::updateMixedVolumeForRightHearingAids(QObject*) {
    writeVolume(HearingVolume::mixed, kHearingEarRight, currentHearingDeviceViewModel().mixedVolumeForRightHearingAids);
}
void BVPHearingAidsViewController::updateMixedVolumeForCombinedHearingAids(QObject*) {
    const double v = currentHearingDeviceViewModel().mixedVolumeCombinedHearingAids;
    writeVolume(HearingVolume::mixed, kHearingEarLeft, v);
    writeVolume(HearingVolume::mixed, kHearingEarRight, v);
}
void BVPHearingAidsViewController::updateMicrophoneLevelForLeftHearingAids(QObject*) {
    writeVolume(HearingVolume::microphone, kHearingEarLeft,
                currentHearingDeviceViewModel().microphoneLevelForLeftHearingAids);
}
void BVPHearingAidsViewController::updateMicrophoneLevelForRightHearingAids(QObject*) {
    writeVolume(HearingVolume::microphone, kHearingEarRight,
                currentHearingDeviceViewModel().microphoneLevelForRightHearingAids);
}
void BVPHearingAidsViewController::updateMicrophoneLevelForCombinedHearingAids(QObject*) {
    const double v = currentHearingDeviceViewModel().microphoneLevelForCombinedHearingAids;
    writeVolume(HearingVolume::microphone, kHearingEarLeft, v);
    writeVolume(HearingVolume::microphone, kHearingEarRight, v);
}
void BVPHearingAidsViewController::updateSensitivityForLeftHearingAids(QObject*) {
    writeVolume(HearingVolume::sensitivity, kHearingEarLeft, currentHearingDeviceViewModel().sensitivityForLeftHearingAids);
}
void BVPHearingAidsViewController::updateSensitivityForRightHearingAids(QObject*) {
    writeVolume(HearingVolume::sensitivity, kHearingEarRight,
                currentHearingDeviceViewModel().sensitivityForRightHearingAids);
}
void BVPHearingAidsViewController::updateSensitivityForCombinedHearingAids(QObject*) {
    const double v = currentHearingDeviceViewModel().sensitivityForCombinedHearingAids;
    writeVolume(HearingVolume::sensitivity, kHearingEarLeft, v);
    writeVolume(HearingVolume::sensitivity, kHearingEarRight, v);
}
void BVPHearingAidsViewController::updateStreamingVolumeForLeftHearingAids(QObject*) {
    writeVolume(HearingVolume::stream, kHearingEarLeft, currentHearingDeviceViewModel().streamingVolumeForLeftHearingAids);
}
void BVPHearingAidsViewController::updateStreamingVolumeForRightHearingAids(QObject*) {
    writeVolume(HearingVolume::stream, kHearingEarRight, currentHearingDeviceViewModel().streamingVolumeForRightHearingAids);
}
void BVPHearingAidsViewController::updateStreamingVolumeForCombinedHearingAids(QObject*) {
    const double v = currentHearingDeviceViewModel().streamingVolumeForCombinedHearingAids;
    writeVolume(HearingVolume::stream, kHearingEarLeft, v);
    writeVolume(HearingVolume::stream, kHearingEarRight, v);
}

// Tone levels are clamped to the device's 8-bit range before they are sent.
void BVPHearingAidsViewController::updateTrebleForCombinedHearingAids(QObject*) {
    if (!_currentHearingDevice) return;
    const qint8 level = hearingToneLevel(currentHearingDeviceViewModel().trebleForCombinedHearingAids);
    _currentHearingDevice->setTreble(kHearingEarLeft, level);
    _currentHearingDevice->setTreble(kHearingEarRight, level);
}
void BVPHearingAidsViewController::updateBassForCombinedHearingAids(QObject*) {
    if (!_currentHearingDevice) return;
    const qint8 level = hearingToneLevel(currentHearingDeviceViewModel().bassForCombinedHearingAids);
    _currentHearingDevice->setBass(kHearingEarLeft, level);
    _currentHearingDevice->setBass(kHearingEarRight, level);
}

// Programs ---------------------------------------------------------------------------

HearingAidPrograms BVPHearingAidsViewController::getAvailableProgramsForHearingAids(int ear, bool isMixingStream) const {
    const HearingAidDevicePtr& d = _currentHearingDevice;
    if (!d) return {};
    const HearingAidPrograms* all = ear == kHearingEarLeft    ? &d->leftPrograms
                                    : ear == kHearingEarRight ? &d->rightPrograms
                                    : ear == kHearingEarBoth  ? &d->combinedPrograms
                                                              : nullptr;
    if (!all) return {};
    HearingAidPrograms result;
    for (const HearingAidProgramPtr& program : *all)
        if (program && program->isMixingStream == isMixingStream) result << program;
    return result;
}

HearingAidPrograms BVPHearingAidsViewController::addOffOptionForPrograms(int ear, bool isMixingStream) const {
    HearingAidPrograms programs = getAvailableProgramsForHearingAids(ear, isMixingStream);
    if (programs.isEmpty()) return programs;
    HearingAidProgramPtr off = Platform::HearingAidProgram::blank();
    off->name = BVPLOCSTR("jyx.hearing.aids.off.streaming.program");
    off->category = 0;
    off->index = _offProgramIndexValue;
    off->selected = false;
    off->ear = kHearingEarBoth;
    off->syncAttempts = 0;
    programs.prepend(off);
    return programs;
}

void BVPHearingAidsViewController::updateProgramList() {
    BVPCustomizableHearingAidsListEntry& e = currentHearingDeviceViewModel();
    e.updateProgrammatically([&] {
        e.programsForLeftHearingAids = getAvailableProgramsForHearingAids(kHearingEarLeft, false);
        e.programsForRightHearingAids = getAvailableProgramsForHearingAids(kHearingEarRight, false);
        e.programsForCombinedHearingAids = getAvailableProgramsForHearingAids(kHearingEarBoth, false);
        e.streamingProgramsForLeftHearingAids = addOffOptionForPrograms(kHearingEarLeft, true);
        e.streamingProgramsForRightHearingAids = addOffOptionForPrograms(kHearingEarRight, true);
        e.streamingProgramsForCombinedHearingAids = addOffOptionForPrograms(kHearingEarBoth, true);
    });
}

bool BVPHearingAidsViewController::shouldShowPrograms(int ear) const {
    const HearingAidDevicePtr& d = _currentHearingDevice;
    if (!d) return false;
    if (ear == kHearingEarLeft)
        return !d->leftPrograms.isEmpty() && d->left.connected && !d->showsCombinedProgramsNow() && hearingAidsReachable();
    if (ear == kHearingEarRight)
        return !d->rightPrograms.isEmpty() && d->right.connected && !d->showsCombinedProgramsNow() && hearingAidsReachable();
    return !d->allPrograms.isEmpty() && d->showsCombinedProgramsNow() && (d->left.connected || d->right.connected) &&
           hearingAidsReachable();
}

bool BVPHearingAidsViewController::shouldShowStreamingPrograms(int ear) const {
    const HearingAidDevicePtr& d = _currentHearingDevice;
    if (!d) return false;
    const bool some = !getAvailableProgramsForHearingAids(ear, true).isEmpty();
    if (ear == kHearingEarLeft) return some && d->left.connected && !d->showsCombinedProgramsNow() && hearingAidsReachable();
    if (ear == kHearingEarRight) return some && d->right.connected && !d->showsCombinedProgramsNow() && hearingAidsReachable();
    return some && !shouldAdjustIndependently() && d->showsCombinedProgramsNow() && bothHearingAidsAreConnected() &&
           hearingAidsReachable();
}

void BVPHearingAidsViewController::updateProgramsUI() {
    BVPCustomizableHearingAidsListEntry& e = currentHearingDeviceViewModel();
    const HearingAidDevicePtr& d = _currentHearingDevice;
    auto indexOf = [](const HearingAidProgramPtr& program) { return program ? program->index : quint8(0); };
    e.updateProgrammatically([&] {
        e.shouldShowProgramsForLeftHearingAids = shouldShowPrograms(kHearingEarLeft);
        e.shouldShowProgramsForRightHearingAids = shouldShowPrograms(kHearingEarRight);
        e.shouldShowProgramsForCombinedHearingAids = shouldShowPrograms(kHearingEarBoth);
        const quint8 combined = e.selectedProgramForCombinedHearingAids;
        const quint8 left = e.selectedProgramForLeftHearingAids;
        const quint8 right = e.selectedProgramForRightHearingAids;
        const quint8 leftSelected = indexOf(d ? d->left.selectedProgram : nullptr);
        const quint8 rightSelected = indexOf(d ? d->right.selectedProgram : nullptr);
        if (shouldShowPrograms(kHearingEarBoth) && leftSelected != combined) {
            e.selectedProgramForCombinedHearingAids = leftSelected;
            return;
        }
        if (shouldShowPrograms(kHearingEarLeft) && leftSelected != left) e.selectedProgramForLeftHearingAids = leftSelected;
        if (shouldShowPrograms(kHearingEarRight) && rightSelected != right)
            e.selectedProgramForRightHearingAids = rightSelected;
    });
}

void BVPHearingAidsViewController::updateStreamingProgramsUI() {
    BVPCustomizableHearingAidsListEntry& e = currentHearingDeviceViewModel();
    const HearingAidDevicePtr& d = _currentHearingDevice;
    auto indexOf = [](const HearingAidProgramPtr& program) { return program ? program->index : quint8(0); };
    auto mixing = [](const HearingAidProgramPtr& program) { return program && program->isMixingStream; };
    e.updateProgrammatically([&] {
        const bool showLeft = shouldShowStreamingPrograms(kHearingEarLeft);
        const bool showRight = shouldShowStreamingPrograms(kHearingEarRight);
        const bool showCombined = shouldShowStreamingPrograms(kHearingEarBoth);
        e.shouldShowStreamingProgramsForLeftHearingAids = showLeft;
        e.shouldShowStreamingProgramsForRightHearingAids = showRight;
        e.shouldShowStreamingProgramsForCombinedHearingAids = showCombined;
        const quint8 combined = e.selectedStreamingProgramForCombinedHearingAids;
        const quint8 left = e.selectedStreamingProgramForLeftHearingAids;
        const quint8 right = e.selectedStreamingProgramForRightHearingAids;
        const HearingAidProgramPtr leftProgram = d ? d->left.selectedStreamingProgram : nullptr;
        const HearingAidProgramPtr rightProgram = d ? d->right.selectedStreamingProgram : nullptr;
        if (showCombined && indexOf(leftProgram) != combined) {
            e.selectedStreamingProgramForCombinedHearingAids =
                mixing(leftProgram) && mixing(rightProgram) ? indexOf(leftProgram) : _offProgramIndexValue;
            return;
        }
        if (showLeft && indexOf(leftProgram) != left)
            e.selectedStreamingProgramForLeftHearingAids = mixing(leftProgram) ? indexOf(leftProgram) : _offProgramIndexValue;
        if (showRight && indexOf(rightProgram) != right)
            e.selectedStreamingProgramForRightHearingAids =
                mixing(rightProgram) ? indexOf(rightProgram) : _offProgramIndexValue;
    });
    updateStreamingVolumeTitle();
    updateStreamingVolumeUI();
}

HearingAidProgramPtr BVPHearingAidsViewController::findSelectedProgram(const HearingAidPrograms& programs, quint8 index) {
    for (const HearingAidProgramPtr& program : programs)
        if (program && program->index == index) return program;
    return nullptr;
}

void BVPHearingAidsViewController::selectProgram(const HearingAidProgramPtr& program, int ear) {
    if (!program || program->selected) return;
    program->selected = true;
    if (_currentHearingDevice) _currentHearingDevice->selectProgram(program, ear);
}

void BVPHearingAidsViewController::deselectAllPrograms(const HearingAidPrograms& programs, int ear) {
    for (const HearingAidProgramPtr& program : programs) {
        if (!program || !program->selected) continue;
        program->selected = false;
        if (_currentHearingDevice) _currentHearingDevice->selectProgram(program, ear);
    }
}

// The off index (also a device program that carries it) clears the ear's
// streaming selections.
void BVPHearingAidsViewController::updateSelectedStreamingProgram(int ear, quint8 selected,
                                                                  const HearingAidPrograms& programs) {
    if (selected == _offProgramIndexValue) {
        deselectAllPrograms(getAvailableProgramsForHearingAids(ear, true), ear);
        return;
    }
    if (HearingAidProgramPtr program = findSelectedProgram(programs, selected)) selectProgram(program, ear);
}

void BVPHearingAidsViewController::selectOrdinaryProgram(int ear, quint8 selected) {
    for (const HearingAidProgramPtr& program : getAvailableProgramsForHearingAids(ear, false)) {
        if (program->index != selected) continue;
        selectProgram(program, ear);
        break;
    }
}

void BVPHearingAidsViewController::updateSelectedProgramForLeftHearingAids(QObject*) {
    selectOrdinaryProgram(kHearingEarLeft, currentHearingDeviceViewModel().selectedProgramForLeftHearingAids);
}
void BVPHearingAidsViewController::updateSelectedProgramForRightHearingAids(QObject*) {
    selectOrdinaryProgram(kHearingEarRight, currentHearingDeviceViewModel().selectedProgramForRightHearingAids);
}
void BVPHearingAidsViewController::updateSelectedProgramForCombinedHearingAids(QObject*) {
    selectOrdinaryProgram(kHearingEarBoth, currentHearingDeviceViewModel().selectedProgramForCombinedHearingAids);
}
void BVPHearingAidsViewController::updateSelectedStreamingProgramForLeftHearingAids(QObject*) {
    updateSelectedStreamingProgram(kHearingEarLeft, currentHearingDeviceViewModel().selectedStreamingProgramForLeftHearingAids,
                                   getAvailableProgramsForHearingAids(kHearingEarLeft, true));
}
void BVPHearingAidsViewController::updateSelectedStreamingProgramForRightHearingAids(QObject*) {
    updateSelectedStreamingProgram(kHearingEarRight,
                                   currentHearingDeviceViewModel().selectedStreamingProgramForRightHearingAids,
                                   getAvailableProgramsForHearingAids(kHearingEarRight, true));
}
void BVPHearingAidsViewController::updateSelectedStreamingProgramForCombinedHearingAids(QObject*) {
    updateSelectedStreamingProgram(kHearingEarBoth,
                                   currentHearingDeviceViewModel().selectedStreamingProgramForCombinedHearingAids,
                                   getAvailableProgramsForHearingAids(kHearingEarBoth, true));
}

// Availability, ear streaming and multidevice ------------------------------------------

// The line always describes the paired device and the server, whichever
// entry shows it.
QString BVPHearingAidsViewController::availabilityLine() const {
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
    if (!entry) return;
    onMain([this, entry] { entry->availabilityStatus = availabilityLine(); });
}

void BVPHearingAidsViewController::updateAvailability(BVPCustomizableHearingAidsListEntry& entry) {
    QPointer<BVPCustomizableHearingAidsListEntry> target(&entry);
    onMain([this, target] {
        if (target) target->availabilityStatus = availabilityLine();
    });
}

void BVPHearingAidsViewController::updateStreamAvailablility() {
    BVPCustomizableHearingAidsListEntry& e = currentHearingDeviceViewModel();
    const HearingAidDevicePtr& d = _currentHearingDevice;
    const bool mayShow = d && d->paired && (hearingAidsReachable() || d->isSimulatedDevice);
    e.updateProgrammatically([&] {
        e.shouldShowStreamToLeftHearingAids = mayShow && d->hasLeftHearingAid();
        e.shouldShowStreamToRightHearingAids = mayShow && d->hasRightHearingAid();
    });
}

void BVPHearingAidsViewController::updateStreamUI() {
    updateStreamAvailablility();
    BVPCustomizableHearingAidsListEntry& e = currentHearingDeviceViewModel();
    e.updateProgrammatically([&] {
        const bool left = hearingAidSettings().streamToLeftAid();
        const bool right = hearingAidSettings().streamToRightAid();
        if (e.streamToLeftHearingAids.get() != left) e.streamToLeftHearingAids = left;
        if (e.streamToRightHearingAids.get() != right) e.streamToRightHearingAids = right;
    });
}

void BVPHearingAidsViewController::updateMultideviceSettingsUI() {
    BVPCustomizableHearingAidsListEntry& e = currentHearingDeviceViewModel();
    const HearingAidDevicePtr& d = _currentHearingDevice;
    e.updateProgrammatically([&] {
        e.shouldShowMultideviceSettings =
            d && d->paired && !hearingAidSettings().pairedThroughOmbrel() && hearingAidSettings().hasPairedHearingAids();
        e.multideviceSettings = hearingAidSettings().multideviceSettings();
    });
}

void BVPHearingAidsViewController::updateStreamToLeftHearingAids(QObject*) {
    hearingAidSettings().setStreamToLeftAid(currentHearingDeviceViewModel().streamToLeftHearingAids);
}

void BVPHearingAidsViewController::updateStreamToRightHearingAids(QObject*) {
    hearingAidSettings().setStreamToRightAid(currentHearingDeviceViewModel().streamToRightHearingAids);
}

void BVPHearingAidsViewController::updateMultideviceSettings(QObject*) {
    const bool value = currentHearingDeviceViewModel().multideviceSettings;
    if (value != hearingAidSettings().multideviceSettings()) hearingAidSettings().setMultideviceSettings(value);
}
