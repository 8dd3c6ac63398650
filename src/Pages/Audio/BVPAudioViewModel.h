#pragma once

#include "Framework/BVPModel.h"
#include "Platform/Support/BVSheetTakeBack.h"
#include "Pages/Audio/BVPBackgroundSoundListEntry.h"
#include "Pages/Audio/BVPCustomizableHeadphoneListEntry.h"
#include "Pages/Audio/BVPHeadphoneAccommodationsViewModel.h"
#include "Platform/BackgroundSoundService.h"

#include <QDateTime>
#include <QPointF>
#include <QSet>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>
#include <vector>

// What the audio page model tells its controller, one action per setting,
// with no sender. The background-sound, timer and tinnitus-filter actions do
// nothing until a controller takes them.
class BVPAudioViewModelDelegate {
public:
    virtual ~BVPAudioViewModelDelegate() = default;
    virtual void flashScreenWhenAlertOccurs(QObject* sender) = 0;
    virtual void playStereoAudioAsMono(QObject* sender) = 0;
    virtual void pressSystemSoundsCheckbox(QObject* sender) = 0;
    virtual void pressSpatialAudioFollowsHeadCheckbox(QObject* sender) = 0;
    virtual void pressOpenSoundPreferences(QObject* sender) = 0;
    virtual void tableViewSelectionDidChange(QObject*) {}
    virtual void updateBackgroundSoundsVolume(QObject*) {}
    virtual void toggleBackgroundSounds(QObject*) {}
    virtual void toggleBackgroundSoundsStopWithLockScreen(QObject*) {}
    virtual void enableTimer(QObject*) {}
    virtual void enableTimerAlways(QObject*) {}
    virtual void timerOptionSelected(QObject*) {}
    virtual void timerEndIntervalSelected(QObject*) {}
    virtual void timerDurationSelected(QObject*) {}
    virtual void updateTinnitusFilterEnabled(QObject*) {}
    virtual void updateTinnitusFilterPoint(QObject*) {}
    virtual void updateTinnitusFilterMode(QObject*) {}
    virtual void updateTinnitusFilterBalance(QObject*) {}
    // The enrolment's transparency steps (the controller sets the device to
    // transparency mode and resets its transparency values).
    virtual void setDeviceToTransprencyMode() {}
    virtual void resetTransprencySettings() {}
    // Sent by the sound sheet's rows with their sound.
    virtual void downloadBackgroundSound(const QString&) {}
    virtual void deleteBackgroundSound(const QString&) {}
    // Sent by a background-sound sheet's Cancel (and the filter sheet's OK):
    // what the model's take-back noted of keys (all of the sheet's when
    // empty) goes back, and the page shows what is stored.
    virtual void putBackBackgroundSounds(const QStringList& keys) { (void)keys; }
};

using BVPHeadphoneEntries = std::vector<std::shared_ptr<BVPCustomizableHeadphoneListEntry>>;
using BVPBackgroundSoundEntries = std::vector<std::shared_ptr<BVPBackgroundSoundListEntry>>;

// The audio page model: every value the audio page and its sheets show. The
// controller writes it only inside updateProgrammatically(); the user's
// changes reach the controller as the field's action, on every assignment
// (the page's own switches, background sounds, the tinnitus filter) or only
// on a change (the timer's option, end and duration). The transparency
// values are not stored here: they read and write the personal-audio
// settings of the headphones at address.
class BVPAudioViewModel : public BVPModelOf<BVPAudioViewModelDelegate> {
public:
    using D = BVPAudioViewModelDelegate;
    static constexpr BVFieldTells always = BVFieldTells::onEveryAssignment;
    // The machine-wide system-sound key of the pane's own domain.
    static constexpr char kSystemSoundEnabledGlobalKey[] = "SystemSoundEnabledGlobal";

    using Sounds = Platform::BackgroundSoundSettings;

