/*
 * Pairing takes the pairing agent's delegation first and connects afterwards, so the requests that
 * follow reach this controller. Those requests are accepted only for the ears of
 * _currentHearingDevice, and their ids gather in _peripheralsIDs until the set is complete; a
 * timer then gives the delegation and the central manager back. Forgetting and repair share one
 * two-button alert, and both end by emptying the paired record in the hearing-aid settings. The
 * last part looks at connected Bluetooth devices and at the device's protocol version to raise or
 * lower two warning flags on the page's model.
 */
#include "Pages/HearingDevices/BVPHearingAidsViewController.h"

#include "Framework/BVPClassicAlert.h"
#include "Framework/BVPUtilities.h"
#include "Pages/HearingDevices/HearingAidsControllerSupport.h"
#include "Platform/BackgroundJob.h"
#include "Platform/HearingDeviceIdentifiers.h"
#include "Platform/HearingLocalization.h"

#include <QMessageBox>
#include <algorithm>

using Platform::HearingAidDevicePtr;
namespace HearingProperty = Platform::HearingProperty;
using namespace HearingAidsControllerSupport;

// Pairing ---------------------------------------------------------------------------

void BVPHearingAidsViewController::pairHearingDevice(const QString& identifier) {
    if (identifier.isEmpty()) return;
    BVP_HEARING_LOG() << "Connecting to " << identifier << ".";
    for (const HearingAidDevicePtr& device : std::as_const(_availableHearingAids)) {
        if (!device || device->identifier != identifier) continue;
        // The connection waits in the completion until the agent's delegate is set. The lambda
        // holds its own pointer to the device, so a change of _availableHearingAids in the
        // meantime doesn't alter which device is connected.
        registerForPairingAgentEventsWithCompletion([this, device] {
            // This has to come before the connect call: acceptPairingRequest compares the peer
            // that asks with _currentHearingDevice and ignores it when neither ear matches.
            _currentHearingDevice = device;
            Platform::Services::current().bluetoothPairingAgent().connectHearingDevice(device);
            device->keepInSync = true;
            hearingAidServer().writeValue(*device, true, HearingProperty::pairingSetup);
            hearingAidServer().loadRequiredProperties(*device);
            updateHearingAidsPairingSection();
        });
    }
}

// The agent's delegation is taken as background work, handed the services
// and their agent (made here, on the main thread, when first asked for); the
// completion runs on the main queue.
void BVPHearingAidsViewController::registerForPairingAgentEventsWithCompletion(std::function<void()> completion) {
    // Read here, on the main thread, so that the background job works from a copy and never
    // touches the member itself.
    const bool needsManager = !_pairingCentralManager;
    Platform::BluetoothPairingAgentDelegate* agentDelegate = this;
    Platform::Services& services = Platform::Services::current();
    Platform::BluetoothPairingAgent& agent = services.bluetoothPairingAgent();
    Platform::runBackgroundJob(
        this,
        [needsManager, agentDelegate, &services, &agent] {
            BVP_HEARING_LOG() << "registerForPairingAgentEvents";
            std::shared_ptr<Platform::BluetoothCentralManager> made;
            if (needsManager) made = std::make_shared<Platform::BluetoothCentralManager>(services);
            agent.setDelegate(agentDelegate);
            return made;
        },
        [this, completion = std::move(completion)](std::shared_ptr<Platform::BluetoothCentralManager> made) {
            // The state may have changed while the job ran. If two registrations overlap, both can
            // make a manager; the first completion keeps its own and the second one's is dropped.
            // If a manager existed at the start but was released since, nothing was made in the
            // background, so one is made here.
            if (!_pairingCentralManager)
                _pairingCentralManager =
                    made ? made : std::make_shared<Platform::BluetoothCentralManager>(Platform::Services::current());
            completion();
        });
}

