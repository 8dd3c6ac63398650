#include "Framework/PageGates.h"

#include "Platform/FeatureFlagService.h"
#include "Platform/Support/BVPreferences.h"
#include "Support/TestServices.h"

namespace {
PageGateInputs with(std::initializer_list<bool PageGateInputs::*> on) {
    PageGateInputs in;
    for (auto field : on) in.*field = true;
    return in;
}
using I = PageGateInputs;
} // namespace

TEST(PageGates, HearingDevicesNeedsHardwareAndAFlagUnlessDebugging) {
    struct Case {
        PageGateInputs in;
        bool expected;
    } cases[] = {
        {with({}), false},
        {with({&I::hearingAidsFlag}), false},  // no low-energy hearing support
        {with({&I::lowEnergyHearingAidsSupported}), false},
        {with({&I::lowEnergyHearingAidsSupported, &I::hearingAidsFlag}), true},
        {with({&I::lowEnergyHearingAidsSupported, &I::showHearingDevicesFeature}), true},
        {with({&I::showAllForDebugging}), true},
    };
    for (const auto& c : cases) EXPECT_EQ(PageGates::hearingDevices(c.in), c.expected);
}

TEST(PageGates, RowsAndTheSpeechSection) {
    struct Case {
        PageGateInputs in;
        bool rtt, transcription, liveSpeech, personalVoice, avs, names, speechSection;
    } cases[] = {
        {with({}), false, false, false, false, false, false, false},
        {with({&I::showAllForDebugging}), true, true, true, true, true, true, true},
        {with({&I::softwareRTTSupported}), true, false, false, false, false, false, false},
        {with({&I::systemTranscriptionsSupported}), false, true, false, false, false, false, false},
        {with({&I::liveSpeechFlag}), false, false, true, false, false, false, true},
        {with({&I::voiceBankingTraining}), false, false, false, true, false, false, true},
        {with({&I::vocalShortcuts}), false, false, false, false, true, false, false},  // row without its section
        {with({&I::nameRecognition}), false, false, false, false, false, true, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PageGates::rtt(c.in), c.rtt);
        EXPECT_EQ(PageGates::systemTranscription(c.in), c.transcription);
        EXPECT_EQ(PageGates::liveSpeech(c.in), c.liveSpeech);
        EXPECT_EQ(PageGates::personalVoice(c.in), c.personalVoice);
        EXPECT_EQ(PageGates::vocalShortcuts(c.in), c.avs);
        EXPECT_EQ(PageGates::nameRecognition(c.in), c.names);
        EXPECT_EQ(PageGates::speechSection(c.in), c.speechSection);
    }
}

TEST(PageGates, CurrentInputsComeFromFlagsCapabilitiesAndSwitches) {
    ScopedTestServices env;
    EXPECT_FALSE(hearingDevicesPanelAvailable());
    auto& flags = env.services().featureFlags();
    flags.setCapability(DeviceCapability::LowEnergyHearingAids, true);
    flags.setEnabled("Accessibility", "Jyx_HearingAids", true);
    EXPECT_TRUE(hearingDevicesPanelAvailable());
    flags.setCapability(DeviceCapability::LowEnergyHearingAids, false);
    EXPECT_FALSE(hearingDevicesPanelAvailable());
    BVSetShowAllPrefPaneUIForDebugging(true);
    EXPECT_TRUE(hearingDevicesPanelAvailable());
    EXPECT_TRUE(currentPageGateInputs().showAllForDebugging);
}
