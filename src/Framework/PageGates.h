#pragma once

#include <optional>

// Which pages this device offers. Each gate is a pure function of the inputs
// below; currentPageGateInputs() reads them from the feature flags, the
// device-capability tests and the support library's switches.

struct PageGateInputs {
    bool showAllForDebugging = false;        // the support library's debug switch
    bool liveSpeechFlag = false;             // Accessibility/LiveSpeech
    bool customFontsFlag = false;            // Accessibility/CustomFonts
    bool hearingAidsFlag = false;            // Accessibility/Jyx_HearingAids
    bool showHearingDevicesFeature = false;  // the support library's switch
    bool lowEnergyHearingAidsSupported = false;
    bool softwareRTTSupported = false;
    bool systemTranscriptionsSupported = false;
    bool voiceBankingSpeech = false;
    bool voiceBankingTraining = false;
    bool vocalShortcuts = false;
    bool nameRecognition = false;
};

PageGateInputs currentPageGateInputs();

namespace PageGates {
bool hearingDevices(const PageGateInputs& in);
bool rtt(const PageGateInputs& in);
bool systemTranscription(const PageGateInputs& in);
bool liveSpeech(const PageGateInputs& in);
bool personalVoice(const PageGateInputs& in);
bool vocalShortcuts(const PageGateInputs& in);
bool nameRecognition(const PageGateInputs& in);
bool speechSection(const PageGateInputs& in);

// Whether menus follow the text size: the stored "IncludeMenus" (none while
// unset); unset counts as yes while the LargeMenus flag is on.
bool includeMenus(std::optional<bool> stored, bool largeMenusFlag);
// The display page's menu-size picker: offered unless custom fonts (or the
// debug switch) are on; then only while menus do not follow the text size.
bool showMenuSizePicker(const PageGateInputs& in, bool includeMenus);
// Whether showMenuSizePicker needs includeMenus at all.
bool menuSizePickerDependsOnIncludeMenus(const PageGateInputs& in);
} // namespace PageGates

// "IncludeMenus" as yes or no. With LargeMenus on and nothing stored yet, it
// first stores yes.
bool includeMenusEnabled();
// The display page's menu-size picker on this device's current inputs; reads
// (and may store) "IncludeMenus" only when the picker depends on it.
bool showMenuSizePicker();

// The hearing-devices page gate, on this device's current inputs.
bool hearingDevicesPanelAvailable();

// The device-capability and feature names the inputs are read from.
namespace DeviceCapability {
inline constexpr const char* LowEnergyHearingAids = "LowEnergyAudioHearingAidsV2";
inline constexpr const char* SoftwareRTT = "SoftwareRTT";
inline constexpr const char* SystemTranscription = "SystemTranscription";
inline constexpr const char* VoiceBankingSpeech = "VoiceBankingSpeech";
inline constexpr const char* VoiceBankingTraining = "VoiceBankingTraining";
inline constexpr const char* VocalShortcuts = "VocalShortcuts";
inline constexpr const char* NameRecognition = "NameRecognition";
// An internal build of the shared support framework (extra maintenance actions).
inline constexpr const char* InternalBuild = "InternalBuild";
} // namespace DeviceCapability
