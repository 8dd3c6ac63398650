/*
 * Supplies search with the keys of the audio page and a title for each of them. One function joins
 * the cases of four key sets, the other returns a table that pairs each case with a title lookup.
 * The two must cover the same sets: a key added to one of those sets in the header also needs a
 * line in the table here. Titles come from several string tables, and related controls share one
 * title through the small helpers.
 */
#include "Pages/Audio/AudioNavKeys.h"

#include "Platform/HearingLocalization.h"
#include "Platform/PersonalAudioLocalization.h"

namespace {

// Short names for the two string tables that lend titles to this page. An entry that gives no
// table name leaves the choice to titledBy.
constexpr const char* kHearing = Platform::kHearingStringsTable;
constexpr const char* kPersonalAudio = Platform::kPersonalAudioStringsTable;

// Shared titles: five timer keys use the first helper and seven tinnitus-filter keys use the
// second. A hit on the bandwidth control, for example, is therefore titled with the name of the
// whole filter and not with a label of its own.
SearchTitle backgroundSoundTimer() { return titledBy("ComfortSoundTimerViewTitle", kHearing); }
SearchTitle tinnitusFilter() { return titledBy("ComfortSoundsTinnitusFilterTitle", kHearing); }

} // namespace

std::vector<AnyNavKey> audioSearchKeys() {
    // A key set is searchable only if it is named here. The sets of the timer sheet and the filter
    // sheet are left out, while the timer and filter controls that belong to AudioNavKeys are
    // included.
    return anyKeys<AudioNavKeys, HeadphoneSettingsNavKeys, BackgroundSoundsSheetNavKeys,
                   HeadphoneAccommodationNavKeys>();
}