    explicit BVPAudioViewModel(QObject* parent = nullptr);

    // Whether management forces the system-sound switch.
    static bool systemSoundsForced();

private:
    // A field's action that sends the delegate method with no sender, its
    // write noted by the background-sound sheets' take-back.
    struct TellsNoting {
        BVPAudioViewModel* model;
        void (D::*method)(QObject* sender);
        template <class V>
        void operator()(const V&) const;
    };
    TellsNoting tellsNoting(void (D::*method)(QObject* sender)) { return {this, method}; }

public:
    // What the open background-sound sheet wrote, for its Cancel.
    BVSheetTakeBack backgroundSoundsTakeBack;

    std::unique_ptr<BVPHeadphoneAccommodationsViewModel> headphoneAccomodationsViewModel;
    Platform::Published<bool> currentDeviceSupportsHeadphoneAccommodations;
    Platform::Published<bool> supportsQTAonBuds{this, false};
    Platform::Published<bool> isHearingAssistEnabled{this, false};
    Platform::Published<bool> currentDeviceSupportsTransparencyMode;
    Platform::Published<bool> currentDeviceSupportsVersionTwo{this, false};
    Platform::Published<bool> currentDeviceSupportsVersionFour{this, false};
    Platform::Published<QString> address{this, QString()};
    Platform::Published<bool> regionSupportedForHearingAssist{this, false};
    const QString headPhonesDirectLinkPrefix = QStringLiteral("AX_HEADPHONES.");
    Platform::Published<QString> headphoneSectionTitle{this, QString()};
    Platform::Published<BVPHeadphoneEntries> customizableHeadphoneListEntries{this, {}};
    Platform::Published<std::shared_ptr<BVPCustomizableHeadphoneListEntry>> headphoneSheetHeadphones{this, nullptr};
    Platform::Published<BVPBackgroundSoundEntries> backgroundListEntries{this, {}};
    BVField<std::optional<QString>> backgroundSoundsTableSelectedSoundID{
        this, std::nullopt, tellsNoting(&D::tableViewSelectionDidChange), always};
    BVField<float> backgroundSoundVolume{this, 0.0f, tells(&D::updateBackgroundSoundsVolume), always};
    Platform::Published<bool> backgroundSoundsSheetVisible{this, false};
    Platform::Published<bool> backgroundSoundsTimerSheetVisible{this, false};
    Platform::Published<bool> backgroundSoundsFilterSheetVisible{this, false};
    Platform::Published<std::optional<QString>> previouslySelectedBackgroundSoundID{this, std::nullopt};
    Platform::Published<bool> previouslySelectedBackgroundSoundStatus{this, false};
    Platform::Published<bool> previouslySelectedBackgroundSoundsTinnitusFilterStatus{this, false};
    Platform::Published<int> previouslySelectedBackgroundSoundsTinnitusFilterMode{this, 1};
    Platform::Published<QPointF> previouslySelectedBackgroundSoundsTinnitusFilterPoint{this, QPointF()};
    Platform::Published<bool> previouslySelectedBackgroundSoundsTimerEnabled{this, false};
    Platform::Published<int> previouslySelectedBackgroundSoundsTimerOption{this, 0};
    Platform::Published<QDateTime> previouslySelectedBackgroundSoundsTimerEndInterval;
    Platform::Published<double> previouslySelectedBackgroundSoundsDuration{this, 0.0};
    Platform::Published<bool> previouslySelectedBackgroundSoundsTimerAlwaysEnabled{this, false};
    BVField<bool> flashScreenToggle{this, false, tells(&D::flashScreenWhenAlertOccurs), always};
    Platform::Published<bool> playStereoAsMonoHidden{this, false};
    BVField<bool> playStereoAsMono{this, false, tells(&D::playStereoAudioAsMono), always};
    Platform::Published<bool> playSystemSoundsHidden{this, false};
    // False while a change of system sounds waits for its authorisation.
    Platform::Published<bool> playSystemSoundsAllowed{this, true};
    BVField<bool> playSystemSounds{this, false, tells(&D::pressSystemSoundsCheckbox), always};
    Platform::Published<bool> spatialAudioFollowsHeadMovementsHidden{this, false};
    BVField<bool> spatialAudioFollowsHeadMovements{this, false, tells(&D::pressSpatialAudioFollowsHeadCheckbox), always};
    BVField<bool> backgroundSounds{this, false, tellsNoting(&D::toggleBackgroundSounds), always};
    BVField<bool> backgroundSoundsStopWithLockScreen{this, false, tells(&D::toggleBackgroundSoundsStopWithLockScreen),
                                                     always};
    BVField<bool> backgroundSoundsTimerEnabled{this, false, tellsNoting(&D::enableTimer), always};
    BVField<bool> backgroundSoundsTimerAlwaysEnabled{this, false, tellsNoting(&D::enableTimerAlways), always};
    BVField<int> backgroundSoundsTimerOption{this, 0, tellsNoting(&D::timerOptionSelected)};
    BVField<QDateTime> backgroundSoundsTimerEndInterval;
    BVField<double> duration{this, 0.0, tellsNoting(&D::timerDurationSelected)};
    BVField<bool> tinnitusFilterEnabled{this, false, tellsNoting(&D::updateTinnitusFilterEnabled), always};
    BVField<QPointF> backgroundSoundsTinnitusFilterPoint{this, QPointF(), tellsNoting(&D::updateTinnitusFilterPoint), always};
    BVField<int> backgroundSoundsTinnitusFilterMode{this, 1, tellsNoting(&D::updateTinnitusFilterMode), always};
    BVField<float> backgroundSoundsTinnitusBalance{this, 0.0f, tells(&D::updateTinnitusFilterBalance), always};
    Platform::Published<bool> isActive{this, false};

