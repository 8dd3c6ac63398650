/*
 * Keeps the state behind the audio page: the headphone list, the transparency settings of one
 * device, and the background sounds with their sheets. Transparency values are not cached here;
 * the accessors read and write the personal audio settings under the current address, and each
 * write is followed by a change announcement. The headphone list is always replaced as a whole,
 * with sample entries standing in for it under the debug switch. Opening a sheet first records the
 * stored keys and the current selections, and only then makes the sheet visible.
 */
#include "Pages/Audio/BVPAudioViewModel.h"

#include "Platform/BackgroundSoundService.h"
#include "Platform/PersonalAudio.h"
#include "Platform/PreferenceStore.h"
#include "Platform/Support/BVAudio.h"
#include "Platform/Support/BVPreferences.h"
#include "Platform/Services.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

using Platform::PersonalAudioSettings;

namespace {
// The two headphones listed under the debug switch while none is known.
struct AudioSampleHeadphones {
    // Read as UTF-8, while the address below is read as Latin-1.
    const char* name;
    const char* address;
    BVPCustomizableHeadphoneType type;
    float tapSpeed;
    bool noiseCancellation;
    float holdDuration;
    float toneVolume, toneVolumeDefault;
    bool volumeSwipeHidden;
    std::optional<float> volumeSwipeDuration;  // set: volume swipe on at this timing
    bool caseTonesHidden;                      // the case tones and their volume
};
// The values follow the order of the struct's fields, so moving a field means moving its value in
// both rows. The rows complement each other: the first hides volume swipe and shows the case
// tones, the second shows volume swipe at 0.4 and hides the case tones.
const AudioSampleHeadphones kAudioSampleHeadphones[] = {
    {"Quenna's Kevra", "_QUENNA_", BVPCustomizableHeadphoneType::kevra, kBVPTunePipTapSpeedDefault, true,
     kBVPTunePipHoldDurationDefault, 50, 25, true, std::nullopt, false},
    {"Zorbel's TunePips", "_ZORBEL_", BVPCustomizableHeadphoneType::tunePip, kBVPTunePipTapSpeedSlow, false,
     kBVPTunePipHoldDurationFast, 100, 80, false, 0.4f, true},
};

// The background-sound settings' keys a sheet writes, as its take-back takes them.
std::vector<BVSheetTakeBack::Key> audioModelBackgroundSoundKeys(std::initializer_list<const char*> keys) {
    // Each key is paired with the one background sound domain, in the order given.
    std::vector<BVSheetTakeBack::Key> taken;
    for (const char* key : keys)
        taken.push_back({QString::fromLatin1(Platform::BackgroundSoundSettings::kDomain), QString::fromLatin1(key)});
    return taken;
}

// Gives the starting value for transparency support when the model is constructed.
bool audioModelMockTransparencyAvailable() {
    return Platform::Services::current().personalAudio().standInTransparencyAvailable();
}
} // namespace

// The timer's end starts as a copy of the previously selected end, so both hold the same moment.
// This relies on the previous one being declared first in the class, since members are initialized
// in declaration order and not in the order written here.
BVPAudioViewModel::BVPAudioViewModel(QObject* parent)
    : BVPModelOf(parent),
      headphoneAccomodationsViewModel(std::make_unique<BVPHeadphoneAccommodationsViewModel>()),
      currentDeviceSupportsHeadphoneAccommodations(this, BVSkipRouteChecksForPersonalAudio()),
      currentDeviceSupportsTransparencyMode(this, audioModelMockTransparencyAvailable()),
      previouslySelectedBackgroundSoundsTimerEndInterval(this, QDateTime::currentDateTime()),
      backgroundSoundsTimerEndInterval(this, previouslySelectedBackgroundSoundsTimerEndInterval.get(),
                                       tellsNoting(&D::timerEndIntervalSelected)) {}

bool BVPAudioViewModel::systemSoundsForced() {
    return Platform::Services::current().preferences().isForced(QString::fromLatin1(BVPreferencesDomain),
                                                                QString::fromLatin1(kSystemSoundEnabledGlobalKey));
}

// The stored value narrowed to single precision, also past the sliders'
// range (past what a float holds, an infinity); one that is not a number
// reads as the low end. What is stored stays until the user moves the slider.
float BVPAudioViewModel::transparencyValue(const char* name) const {
    const double v = Platform::Services::current().personalAudio().transparencyValue(name, address.get());
    // A NaN would fail the range test below and pass through the cast unchanged.
    if (std::isnan(v)) return 0.0f;
    constexpr float kInfinity = std::numeric_limits<float>::infinity();
    // Converting a double beyond the float range is undefined, so it is caught before the cast:
    // 1e40 becomes infinity and -1e40 becomes minus infinity.
    if (std::abs(v) > double(std::numeric_limits<float>::max())) return v > 0 ? kInfinity : -kInfinity;
    return float(v);
}

