#pragma once

#include "Framework/BVPOptionsViewController.h"
#include "Pages/Audio/BVPAudioViewModel.h"
#include "Platform/Subscription.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <map>
#include <memory>
#include <vector>

namespace Platform {
class Authorizer;
class SimulatedAccessoryManager;
class SimulatedPersonalAudioSettings;
struct Notification;
} // namespace Platform

// The audio page controller: reads screen flash, mono audio, the machine-wide
// system sounds and spatial audio into its model, writes the user's changes,
// follows the sound settings domain, Bluetooth and the audio routes, and
// works out what the connected headphones support.
//
// System sounds are written by the privileged writer with administrator
// rights: the right is asked for and the writer runs as background work, the
// check waits as a delayed perform, and the row stays inactive until the
// page has re-read what is stored. Platform answers that arrive on other
// threads hop to the main queue before they touch the controller or the
// model; transparency changes made elsewhere are announced to the page,
// never written back.
class BVPAudioViewController : public BVPOptionsViewController, public BVPAudioViewModelDelegate {
    Q_OBJECT
public:
    // The right that lets the writer change the machine-wide sound keys.
    static constexpr char kSystemSoundsRight[] = "com.orvelle.brivel";
    static constexpr char kSystemSoundEnabledGlobalKey[] = "SystemSoundEnabledGlobal";
    static constexpr char kShouldShowSystemSoundCheckboxKey[] = "ShouldShowSystemSoundCheckbox";
    // How long the page waits for a write that has not shown yet.
    static constexpr int kSystemSoundsSettleWaitMs = 1000;

    explicit BVPAudioViewController(QObject* parent = nullptr);
    ~BVPAudioViewController() override;

    BVPAudioViewModel* model() const { return _audioModel.get(); }
    BVPModel* _model() const override { return _audioModel.get(); }

    void readPreferences(QObject* sender) override;
    void validateControls() override;
    QString helpAnchorForCurrentState() const override;

    // Actions of the model.
    void flashScreenWhenAlertOccurs(QObject* sender) override;
    void playStereoAudioAsMono(QObject* sender) override;
    void pressSpatialAudioFollowsHeadCheckbox(QObject* sender) override;
    void pressSystemSoundsCheckbox(QObject* sender) override;
    void pressOpenSoundPreferences(QObject* sender) override;

    void enableSpatialAudioFollowsHead(bool enabled);
    void _bluetoothDeviceConnected(const Platform::Notification* notification);
    void _updateSpatialAudioUI();
    bool _shouldShowSpatialAudioUI() const;
    // Refreshes the headphone list from the earbud settings manager; there
    // is no earbud settings manager yet, so nothing is listed.
    void _updateTunePipSettings() {}

    // System sounds.
    bool _systemSoundsStateFromPrefs() const;
    bool _shouldShowSystemAudioUI() const;
    static QStringList _allSystemSoundKeys();
    void enableSystemSounds(bool enabled);
    void _privilegedEnableSystemSounds(bool enabled);
    void _finishedSystemSoundsUpdate();
    bool isAuthorizing() const { return _isAuthorizing; }

    // Headphone-accommodation status.
    void registerQTANotifications();
    void refreshQTAChanges(const QString& notificationName);
    void updateHearingAssistStatus();
    void registerForAccessoryHearingSettingsUpdate();

    // Transparency of the current headphones.
    void setDeviceToTransprencyMode() override;
    void resetTransprencySettings() override;
    void registerForChangesInTransprancySettings();

private:
    void observeLocal(const char* name, void (BVPAudioViewController::*handler)(const Platform::Notification&));
    void refreshQTAFrom(const Platform::Notification& notification);
    void hearingAssistChanged(const Platform::Notification& notification);
    void bluetoothDeviceConnected(const Platform::Notification& notification);
    // Announces a transparency value changed elsewhere, when it differs from
    // what the page last showed.
    void transparencyValueChanged(const char* valueName);
    QVariant transparencyValueNow(const char* valueName) const;

    std::unique_ptr<BVPAudioViewModel> _audioModel;
    bool _isAuthorizing = false;
    Platform::Authorizer* _adminAuth = nullptr;
    Platform::SimulatedAccessoryManager* accessoryManager = nullptr;
    Platform::SimulatedPersonalAudioSettings* personalAudioSettings = nullptr;
    std::vector<Platform::Subscription> _observers;
    std::map<QString, QVariant> _transparencyShown;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

// Builds the audio page around the audio model (the controller's view generator).
struct BVPAudioViewGenerator {
    static QWidget* viewWithModel(QObject* model);
};