    // Transparency of the headphones at address (personal-audio settings).
    bool transparencyEnabled() const;
    void setTransparencyEnabled(bool enabled);
    float amplification() const;
    void setAmplification(float value);
    float balance() const;
    void setBalance(float value);
    float tone() const;
    void setTone(float value);
    float noiseSupressor() const;
    void setNoiseSupressor(float value);
    float ownVoiceAmplification() const;
    void setOwnVoiceAmplification(float value);
    bool conversationBoostEnabled() const;
    void setConversationBoostEnabled(bool enabled);

    // The entry whose soundID is the selected one; none without a selection.
    std::shared_ptr<BVPBackgroundSoundListEntry> selectedBackgroundSoundEntry() const;
    // The headphones to list: the known ones, or two samples while none is
    // known and the debug switch is on.
    BVPHeadphoneEntries displayedHeadphoneListEntries();

    void headphoneListAddEntries(const BVPHeadphoneEntries& entries);
    void headphoneListRemoveEntriesWithAddresses(const QStringList& addresses);
    BVPHeadphoneEntries getHeadphoneList() const { return customizableHeadphoneListEntries.get(); }

    // Remember what the sheet may change (for its Cancel), then show it.
    void openBackgroundSoundsSheet();
    void openBackgroundSoundsTimerSheet();
    void openBackgroundSoundsFilterSheet();
    // Whether the open background-sound sheet changed the value stored under
    // key (one of the settings' keys). A value the controller read meanwhile
    // (another window or program changed it) is not the sheet's.
    bool backgroundSoundChangedInSheet(const char* key) const;

private:
    float transparencyValue(const char* name) const;
    void setTransparencyValue(const char* name, float value);
    BVPHeadphoneEntries uiDebugListEntries;
};

template <class V>
void BVPAudioViewModel::TellsNoting::operator()(const V&) const {
    model->backgroundSoundsTakeBack.noting([this] {
        if (D* d = model->delegate()) (d->*method)(nullptr);
    });
}
