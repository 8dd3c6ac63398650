#pragma once

// Which pages this device offers. Each gate is a pure function of the inputs
// below; currentPageGateInputs() reads them from the feature flags, the
// device-capability tests and the support library's switches.

struct PageGateInputs {
    bool showAllForDebugging = false;        // the support library's debug switch
    bool liveSpeechFlag = false;             // Accessibility/LiveSpeech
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
} // namespace PageGates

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
} // namespace DeviceCapability