// Lets through only peripherals tagged as hearing aids and leaves other peers without an answer
// from here. The passkey isn't used.
void BVPHearingAidsViewController::pairingAgentPeerDidRequestPairing(const Platform::BluetoothPeer& peer, int type,
                                                                     const QString&) {
    if (!peer.isPeripheral || !peer.hasTag(QStringLiteral("IsHearingAid"))) {
        BVP_HEARING_LOG() << "Pairing requested for not a hearing aid " << peer.identifier;
        return;
    }
    // The peer is captured by copy, because the reference is only sure to hold during this call
    // while the work runs later on the main queue.
    onMain([this, peer, type] { acceptPairingRequest(peer, type); });
}

// Accepts a request only when the current device is already marked paired and the peer is one of
// its two ears. Each accepted ear is remembered, and the hold timer starts once no ear is
// outstanding.
void BVPHearingAidsViewController::acceptPairingRequest(const Platform::BluetoothPeer& peer, int type) {
    const QString id = peer.identifier;
    const HearingAidDevicePtr& d = _currentHearingDevice;
    BVP_HEARING_LOG() << "currentDevice paired: " << int(d && d->paired) << " peripheralUUIDs L: "
                      << (d ? d->left.peripheral : QString()) << " R: " << (d ? d->right.peripheral : QString());
    // The empty id is refused explicitly, since it would otherwise equal the peripheral of an ear
    // that the device doesn't have.
    if (!d || !d->paired || id.isEmpty() || (d->left.peripheral != id && d->right.peripheral != id)) return;
    BVP_HEARING_LOG() << "Pairing requested " << id << " - " << d->name;
    Platform::Services::current().bluetoothPairingAgent().respondToPairingRequest(peer, type, true, QString());
    _peripheralsIDs.insert(id);
    // An ear without a peripheral counts as done. With left "A" and right "B", a request from A
    // gives true and false, so the timer waits for B; with left "A" and no right ear, A alone is
    // enough.
    const bool leftDone = d->left.peripheral.isEmpty() || _peripheralsIDs.contains(d->left.peripheral);
    const bool rightDone = d->right.peripheral.isEmpty() || _peripheralsIDs.contains(d->right.peripheral);
    if (leftDone && rightDone) startPairingManagerTimer();
}

// Keeps at most one timer pending: a further accepted request for a complete set cancels the
// running one and begins the full 300 seconds, or five minutes, again.
void BVPHearingAidsViewController::startPairingManagerTimer() {
    if (_pairingManagerTimer) Platform::Scheduler::main().cancel(_pairingManagerTimer);
    BVP_HEARING_LOG() << "Setup pairing manager unregister timer";
    const Platform::Lifeline::Token alive = _lifeline.token();
    _pairingManagerTimer = Platform::Scheduler::main().postAfter(kPairingAgentHoldMs, [this, alive] {
        // The token is checked before any member is touched, as the controller may be gone by the
        // time the timer fires.
        if (!alive) return;
        BVP_HEARING_LOG() << "Pairing manager unregister timer fired";
        // Zero means that no timer is pending, so hasPairingTimer() turns false and a later start
        // doesn't try to cancel an id that has already fired.
        _pairingManagerTimer = 0;
        unregisterFromPairingAgentEvents();
    });
}

void BVPHearingAidsViewController::pairingAgentPeerDidFailToCompletePairing(const Platform::BluetoothPeer& peer,
                                                                            const QString& error) {
    if (!peer.isPeripheral || !peer.hasTag(QStringLiteral("IsHearingAid"))) return;
    // The row follows the device's own connecting state, which the server's
    // next list reports; Connect can be pressed again.
    BVP_HEARING_LOG() << peer.identifier << " - " << error;
}

// The job's result isn't used; the completion lets _unregisterFromPairingAgent decide for itself
// what to release. The remembered ids are cleared at once, without waiting for the job, so the
// next pairing counts its ears from the start.
void BVPHearingAidsViewController::unregisterFromPairingAgentEvents() {
    Platform::BluetoothPairingAgent& agent = Platform::Services::current().bluetoothPairingAgent();
    Platform::runBackgroundJob(
        this, [&agent] { return agent.delegate() != nullptr; }, [this](bool) { _unregisterFromPairingAgent(); });
    _peripheralsIDs.clear();
}

