#pragma once

#include "Framework/BVPOptionsViewController.h"
#include "Framework/BVPPanel.h"
#include "Pages/HearingDevices/BVPHearingAidsViewModel.h"
#include "Platform/Lifeline.h"
#include "Platform/Scheduler.h"
#include "Platform/Bluetooth.h"
#include "Platform/HearingAids.h"
#include "Platform/Subscription.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QVariantMap>
#include <memory>
#include <optional>
#include <vector>

class QMessageBox;

// The hearing-devices page controller. It edits no accessibility setting:
// it follows Bluetooth, lists the hearing devices the hearing-aid server
// reports nearby while the page shows, picks the one that counts as the
// user's paired device, pairs a chosen device through the Bluetooth pairing
// agent, forgets it after a confirmation, offers to repair a broken pairing,
// raises the two warnings, and mirrors the paired device's state and
// controls into the paired-device entry, writing the user's changes back to
// the device and the hearing-aid settings.
//
// Everything runs on the main thread: the server's and the settings'
// handlers run on their own threads and hop to the main queue, holding the
// controller weakly. Refreshes write the entry inside the entry's own
// updateProgrammatically(), so they tell no one.
class BVPHearingAidsViewController : public BVPOptionsViewController,
                                     public BVPHearingAidsViewModelDelegate,
                                     public BVPHearingAidsListEntryDelegate,
                                     public Platform::BluetoothPairingAgentDelegate {
    Q_OBJECT
public:
    // How long the pairing agent stays registered after the last accepted
    // request that completed the paired device's set of hearing aids.
    static constexpr int kPairingAgentHoldMs = 300 * 1000;
    static constexpr char kScreenSaverDidStopNotification[] = "com.orvelle.screensaver.didstop";
    static constexpr char kScreenIsUnlockedNotification[] = "com.orvelle.screenIsUnlocked";

    explicit BVPHearingAidsViewController(QObject* parent = nullptr);
    ~BVPHearingAidsViewController() override;

    BVPHearingAidsViewModel* model() const { return _hearingModel.get(); }
    BVPModel* _model() const override { return _hearingModel.get(); }
    QString helpAnchorForCurrentState() const override;
    void readPreferences(QObject* sender) override;
    // Before each build of the page: reads what it shows again.
    void prepareForPage(BVPPanel) { readPreferences(nullptr); }

    // Life cycle, Bluetooth and discovery.
    void viewDidAppear() override;
    void viewDidDisappear() override;
    void enableBluetoothForHearingAids(QObject* sender) override;
    void updateBluetoothUI();
    bool isBluetoothOn() const;
    void bluetoothAvailabilityHasChanged();
    void _activateScanningHearingAids();
    void _deactivateScanningHearingAids();
    void _handleScreenBecomesActive();
    void beginSearchingForAvailableHearingAids();
    void refreshAvailableDevices();
    void listenForChangesInAvailableDevices();
    void updateAvailableDevices(const Platform::HearingAidDevices& devices);
    void updateUIWithAvailableDevices(const Platform::HearingAidDevices& devices);
    void updateUIWithContinuousSearch();
    BVPHearingAidsListEntryPtr createHearingAidsUIObject(const Platform::HearingAidDevicePtr& device);
    bool hasPairedHearingAids(const Platform::HearingAidDevicePtr& device) const;
    bool hearingAidsFromOmbrel(const Platform::HearingAidDevicePtr& device) const;

    // Paired-device state.
    const Platform::HearingAidDevicePtr& currentHearingDevice() const { return _currentHearingDevice; }
    BVPCustomizableHearingAidsListEntry& currentHearingDeviceViewModel() const;
    const Platform::HearingAidDevices& availableHearingAids() const { return _availableHearingAids; }
    bool hearingAidsReachable() const;
    static double convertValuesForUI(double value) { return value * 100.0; }
    void listenForChangesInProperties();
    void updateWithProperties(const QVariantMap& properties);
    void updateUIWithProperties(const QList<quint64>& properties);
    void refreshUIControls();
    void updateHearingAidsPairingSection();
    void updateConnectionUI();
    void updateBatteryUI();
    void updateNameUI();
    void updateManufactorNameModelUI();
    QString getManufactorModel(const Platform::HearingAidDevicePtr& device) const;
    void cacheVolumeProperties();
    void applyCachedVolumeProperties(bool force);
    void applyAverageVolume();
    bool cachedVolume() const { return _cachedVolume; }

    // Pairing, forgetting, repair and warnings.
    void pairHearingDevice(const QString& identifier) override;
    void forgetHearingAids(const QString& name) override;
    void pairingAgentPeerDidRequestPairing(const Platform::BluetoothPeer& peer, int type,
                                           const QString& passkey) override;
    void pairingAgentPeerDidFailToCompletePairing(const Platform::BluetoothPeer& peer, const QString& error) override;
    void unregisterFromPairingAgentEvents();
    void _unregisterFromPairingAgent();
    void listenForChangesInControlMessage();
    void repairHearingAidsWithAlerts();
    void displayJVNWarningIfNeed();
    std::optional<std::vector<Platform::BluetoothDiscoveredDevice>> getConnectedBluetoothDevices() const;
    bool connectedToOldBatteryJVNs() const;
    static bool isOrvelleDevice(const Platform::BluetoothDiscoveredDevice& device);
    static bool showWarning(quint32 productID, const QList<quint32>& devicesToWarn);
    void displayLEAWarningIfNeeded(const Platform::HearingAidDevicePtr& device);
    bool isPairingAgentRegistered() const { return bool(_pairingCentralManager); }
    bool hasPairingTimer() const { return _pairingManagerTimer != 0; }
    const QSet<QString>& peripheralsIDs() const { return _peripheralsIDs; }
    // The alert shown last (forget, repair or a failed connect), for tests.
    QMessageBox* lastAlert() const;

    // Volume, tone and independent adjustment.
    bool shouldAdjustIndependently() const;
    bool onlyShowIndividualVolume(quint64 property) const;
    bool bothHearingAidsAreConnected() const;
    bool shouldShowVolume(Platform::HearingVolume kind, int ear) const;
    bool shouldShowStreamingVolume(int ear) const;
    bool shouldShowTreble() const;
    bool shouldShowBass() const;
    void updateMixedVolumeUI();
    void updateMicrophoneLevelUI();
    void updateSensitivityUI();
    void updateStreamingVolumeUI();
    void updateTrebleUI();
    void updateBassUI();
    void updateStreamingVolumeTitle();
    void updateShouldAdjustIndepentlyUI();
    void updateAdjustIndepdentlyControls();

    // Programs and streaming programs.
    quint8 offProgramIndexValue() const { return _offProgramIndexValue; }
    Platform::HearingAidPrograms getAvailableProgramsForHearingAids(int ear, bool isMixingStream) const;
    Platform::HearingAidPrograms addOffOptionForPrograms(int ear, bool isMixingStream) const;
    void updateProgramList();
    void updateProgramsUI();
    void updateStreamingProgramsUI();
    bool shouldShowPrograms(int ear) const;
    bool shouldShowStreamingPrograms(int ear) const;
    static Platform::HearingAidProgramPtr findSelectedProgram(const Platform::HearingAidPrograms& programs,
                                                             quint8 index);
    void selectProgram(const Platform::HearingAidProgramPtr& program, int ear);
    void deselectAllPrograms(const Platform::HearingAidPrograms& programs, int ear);
    void updateSelectedStreamingProgram(int ear, quint8 selected, const Platform::HearingAidPrograms& programs);

    // Availability, ear streaming and multidevice.
    void updateAvailability(const BVPHearingAidsListEntryPtr& entry);
    void updateAvailability(BVPCustomizableHearingAidsListEntry& entry);
    void updateStreamAvailablility();
    void updateStreamUI();
    void updateMultideviceSettingsUI();

    // The entry's actions.
    void updateStreamToLeftHearingAids(QObject* sender) override;
    void updateStreamToRightHearingAids(QObject* sender) override;
    void updateMultideviceSettings(QObject* sender) override;
    void updateShouldAdjustIndependently(QObject* sender) override;
    void updateMixedVolumeForLeftHearingAids(QObject* sender) override;
    void updateMixedVolumeForRightHearingAids(QObject* sender) override;
    void updateMixedVolumeForCombinedHearingAids(QObject* sender) override;
    void updateMicrophoneLevelForLeftHearingAids(QObject* sender) override;
    void updateMicrophoneLevelForRightHearingAids(QObject* sender) override;
    void updateMicrophoneLevelForCombinedHearingAids(QObject* sender) override;
    void updateSensitivityForLeftHearingAids(QObject* sender) override;
    void updateSensitivityForRightHearingAids(QObject* sender) override;
    void updateSensitivityForCombinedHearingAids(QObject* sender) override;
    void updateStreamingVolumeForLeftHearingAids(QObject* sender) override;
    void updateStreamingVolumeForRightHearingAids(QObject* sender) override;
    void updateStreamingVolumeForCombinedHearingAids(QObject* sender) override;
    void updateTrebleForCombinedHearingAids(QObject* sender) override;
    void updateBassForCombinedHearingAids(QObject* sender) override;
    void updateSelectedProgramForLeftHearingAids(QObject* sender) override;
    void updateSelectedProgramForRightHearingAids(QObject* sender) override;
    void updateSelectedProgramForCombinedHearingAids(QObject* sender) override;
    void updateSelectedStreamingProgramForLeftHearingAids(QObject* sender) override;
    void updateSelectedStreamingProgramForRightHearingAids(QObject* sender) override;
    void updateSelectedStreamingProgramForCombinedHearingAids(QObject* sender) override;

private:
    // The settings' pairing record, read once for a whole list of devices.
    struct PairingRecord {
        bool recorded = false;
        bool throughOmbrel = false;
    };
    PairingRecord pairingRecord() const;
    bool hasPairedHearingAids(const Platform::HearingAidDevicePtr& device, const PairingRecord& pairing) const;
    bool hearingAidsFromOmbrel(const Platform::HearingAidDevicePtr& device, bool throughOmbrel) const;
    // A nearby device's entry, its availability line not written yet.
    BVPHearingAidsListEntryPtr makeNearbyEntry(const Platform::HearingAidDevicePtr& device, bool throughOmbrel);
    // Writes the availability line into every one of the entries in one
    // main-queue turn (the line is the same for all of them).
    void updateAvailability(const QList<BVPHearingAidsListEntryPtr>& entries);
    void registerBluetoothNotification();
    void registerAppActiveStatusNotification();
    void listenForChangesInPairedDevices();
    void registerForPairingAgentEventsWithCompletion(std::function<void()> completion);
    void acceptPairingRequest(const Platform::BluetoothPeer& peer, int type);
    void startPairingManagerTimer();
    void showHearingAlert(const QString& message, const QString& informative, std::function<void(int)> completion);
    // Posts work to the main queue, dropped once the controller has gone.
    void onMain(std::function<void()> work);
    static void postIfAlive(const Platform::Lifeline::Token& alive, std::function<void()> work);
    QString availabilityLine() const;
    void updateVolumeGroupUI(Platform::HearingVolume kind);
    void updateToneUI(bool treble);
    void writeVolume(Platform::HearingVolume kind, int ear, double value);
    void selectOrdinaryProgram(int ear, quint8 selected);

    std::unique_ptr<BVPHearingAidsViewModel> _hearingModel;
    Platform::HearingAidDevicePtr _currentHearingDevice;
    Platform::HearingAidDevices _availableHearingAids;
    QList<BVPHearingAidsListEntryPtr> _availableHearingAidsViewModel;
    std::unique_ptr<Platform::BluetoothPeripheralManager> _pairingManager;
    std::shared_ptr<Platform::BluetoothCentralManager> _pairingCentralManager;
    QSet<QString> _peripheralsIDs;
    Platform::Scheduler::TimerId _pairingManagerTimer = 0;
    bool _isViewVisible = false;
    quint8 _offProgramIndexValue = 100;
    bool _cachedVolume = false;
    struct CachedEar {
        double microphone = 0, mixed = 0, sensitivity = 0, stream = 0;
    } _cachedLeft, _cachedRight;
    std::vector<Platform::Subscription> _observers;
    QPointer<QMessageBox> _lastAlert;
    Platform::Lifeline _lifeline;
};