// Stores first and announces afterwards, so that whoever reads the value in response gets the new
// one. Widening a float to a double loses nothing.
void BVPAudioViewModel::setTransparencyValue(const char* name, float value) {
    Platform::Services::current().personalAudio().setTransparencyValue(name, double(value), address.get());
    announceChange();
}

bool BVPAudioViewModel::transparencyEnabled() const {
    PersonalAudioSettings& settings = Platform::Services::current().personalAudio();
    if (settings.standInTransparencyAvailable())
        return settings.standInTransparencyCustomized();
    return settings.transparencyCustomized(address.get());
}

void BVPAudioViewModel::setTransparencyEnabled(bool enabled) {
    PersonalAudioSettings& settings = Platform::Services::current().personalAudio();
    if (settings.standInTransparencyAvailable())
        settings.setStandInTransparencyCustomized(enabled);
    settings.setTransparencyCustomized(enabled, address.get());
    announceChange();
}

// The slider accessors from here on differ only in the key they pass, so conversion, storing and
// announcing stay in the two shared helpers.
float BVPAudioViewModel::amplification() const { return transparencyValue(PersonalAudioSettings::kTransparencyAmplification); }
void BVPAudioViewModel::setAmplification(float v) { setTransparencyValue(PersonalAudioSettings::kTransparencyAmplification, v); }
float BVPAudioViewModel::balance() const { return transparencyValue(PersonalAudioSettings::kTransparencyBalance); }
void BVPAudioViewModel::setBalance(float v) { setTransparencyValue(PersonalAudioSettings::kTransparencyBalance, v); }
float BVPAudioViewModel::tone() const { return transparencyValue(PersonalAudioSettings::kTransparencyTone); }
void BVPAudioViewModel::setTone(float v) { setTransparencyValue(PersonalAudioSettings::kTransparencyTone, v); }
float BVPAudioViewModel::noiseSupressor() const {
    return transparencyValue(PersonalAudioSettings::kTransparencyNoiseSupressor);
}
void BVPAudioViewModel::setNoiseSupressor(float v) {
    setTransparencyValue(PersonalAudioSettings::kTransparencyNoiseSupressor, v);
}
float BVPAudioViewModel::ownVoiceAmplification() const {
    return transparencyValue(PersonalAudioSettings::kTransparencyOwnVoice);
}
void BVPAudioViewModel::setOwnVoiceAmplification(float v) {
    setTransparencyValue(PersonalAudioSettings::kTransparencyOwnVoice, v);
}

// A yes or no setting with its own call in the personal audio settings, so it bypasses the numeric
// helpers.
bool BVPAudioViewModel::conversationBoostEnabled() const {
    return Platform::Services::current().personalAudio().transparencyBeamforming(address.get());
}

void BVPAudioViewModel::setConversationBoostEnabled(bool enabled) {
    Platform::Services::current().personalAudio().setTransparencyBeamforming(enabled, address.get());
    announceChange();
}

// Looks the selected sound up by its ID. The result is null both when nothing is selected and when
// the selected ID is not in the list, so callers have to check it.
std::shared_ptr<BVPBackgroundSoundListEntry> BVPAudioViewModel::selectedBackgroundSoundEntry() const {
    const auto& selected = backgroundSoundsTableSelectedSoundID.get();
    if (!selected) return nullptr;
    for (const auto& entry : backgroundListEntries.get())
        if (entry->soundID.get() == *selected) return entry;
    return nullptr;
}

BVPHeadphoneEntries BVPAudioViewModel::displayedHeadphoneListEntries() {
    // Real headphones take precedence: one known entry is enough to keep the samples away, even
    // with the debug switch on.
    if (!customizableHeadphoneListEntries->empty() || !BVShowAllPrefPaneUIForDebugging())
        return customizableHeadphoneListEntries.get();
    // The samples are built once and kept, so later calls return the same entries along with any
    // changes made to them. Unlike entries for paired devices, they get no delegate here.
    if (uiDebugListEntries.empty()) {
        for (const AudioSampleHeadphones& sample : kAudioSampleHeadphones) {
            auto entry = std::make_shared<BVPCustomizableHeadphoneListEntry>();
            BVPCustomizableHeadphoneListEntry& e = *entry;
            e.updateProgrammatically([&] {
                e.name = QString::fromUtf8(sample.name);
                e.deviceAddress = QString::fromLatin1(sample.address);
                e.type = sample.type;
                e.tapSpeed = sample.tapSpeed;
                e.noiseCancellationEnabled = sample.noiseCancellation;
                e.holdDuration = sample.holdDuration;
                e.toneVolume = sample.toneVolume;
                e.toneVolumeDefault = sample.toneVolumeDefault;
                e.volumeSwipeHidden = sample.volumeSwipeHidden;
                // Without a timing, the enabled state and duration keep the entry's own starting
                // values.
                if (sample.volumeSwipeDuration) {
                    e.volumeSwipeEnabled = true;
                    e.volumeSwipeDuration = *sample.volumeSwipeDuration;
                }
                // One flag of the sample hides both the case tones switch and their volume.
                e.caseTonesHidden = sample.caseTonesHidden;
                e.caseTonesVolumeHidden = sample.caseTonesHidden;
            });
            uiDebugListEntries.push_back(entry);
        }
    }
    return uiDebugListEntries;
}