// Does nothing without a central manager, so a repeated call is harmless. The delegate is cleared
// only while it is still this controller; one that somebody else has set since stays in place.
void BVPHearingAidsViewController::_unregisterFromPairingAgent() {
    if (!_pairingCentralManager) return;
    BVP_HEARING_LOG() << "unregisterFromPairingAgentEvents";
    auto& agent = Platform::Services::current().bluetoothPairingAgent();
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
    // The order matters: both callers take BVPAlertFirstButtonReturn as the go-ahead, so the
    // proceeding button must stay first and Cancel second.
    alert.buttons = {BVPLOCSTR("jyx.hearing.aids.forget.this.device.confirmation.proceed"),
                     Platform::hearingLocalizedString(QStringLiteral("ForgetHearingAidCancel"))};
    alert.iconName = QStringLiteral("hearingdevice.ear");
    _lastAlert = alert.beginSheetModalForWindow(deepestWindow(), std::move(completion));
}

// Null before the first alert, and again once the message box has been destroyed, because
// _lastAlert is a QPointer.
QMessageBox* BVPHearingAidsViewController::lastAlert() const { return _lastAlert; }

// The name only fills the alert's header and the log lines. What gets cleared is the paired record
// as a whole, not an entry looked up by that name.
void BVPHearingAidsViewController::forgetHearingAids(const QString& name) {
    if (name.isEmpty()) return;
    const QString message = hearingFormat(BVPLOCSTR("jyx.hearing.aids.forget.this.device.confirmation.header"), name);
    const Platform::Lifeline::Token alive = _lifeline.token();
    showHearingAlert(message, QString(), [this, alive, name](int response) {
        if (!alive || response != BVPAlertFirstButtonReturn) return;
        BVP_HEARING_LOG() << "Unpairing " << name << ".";
        onMain([this, name] {
            // Streaming to both ears and no paired record, in one write.
            using Settings = Platform::HearingAidSettings;
            if (!hearingAidSettings().setValues({{QString::fromLatin1(Settings::kStreamToRightAid), true},
                                                 {QString::fromLatin1(Settings::kStreamToLeftAid), true},
                                                 {QString::fromLatin1(Settings::kPairedHearingAids), QVariant()}}))
                BVP_HEARING_LOG() << "Not every hearing-aid setting of " << name << " could be reset";
            // The device is dropped before the section is refreshed, so the refresh already sees
            // no current device; then the search for nearby ones begins. These steps run even if
            // the settings write above reported a failure, which is only logged.
            _currentHearingDevice.reset();
            updateHearingAidsPairingSection();
            beginSearchingForAvailableHearingAids();
        });
    });
}

// Looks only at the payload key and ignores the message's other entries. A payload of 1 brings up
// the repair alert, while other numbers have no effect here.
void BVPHearingAidsViewController::listenForChangesInControlMessage() {
    const Platform::Lifeline::Token alive = _lifeline.token();
    hearingAidServer().registerControlMessageHandler(this, [this, alive](const QVariantMap& message) {
        BVP_HEARING_LOG() << "Received control message " << hearingMapText(message);
        for (auto it = message.begin(); it != message.end(); ++it) {
            if (it.key() != QLatin1String(Platform::HearingAidServer::kControlMessagePayloadKey)) continue;
            bool ok = false;
            // The ok flag tells a real 0 from a value that can't be converted, as toULongLong
            // returns 0 for both. The text "1" converts and counts as 1, whereas "abc" is logged
            // and skipped.
            const qulonglong value = it.value().toULongLong(&ok);
            if (!ok) {
                BVP_HEARING_LOG() << "Ignoring a control message payload that is not a number: " << it.value().toString();
                continue;
            }
            if (value == 1)
                Platform::Scheduler::main().post([this, alive] {
                    // The check is made inside the posted work rather than before posting, because
                    // the controller can go away while the work waits in the queue.
                    if (alive) repairHearingAidsWithAlerts();
                });
        }
    });
}

