#pragma once

#include "Framework/BVPOptionsViewController.h"
#include "Framework/BVPPanel.h"
#include "Pages/Audio/BVPAudioViewModel.h"
#include "Platform/Authorizer.h"
#include "Platform/BackgroundSound.h"
#include "Platform/Lifeline.h"
#include "Platform/Subscription.h"

#include <QMap>
#include <QMessageBox>
#include <QPointer>
#include <optional>

#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace Platform {
class AccessoryManager;
class PersonalAudioSettings;
class TunePipSettingManager;
class BackgroundSoundSettings;
class BackgroundSoundServer;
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
class BVPAudioViewController : public BVPOptionsViewController,
                               public BVPAudioViewModelDelegate,
                               public BVPCustomizableHeadphoneListEntryDelegate {
    Q_OBJECT
public:
    // The right that lets the writer change the machine-wide sound keys.
    static constexpr char kSystemSoundsRight[] = "com.orvelle.brivel";
    static constexpr char kShouldShowSystemSoundCheckboxKey[] = "ShouldShowSystemSoundCheckbox";
    // How long the page waits for a write that has not shown yet.
    static constexpr int kSystemSoundsSettleWaitMs = 1000;

    explicit BVPAudioViewController(QObject* parent = nullptr);
    ~BVPAudioViewController() override;

    BVPAudioViewModel* model() const { return _audioModel.get(); }
    BVPModel* _model() const override { return _audioModel.get(); }

    void readPreferences(QObject* sender) override;
    // Before each build of the page: reads what it shows again.
    void prepareForPage(BVPPanel) { readPreferences(nullptr); }
    QString helpAnchorForCurrentState() const override;

    // Actions of the model.
    void flashScreenWhenAlertOccurs(QObject* sender) override;
    void playStereoAudioAsMono(QObject* sender) override;
    void pressSpatialAudioFollowsHeadCheckbox(QObject* sender) override;
    void pressSystemSoundsCheckbox(QObject* sender) override;
    void pressOpenSoundPreferences(QObject* sender) override;

    // Whether this device offers each of these rows now; the debug switch
    // offers them all.
    static bool offersPlayStereoAsMono();
    static bool offersPlaySystemSounds();
    static bool offersSpatialAudioFollowsHead();

    void enableSpatialAudioFollowsHead(bool enabled);
    void _bluetoothDeviceConnected(const Platform::Notification* notification);
    void _updateSpatialAudioUI();
    static bool _shouldShowSpatialAudioUI();
    // Rebuilds the headphone list from the earbud settings manager: one
    // entry per paired, recognised device that offers a setting, in the
    // order devices were first listed, each read afresh.
    void _updateTunePipSettings();
    // Refreshes when the device that went has an entry.
    void _bluetoothDeviceDisconnected(const Platform::Notification& notification);

    // Actions of the headphone entries: write one setting of one device.
    void headphoneSetTapSpeed(float value, const QString& address) override;
    void headphoneSetNoiseCancellationEnabled(bool value, const QString& address) override;
    void headphoneSetHoldDuration(float value, const QString& address) override;
    void headphoneSetCaseTonesEnabled(bool value, const QString& address) override;
    void headphoneSetCaseTonesVolume(float value, const QString& address) override;
    void headphoneSetVolumeSwipeEnabled(bool value, const QString& address) override;
    void headphoneSetVolumeSwipeDuration(float value, const QString& address) override;
    void headphoneSetToneVolume(float value, const QString& address) override;
    void headphoneSetLoudNoiseReductionEnabled(bool value, const QString& address) override;

    // System sounds.
    bool _systemSoundsStateFromPrefs() const;
    static bool _shouldShowSystemAudioUI();
    static QStringList _allSystemSoundKeys();
    void enableSystemSounds(bool enabled);
    void _privilegedEnableSystemSounds(bool enabled);
    void _finishedSystemSoundsUpdate();
    // Ends a change whose authorisation did not give the right, telling the
    // user why unless they cancelled it themselves.
    void _systemSoundsNotAuthorized(bool enabled, Platform::Authorizer::Result result);
    // Why the last system-sounds change was not made, while it shows.
    QMessageBox* systemSoundsRefusalAlert() const { return _systemSoundsRefusalAlert; }
    bool isAuthorizing() const { return _isAuthorizing; }

    // Background sounds: the catalogue, the chosen sound, downloads and
    // removals, the switch, volume and stop-on-lock.
    void toggleBackgroundSounds(QObject* sender) override;
    void updateBackgroundSoundsVolume(QObject* sender) override;
    void toggleBackgroundSoundsStopWithLockScreen(QObject* sender) override;
    void tableViewSelectionDidChange(QObject* sender) override;
    void downloadBackgroundSound(const QString& soundID) override;
    void putBackBackgroundSounds(const QStringList& keys) override;
    // Asks first (window-modal), then removes the sound's asset.
    void deleteBackgroundSound(const QString& soundID) override;
    // The removal confirmation while it is shown, for tests.
    QMessageBox* deleteAlert() const { return _deleteAlert; }
    std::optional<Platform::BackgroundSound> _selectedSound() const;
    void _updateBackgroundSoundModel();
    void _registerForChangesInBackgroundSounds();
    const std::vector<Platform::BackgroundSound>& comfortSounds() const { return availableComfortSounds; }
    const QMap<QString, double>& comfortSoundsProgress() const { return comfortSoundsDownloadProgress; }

    // The background-sound timer.
    void enableTimer(QObject* sender) override;
    void enableTimerAlways(QObject* sender) override;
    void timerOptionSelected(QObject* sender) override;
    void timerEndIntervalSelected(QObject* sender) override;
    void timerDurationSelected(QObject* sender) override;
    void _updateBackgroundSoundsTimer();

    // The tinnitus filter.
    void updateTinnitusFilterEnabled(QObject* sender) override;
    void updateTinnitusFilterPoint(QObject* sender) override;
    void updateTinnitusFilterMode(QObject* sender) override;
    void updateTinnitusFilterBalance(QObject* sender) override;
    void _updateTinnitusFilters();
    void resetTinnitusFilters(QObject* sender);
    // v from -1…1 mapped onto min…max.
    static double denormalizedValueWithRange(double v, double min, double max);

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
    // A block for the platform to run on any thread: it touches nothing of
    // the controller there, and runs block on the main queue while the
    // controller lives.
    std::function<void()> mainQueueBlock(std::function<void()> block) const;
    // Runs block on the main queue while the controller lives.
    void onMainQueue(std::function<void()> block) const { mainQueueBlock(std::move(block))(); }
    // Reads one device's values into its entry, then looks up its picture.
    void readTunePipValues(BVPCustomizableHeadphoneListEntry& entry, const QString& address, const QString& name);
    void lookUpHeadphonePicture(const std::shared_ptr<BVPCustomizableHeadphoneListEntry>& entry, const QString& address);

    std::unique_ptr<BVPAudioViewModel> _audioModel;
    bool _isAuthorizing = false;
    Platform::Authorizer* _adminAuth = nullptr;
    // The device services, reached through the installed services on each
    // use: a pointer kept from construction would dangle once the device set
    // is replaced.
    static Platform::AccessoryManager* accessoryManager();
    static Platform::PersonalAudioSettings* personalAudioSettings();
    static Platform::TunePipSettingManager* tunePipSettingManager();
    static Platform::BackgroundSoundSettings* backgroundSoundSettings();
    static Platform::BackgroundSoundServer* backgroundSoundServer();
    std::optional<QString> lastSelectedBackgroundSoundID;
    QPointer<QMessageBox> _deleteAlert;
    QPointer<QMessageBox> _systemSoundsRefusalAlert;
    std::vector<Platform::BackgroundSound> availableComfortSounds;
    QMap<QString, double> comfortSoundsDownloadProgress;
    // Fills the catalogue with the group defaults, registers for the
    // server's reports and the settings' changes, and rebuilds once more
    // three seconds later.
    void startBackgroundSounds();
    // Server reports: the new catalogue, built where the report arrives.
    void backgroundSoundModelUpdated(std::vector<Platform::BackgroundSound> sounds, QMap<QString, double> progress);
    std::vector<Platform::Subscription> _observers;
    std::map<QString, QVariant> _transparencyShown;
    Platform::Lifeline _lifeline;
};