// Appends to a copy and assigns it back, so the property sees a single change however many entries
// come in. Duplicates are not filtered; the caller must pass only entries that are not listed yet.
void BVPAudioViewModel::headphoneListAddEntries(const BVPHeadphoneEntries& entries) {
    BVPHeadphoneEntries list = customizableHeadphoneListEntries.get();
    list.insert(list.end(), entries.begin(), entries.end());
    customizableHeadphoneListEntries = std::move(list);
}

// Drops every entry whose address is named. Addresses that match nothing are ignored, so the
// caller may pass devices that were never listed.
void BVPAudioViewModel::headphoneListRemoveEntriesWithAddresses(const QStringList& addresses) {
    BVPHeadphoneEntries list = customizableHeadphoneListEntries.get();
    std::erase_if(list, [&](const auto& entry) { return addresses.contains(entry->deviceAddress.get()); });
    customizableHeadphoneListEntries = std::move(list);
}

void BVPAudioViewModel::openBackgroundSoundsSheet() {
    using S = Platform::BackgroundSoundSettings;
    // The three sheets share this one take-back object, and each opens it with just the keys it
    // can write.
    backgroundSoundsTakeBack.open(audioModelBackgroundSoundKeys({S::kSelectedSound}));
    previouslySelectedBackgroundSoundID = backgroundSoundsTableSelectedSoundID.get();
    backgroundSoundsSheetVisible = true;
}

void BVPAudioViewModel::openBackgroundSoundsTimerSheet() {
    using S = Platform::BackgroundSoundSettings;
    // Recorded before the sheet is shown, so that changes made in it can be told from what was
    // stored earlier.
    backgroundSoundsTakeBack.open(audioModelBackgroundSoundKeys(
        {S::kTimerEnabled, S::kTimerOption, S::kTimerEndTime, S::kTimerDuration, S::kTimerOnlyFirstSession}));
    previouslySelectedBackgroundSoundsTimerEnabled = backgroundSoundsTimerEnabled.get();
    previouslySelectedBackgroundSoundsTimerOption = backgroundSoundsTimerOption.get();
    previouslySelectedBackgroundSoundsTimerEndInterval = backgroundSoundsTimerEndInterval.get();
    previouslySelectedBackgroundSoundsDuration = duration.get();
    previouslySelectedBackgroundSoundsTimerAlwaysEnabled = backgroundSoundsTimerAlwaysEnabled.get();
    backgroundSoundsTimerSheetVisible = true;
}

void BVPAudioViewModel::openBackgroundSoundsFilterSheet() {
    using S = Platform::BackgroundSoundSettings;
    // Includes the main background sounds switch besides the filter's own three keys, matching the
    // four values saved below.
    backgroundSoundsTakeBack.open(audioModelBackgroundSoundKeys(
        {S::kEnabled, S::kTinnitusFilterEnabled, S::kTinnitusFilterMode, S::kTinnitusFilterPoint}));
    previouslySelectedBackgroundSoundStatus = backgroundSounds.get();
    previouslySelectedBackgroundSoundsTinnitusFilterStatus = tinnitusFilterEnabled.get();
    previouslySelectedBackgroundSoundsTinnitusFilterMode = backgroundSoundsTinnitusFilterMode.get();
    previouslySelectedBackgroundSoundsTinnitusFilterPoint = backgroundSoundsTinnitusFilterPoint.get();
    backgroundSoundsFilterSheetVisible = true;
}

// Builds the key from the same domain and conversion as the opening methods, so that it matches
// the recorded one.
bool BVPAudioViewModel::backgroundSoundChangedInSheet(const char* key) const {
    return backgroundSoundsTakeBack.changed(
        {QString::fromLatin1(Platform::BackgroundSoundSettings::kDomain), QString::fromLatin1(key)});
}
