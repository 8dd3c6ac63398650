/*
 * Checks which pages, rows and sections of the pane are offered. Tables feed hand-made inputs to
 * the PageGates functions, which decide from their arguments alone. Other tests go through the
 * functions that gather the inputs from feature flags, device capabilities and stored settings,
 * changing one source at a time. The last test also covers a side effect: asking for the
 * include-menus setting can store its default.
 */
#include "Framework/PageGates.h"

#include "Platform/FeatureFlagService.h"
#include "Platform/PreferenceStore.h"
#include "Platform/Support/BVPreferences.h"
#include "Support/PageTestSupport.h"
#include "Support/TestServices.h"

namespace {
// Builds inputs from a list of pointers to bool members, so a table row names only the switches it
// turns on; the others keep the struct's defaults.
PageGateInputs with(std::initializer_list<bool PageGateInputs::*> on) {
    PageGateInputs in;
    for (auto field : on) in.*field = true;
    return in;
}
using I = PageGateInputs;
} // namespace

// The rule is hardware support together with either of two flags, with the debugging switch
// overriding both. Each half is also tried alone and must not be enough.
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
        // The expected values in the rows below are positional and follow this order.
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
    // Every input is checked against all seven gates, so one that opens too much fails too.
    // Software RTT support, for instance, opens rtt and nothing else, while the live speech flag
    // opens its own row and the speech section.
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
    // The flag stays on, so the answer turning false shows that the capability is read again at
    // each call.
    flags.setCapability(DeviceCapability::LowEnergyHearingAids, false);
    EXPECT_FALSE(hearingDevicesPanelAvailable());
    // Opens the page while the capability is still off.
    BVSetShowAllPrefPaneUIForDebugging(true);
    EXPECT_TRUE(hearingDevicesPanelAvailable());
    EXPECT_TRUE(currentPageGateInputs().showAllForDebugging);
}

TEST(PageGates, IncludeMenusAndTheMenuSizePicker) {
    struct Case {
        // Three states: an empty optional means the user never chose, and only then does the
        // large-menus flag decide. A stored false beats the flag, and a stored true needs no flag.
        std::optional<bool> stored;
        bool largeMenus;
        bool includeMenus;
    } includeCases[] = {
        {std::nullopt, false, false}, {std::nullopt, true, true}, {false, true, false},
        {true, false, true},          {false, false, false},
    };
    // has_value is printed separately because an absent and a false setting would both show as 0.
    for (const auto& c : includeCases)
        EXPECT_EQ(PageGates::includeMenus(c.stored, c.largeMenus), c.includeMenus)
            << c.stored.has_value() << c.stored.value_or(false) << c.largeMenus;

    // The picker is hidden only when include-menus is on and either custom fonts or debugging is
    // on as well.
    struct PickerCase {
        PageGateInputs in;
        bool includeMenus;
        bool picker;
    } pickerCases[] = {
        {with({}), false, true},
        {with({}), true, true},  // without custom fonts the setting does not matter
        {with({&I::customFontsFlag}), false, true},
        {with({&I::customFontsFlag}), true, false},
        {with({&I::showAllForDebugging}), true, false},
        {with({&I::showAllForDebugging}), false, true},
    };
    for (const auto& c : pickerCases) {
        EXPECT_EQ(PageGates::showMenuSizePicker(c.in, c.includeMenus), c.picker)
            << c.in.customFontsFlag << c.in.showAllForDebugging << c.includeMenus;
        // Where this is false the picker's answer is the same for both values of the setting, so
        // the caller can skip reading it.
        EXPECT_EQ(PageGates::menuSizePickerDependsOnIncludeMenus(c.in), c.in.customFontsFlag || c.in.showAllForDebugging);
    }
}

TEST(PageGates, IncludeMenusStoresItsLargeMenusDefaultOnlyWhenAsked) {
    ScopedTestServices env;
    auto& flags = env.services().featureFlags();
    // The raw key is needed to look into the store directly; going through the getter could itself
    // store the default.
    const QString key = QString::fromLatin1(BVIncludeMenusSetting().key);

    EXPECT_FALSE(includeMenusEnabled());
    EXPECT_FALSE(stored(BVPreferencesDomain, key).isValid());  // nothing stored without LargeMenus

    flags.setEnabled("Accessibility", "LargeMenus", true);
    // Has to run before custom fonts are turned on: with large menus already on, it proves that
    // this question alone leaves the store untouched.
    EXPECT_TRUE(showMenuSizePicker());  // no custom fonts: the picker does not ask
    EXPECT_FALSE(stored(BVPreferencesDomain, key).isValid());

    flags.setEnabled("Accessibility", "CustomFonts", true);
    EXPECT_FALSE(showMenuSizePicker());  // asks, and the default is stored
    EXPECT_EQ(stored(BVPreferencesDomain, key), QVariant(true));

    // The large-menus flag is still on, so the false results below show that the stored choice
    // wins over the default.
    BVSetIncludeMenus(false);  // the user's choice is kept
    EXPECT_FALSE(includeMenusEnabled());
    EXPECT_TRUE(showMenuSizePicker());
    EXPECT_EQ(stored(BVPreferencesDomain, key), QVariant(false));
}
