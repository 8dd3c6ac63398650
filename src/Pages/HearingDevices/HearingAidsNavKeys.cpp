/*
 * Supplies search with what it needs for the hearing-devices page: the keys, taken from the
 * HearingAidsNavKeys enumeration, and a table that says how each key gets its title.
 */
#include "Pages/HearingDevices/HearingAidsNavKeys.h"

#include "Platform/HearingLocalization.h"

namespace {
// Entries that pass this look their title up in the hearing strings table; the other titled
// entries give a key alone and leave the table to titledBy.
constexpr const char* kHearingDevices = Platform::kHearingStringsTable;
} // namespace

std::vector<AnyNavKey> hearingAidsSearchKeys() { return anyKeys<HearingAidsNavKeys>(); }

const std::vector<SearchTitleLine>& hearingAidsSearchTitles() {
    // Built on the first call and kept for the rest of the program, so the returned reference
    // stays valid. The keys come from the enumeration but the titles from this list, so a key
    // added there needs its own line here.
    static const std::vector<SearchTitleLine> lines{
        {HearingAidsNavKeys::AX_HEARING_AIDS_BLUETOOTH_ENABLE, titledBy("jyx.hearing.aids.bluetooth.toggle.title")},
        {HearingAidsNavKeys::AX_HEARING_AIDS_SEARCHING_ENABLE, titledBy("HearingDevicesSearchHeading", kHearingDevices)},
        {HearingAidsNavKeys::AX_HEARING_AIDS_ADJUST_INDEPENDENTLY, titledBy("jyx.hearingaids.adjust.independently.toggle.title")},
        {HearingAidsNavKeys::AX_HEARING_AIDS_FORGET_THIS_DEVICE, titledBy("jyx.hearing.aids.forget.this.device")},
        {HearingAidsNavKeys::AX_HEARING_AIDS_MIXED_VOLUME, titledBy("HearingAidMixedVolume", kHearingDevices)},
        {HearingAidsNavKeys::AX_HEARING_AIDS_MICROPHONE_LEVEL, titledBy("HearingAidVolumeLabel", kHearingDevices)},
        {HearingAidsNavKeys::AX_HEARING_AIDS_SENSITIVITY, titledBy("HearingAidSensitivity", kHearingDevices)},
        {HearingAidsNavKeys::AX_HEARING_AIDS_STREAMING_VOLUME, foundAsPage()},
        {HearingAidsNavKeys::AX_HEARING_AIDS_TREBLE, titledBy("HearingAidTreble", kHearingDevices)},
        {HearingAidsNavKeys::AX_HEARING_AIDS_BASS, titledBy("HearingAidBass", kHearingDevices)},
        {HearingAidsNavKeys::AX_HEARING_COMBINED_PRESETS, titledBy("HearingAidModes", kHearingDevices)},
        {HearingAidsNavKeys::AX_HEARING_COMBINED_STREAMING_PRESETS, titledBy("HearingAidStreamingModes", kHearingDevices)},
        {HearingAidsNavKeys::AX_HEARING_AIDS_MULTI_DEVICE_SETTING, titledBy("jyx.hearing.aids.multi.device.title")},
    };
    return lines;
}