const std::vector<SearchTitleLine>& audioSearchTitles() {
    // Built on the first call and kept for the rest of the run. The lines follow the order of the
    // sets above and of the cases inside them, which makes a forgotten key easy to spot. Check the
    // table argument when adding a line: transparency balance and tone come from the hearing table
    // although their neighbours use the personal audio one, and the two case-tone titles name a
    // table of their own.
    static const std::vector<SearchTitleLine> lines{
        {AudioNavKeys::headphones, titledBy("audio.header.headphones")},
        {AudioNavKeys::backgroundSounds, titledBy("audio.header.backgroundSounds")},
        {AudioNavKeys::AX_FLASH_SCREEN, titledBy("audio.screenFlash.desc")},
        {AudioNavKeys::AX_MONO_AUDIO, titledBy("audio.playStereoAsMono")},
        {AudioNavKeys::AX_PLAY_SYSTEM_SOUNDS, titledBy("audio.playSystemSounds")},
        {AudioNavKeys::AX_SPATIAL_AUDIO_FOLLOWS_HEAD, titledBy("audio.spatialFollowsHead")},
        {AudioNavKeys::AX_BACKGROUND_SOUNDS, titledBy("audio.backgroundSounds")},
        {AudioNavKeys::AX_BACKGROUND_SOUND_CHOOSE, titledBy("audio.backgroundSoundNameTitle")},
        {AudioNavKeys::AX_BACKGROUND_SOUND_TIMER_CHOOSE, backgroundSoundTimer()},
        {AudioNavKeys::AX_BACKGROUND_SOUND_FILTER_CHOOSE, tinnitusFilter()},
        {AudioNavKeys::AX_BACKGROUND_SOUNDS_VOLUME, titledBy("audio.backgroundSoundVolume")},
        {AudioNavKeys::AX_BACKGROUND_SOUNDS_LOCK_SCREEN, titledBy("audio.backgroundSoundsStopWithLockScreen")},
        {AudioNavKeys::AX_BACKGROUND_SOUNDS_TIMER_OPTIONS, backgroundSoundTimer()},
        {AudioNavKeys::AX_BACKGROUND_SOUNDS_TIMER_TOGGLE, backgroundSoundTimer()},
        {AudioNavKeys::AX_BACKGROUND_SOUNDS_TIMER_ALWAYS, backgroundSoundTimer()},
        {AudioNavKeys::AX_BACKGROUND_SOUNDS_TIMER_DURATION, backgroundSoundTimer()},
        {AudioNavKeys::AX_BACKGROUND_SOUNDS_FREQUENCY, tinnitusFilter()},
        {AudioNavKeys::AX_BACKGROUND_SOUNDS_BANDWIDTH, tinnitusFilter()},
        {AudioNavKeys::AX_BACKGROUND_SOUNDS_GAIN, tinnitusFilter()},
        {AudioNavKeys::AX_BACKGROUND_SOUNDS_FILTER, tinnitusFilter()},
        {AudioNavKeys::AX_BACKGROUND_SOUNDS_FILTER_RESET, tinnitusFilter()},
        {AudioNavKeys::AX_BACKGROUND_SOUNDS_FILTER_BALANCE, tinnitusFilter()},
        {AudioNavKeys::AX_SOUND_PREFS, titledBy("global.soundPrefs")},
        {HeadphoneSettingsNavKeys::AX_HEADPHONES, titledBy("audio.header.headphones")},
        {HeadphoneSettingsNavKeys::AX_HEADPHONE_PRESS_SPEED, titledBy("audio.headphone.pressSpeed")},
        {HeadphoneSettingsNavKeys::AX_HEADPHONE_HOLD_DURATION, titledBy("audio.headphone.holdDuration")},
        {HeadphoneSettingsNavKeys::AX_HEADPHONE_NOISE_CANCEL, titledBy("audio.headphone.noiseCancellation.tunepips")},
        {HeadphoneSettingsNavKeys::AX_HEADPHONE_TONE_VOLUME, titledBy("audio.headphone.toneVolume")},
        {HeadphoneSettingsNavKeys::AX_HEADPHONE_LOUD_NOISE_REDUCTION, titledBy("audio.headphone.loudNoiseReduction")},
        {HeadphoneSettingsNavKeys::AX_HEADPHONE_CASE_TONES, titledBy("audio.caseTonesEnabled", "Localizable-Z315")},
        {HeadphoneSettingsNavKeys::AX_HEADPHONE_CASE_TONES_VOLUME, titledBy("audio.caseTonesVolume", "Localizable-Z315")},
        {BackgroundSoundsSheetNavKeys::backgroundSoundSelect, titledBy("audio.backgroundSoundSelect")},
        {BackgroundSoundsSheetNavKeys::AX_BG_SOUND_SELECT_HEADER, titledBy("audio.backgroundSoundSelect")},
        {BackgroundSoundsSheetNavKeys::AX_SOUND, titledBy("audio.backgroundSoundSelect")},
        {HeadphoneAccommodationNavKeys::AX_QTA_TOGGLE, titledBy("PersonalAudioName", kPersonalAudio)},
        {HeadphoneAccommodationNavKeys::AX_QTA_SETUP, titledBy("PersonalAudioSetup", kPersonalAudio)},
        {HeadphoneAccommodationNavKeys::AX_QTA_SHAPE, titledBy("audio.headphone.accomodation.tuneAudioFor")},
        {HeadphoneAccommodationNavKeys::AX_QTA_LEVEL, titledBy("audio.headphone.accomodation.optimization")},
        {HeadphoneAccommodationNavKeys::AX_QTA_SAMPLE, titledBy("PersonalAudioPlaySample", kPersonalAudio)},
        {HeadphoneAccommodationNavKeys::AX_QTA_PHONE, titledBy("PersonalAudioApplyPhone", kPersonalAudio)},
        {HeadphoneAccommodationNavKeys::AX_QTA_MEDIA, titledBy("PersonalAudioApplyMedia", kPersonalAudio)},
        {HeadphoneAccommodationNavKeys::AX_QTA_TRANSPARENCY, titledBy("PersonalAudioApplyTransparency", kPersonalAudio)},
        {HeadphoneAccommodationNavKeys::AX_QTA_AMPLIFICATION, titledBy("PersonalAudioTransparencyAmplification", kPersonalAudio)},
        {HeadphoneAccommodationNavKeys::AX_QTA_BALANCE, titledBy("PersonalAudioTransparencyBalance", kHearing)},
        {HeadphoneAccommodationNavKeys::AX_QTA_TONE, titledBy("PersonalAudioTransparencyTone", kHearing)},
        {HeadphoneAccommodationNavKeys::AX_QTA_NOISE_SUPPRESSOR, titledBy("PersonalAudioTransparencyNoiseSuppressor", kPersonalAudio)},
        {HeadphoneAccommodationNavKeys::AX_QTA_BEAM_FORMING, titledBy("PersonalAudioTransparencyBeamforming", kPersonalAudio)},
        {HeadphoneAccommodationNavKeys::AX_QTA_OWN_VOICE_AMPLIFICATION, titledBy("PersonalAudioTransparencyVoiceAmplification", kPersonalAudio)},
    };
    // Callers get a reference to the static list, so it stays valid after the call.
    return lines;
}
