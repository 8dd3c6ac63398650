/*
 * Decides which pages, sections and rows are offered. currentPageGateInputs takes a snapshot of
 * feature flags, device capabilities and settings, and the functions in PageGates compute from
 * their arguments alone, so they can be tried with any combination of values. The functions after
 * that namespace join the two for the running program. Of these, includeMenusEnabled can also
 * write: it may store the setting's first value.
 */
#include "Framework/PageGates.h"

#include "Framework/AccessibilityRuntimeFeatureFlag.h"
#include "Platform/FeatureFlagService.h"
#include "Platform/Services.h"
#include "Platform/Support/BVPreferences.h"

// The support library's switch that offers the hearing-devices page on
// devices whose flag is still off.
BV_SETTING(bool, BVShowHearingDevicesFeature, BVSetShowHearingDevicesFeature, "ShowHearingDevicesFeature",
           BVPrefPaneSettingsDomain, false)

PageGateInputs currentPageGateInputs() {
    auto& flags = Platform::Services::current().featureFlags();
    auto capability = [&](const char* name) { return flags.hasCapability(QString::fromLatin1(name)); };
    PageGateInputs in;
    in.showAllForDebugging = BVShowAllPrefPaneUIForDebugging();
    in.liveSpeechFlag = isFeatureEnabled(AccessibilityRuntimeFeatureFlag::LiveSpeech);
    in.customFontsFlag = isFeatureEnabled(AccessibilityRuntimeFeatureFlag::CustomFonts);
    in.hearingAidsFlag = isFeatureEnabled(AccessibilityRuntimeFeatureFlag::Jyx_HearingAids);
    in.showHearingDevicesFeature = BVShowHearingDevicesFeature();
    in.lowEnergyHearingAidsSupported = capability(DeviceCapability::LowEnergyHearingAids);
    in.softwareRTTSupported = capability(DeviceCapability::SoftwareRTT);
    in.systemTranscriptionsSupported = capability(DeviceCapability::SystemTranscription);
    in.voiceBankingSpeech = capability(DeviceCapability::VoiceBankingSpeech);
    in.voiceBankingTraining = capability(DeviceCapability::VoiceBankingTraining);
    in.vocalShortcuts = capability(DeviceCapability::VocalShortcuts);
    in.nameRecognition = capability(DeviceCapability::NameRecognition);
    return in;
}

namespace PageGates {

// The capability is required, and then either the flag or the setting is enough. A capable device
// with the flag off and the setting on gets the page; a device without the capability does not,
// even with both on, unless the debugging switch is set.
bool hearingDevices(const PageGateInputs& in) {
    if (in.showAllForDebugging) return true;
    if (!in.lowEnergyHearingAidsSupported) return false;
    return in.hearingAidsFlag || in.showHearingDevicesFeature;
}

bool rtt(const PageGateInputs& in) { return in.softwareRTTSupported || in.showAllForDebugging; }

bool systemTranscription(const PageGateInputs& in) {
    return in.systemTranscriptionsSupported || in.showAllForDebugging;
}

bool liveSpeech(const PageGateInputs& in) { return in.liveSpeechFlag || in.showAllForDebugging; }

// Either capability alone is enough to offer the page.
bool personalVoice(const PageGateInputs& in) {
    return in.voiceBankingSpeech || in.voiceBankingTraining || in.showAllForDebugging;
}

bool vocalShortcuts(const PageGateInputs& in) { return in.vocalShortcuts || in.showAllForDebugging; }

bool nameRecognition(const PageGateInputs& in) { return in.nameRecognition || in.showAllForDebugging; }

// Vocal-shortcut support alone does not show the section.
bool speechSection(const PageGateInputs& in) {
    return in.liveSpeechFlag || in.showAllForDebugging || in.voiceBankingSpeech || in.voiceBankingTraining;
}

// A stored choice outweighs the flag: stored false with the flag on gives false, while nothing
// stored gives the flag's own value.
bool includeMenus(std::optional<bool> stored, bool largeMenusFlag) { return stored.value_or(largeMenusFlag); }

// Kept apart from showMenuSizePicker so that a caller can find out whether the include-menus
// setting matters before reading it. The debugging switch does not force the picker to show here;
// it makes the picker depend on that setting.
bool menuSizePickerDependsOnIncludeMenus(const PageGateInputs& in) {
    return in.customFontsFlag || in.showAllForDebugging;
}

// With custom fonts on, includeMenus true hides the picker and false shows it. With custom fonts
// and debugging both off, it shows whatever includeMenus is.
bool showMenuSizePicker(const PageGateInputs& in, bool includeMenus) {
    return !menuSizePickerDependsOnIncludeMenus(in) || !includeMenus;
}

} // namespace PageGates

bool hearingDevicesPanelAvailable() { return PageGates::hearingDevices(currentPageGateInputs()); }

// Reads the setting and, on first use with large menus on, stores true. From then on the stored
// value decides, so turning the flag off later does not change the answer.
bool includeMenusEnabled() {
    const auto& setting = BVIncludeMenusSetting();
    const QVariant raw = BVSettingStore::value(setting.key);
    std::optional<bool> stored;
    // A value of another type counts as stored, and as no.
    if (raw.isValid()) stored = BVSettingCodec<bool>::decode(raw).value_or(false);
    const bool largeMenus = isFeatureEnabled(AccessibilityRuntimeFeatureFlag::LargeMenus);
    // With the flag off nothing is written, so an unset setting goes on following the flag.
    if (!stored && largeMenus) {
        // Under the store's lock, so a value another process stored meanwhile stays.
        BVSettingStore::update(setting.key, setting.domain,
                               [](const QVariant& current) { return current.isValid() ? current : QVariant(true); });
    }
    // The write above does not fill stored, so in that case the answer comes from largeMenus,
    // which is true there.
    return PageGates::includeMenus(stored, largeMenus);
}

bool showMenuSizePicker() {
    const PageGateInputs in = currentPageGateInputs();
    // Returning here keeps includeMenusEnabled, with its possible write to the store, from running
    // when its answer would make no difference.
    if (!PageGates::menuSizePickerDependsOnIncludeMenus(in)) return true;
    return PageGates::showMenuSizePicker(in, includeMenusEnabled());
}