// Unlike forgetHearingAids, this changes settings only: it leaves _currentHearingDevice and the
// two ear-streaming settings as they are. The handler therefore captures just the token and not
// the controller.
void BVPHearingAidsViewController::repairHearingAidsWithAlerts() {
    const Platform::Lifeline::Token alive = _lifeline.token();
    showHearingAlert(BVPLOCSTR("jyx.hearing.aids.removed.pairing.title"),
                     BVPLOCSTR("jyx.hearing.aids.removed.pairing.message"), [alive](int response) {
                         if (!alive) return;
                         if (response != BVPAlertFirstButtonReturn) {
                             BVP_HEARING_LOG() << "User decided not to repair pairing";
                             return;
                         }
                         BVP_HEARING_LOG() << "Removing pairing";
                         // The flag and no paired record, in one write.
                         using Settings = Platform::HearingAidSettings;
                         if (!hearingAidSettings().setValues(
                                 {{QString::fromLatin1(Settings::kClearPartialPairing), true},
                                  {QString::fromLatin1(Settings::kPairedHearingAids), QVariant()}}))
                             BVP_HEARING_LOG() << "Not every hearing-aid setting of the pairing could be removed";
                     });
}

// Warnings ----------------------------------------------------------------------

void BVPHearingAidsViewController::displayJVNWarningIfNeed() {
    // The devices are queried before the programmatic update begins, so only the assignment
    // happens inside it. A false result also takes down a warning that was shown earlier.
    const bool show = connectedToOldBatteryJVNs();
    _hearingModel->updateProgrammatically([&] { _hearingModel->showFirstGenJVNWarning = show; });
}

// An empty optional means that the query failed, and an empty vector that it succeeded without
// finding a device. Callers must test the optional before going through the list.
std::optional<std::vector<Platform::BluetoothDiscoveredDevice>>
BVPHearingAidsViewController::getConnectedBluetoothDevices() const {
    QString error;
    auto devices = Platform::Services::current().bluetoothDiscovery().devicesForFlags(
        Platform::HearingDeviceIdentifiers::kHearingDiscoveryFlags, &error);
    if (!devices) BVP_HEARING_LOG() << "Getting devices needed for JVN warning failed with: " << error;
    if (!devices || devices->empty()) BVP_HEARING_LOG() << "No bluetooth devices found";
    return devices;
}

// A failed query counts as no old device, so it shows no warning. The search ends at the first
// match.
bool BVPHearingAidsViewController::connectedToOldBatteryJVNs() const {
    namespace Ids = Platform::HearingDeviceIdentifiers;
    const auto devices = getConnectedBluetoothDevices();
    if (!devices) return false;
    const QList<quint32> checked(Ids::kFirstGenerationProductsChecked.begin(), Ids::kFirstGenerationProductsChecked.end());
    for (const Platform::BluetoothDiscoveredDevice& device : *devices) {
        // The maker is checked first because a product number says something only together with
        // its vendor; another maker may use the same number.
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

// A vendor number is compared only with the identifier that belongs to its source, as Bluetooth
// and USB number their vendors separately. The Bluetooth identifier reported with the USB source
// therefore doesn't match.
bool BVPHearingAidsViewController::isOrvelleDevice(const Platform::BluetoothDiscoveredDevice& device) {
    namespace Ids = Platform::HearingDeviceIdentifiers;
    return (device.vendorIDSource == Ids::kVendorIDSourceBluetooth &&
            device.vendorID == Ids::kMakerBluetoothCompanyIdentifier) ||
           (device.vendorIDSource == Ids::kVendorIDSourceUSB && device.vendorID == Ids::kMakerUSBVendorIdentifier);
}

bool BVPHearingAidsViewController::showWarning(quint32 productID, const QList<quint32>& devicesToWarn) {
    return devicesToWarn.contains(productID);
}

// One ear with version 1 is enough: left 2 and right 1 show the warning, 2 and 2 hide it. A null
// device hides it too, so the call also serves to clear the flag.
void BVPHearingAidsViewController::displayLEAWarningIfNeeded(const HearingAidDevicePtr& device) {
    const bool show = device && (device->left.leaProtocolVersion == 1 || device->right.leaProtocolVersion == 1);
    _hearingModel->updateProgrammatically([&] { _hearingModel->showLEAWarning = show; });
}
