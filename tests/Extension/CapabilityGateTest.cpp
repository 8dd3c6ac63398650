/*
 * Runs one table of cases through a single looping test. Each pass sets the capabilities, an
 * optional page flag and the debug switch, rebuilds the page, then holds the page's rows and the
 * search gates to the same expected answer. Flags and the switch are set through shared state that
 * the loop does not restore, so a pass has to write the inputs its case depends on before it opens
 * the page.
 */
#include "Extension/BrivelPrefSearchGates.h"
#include "Framework/BVPPanel.h"
#include "Framework/PageGates.h"
#include "Platform/FeatureFlagService.h"
#include "Platform/Services.h"
#include "Platform/Support/BVPreferences.h"
#include "Support/PageFixture.h"
#include "Vistra/Inspector.h"

#include <QString>
#include <gtest/gtest.h>
#include <vector>

// Pages and rows a device capability (or the debug switch) gates, one table:
// each row shows on the page the registry builds exactly when the case says,
// and search offers it (BrivelPrefSearchGates) exactly then too.

namespace {

struct GateCase {
    const char* name;
    BVPPanel::Value panel;
    // A name in `on` must also be listed here: only this list is switched off at the start of a
    // case, so a capability named in `on` alone would stay set for later cases.
    std::vector<const char*> gating;    // the page's capabilities: all off but those on
    std::vector<const char*> on;
    bool debug;
    std::vector<const char*> shownRows;   // shown (and offered) exactly when `shown`
    bool shown;
    // Defaults to empty, so a case with no extra expectations can end at `shown`, as the vocal
    // shortcuts cases do.
    struct More {
        std::vector<const char*> texts = {};         // exist exactly when `shown`
        bool rowsExistOnlyWhenShown = false;         // not only hidden: not built
        std::vector<const char*> otherwiseRows = {}; // shown exactly when not `shown`
        std::vector<const char*> alwaysRows = {};    // shown whatever the gate
        // Null skips the step. A flag named here is switched on and stays on for the cases that
        // follow.
        const char* pageFlag = nullptr;              // the feature flag the page itself needs
    } more = {};
};

constexpr char kCategories[] = "LiveSpeechCategories";
// Either one is enough to open the page's gate, so the table turns each on alone, with the other
// off.
const std::vector<const char*> kVoiceBanking{DeviceCapability::VoiceBankingSpeech,
                                             DeviceCapability::VoiceBankingTraining};
const std::vector<const char*> kPersonalVoiceRows{"AX_PERSONAL_VOICES"};
const GateCase::More kPersonalVoiceMore{.texts = {"This machine cannot create personal voices."},
                                        .rowsExistOnlyWhenShown = true};
const std::vector<const char*> kCategoryRows{"AX_LIVE_SPEECH_CATEGORIES", "AX_LIVE_SPEECH_ADD_CATEGORY"};
// The saved phrases row trades places with the category rows: with the gate closed it shows and
// both of those are hidden, with it open the reverse.
const GateCase::More kLiveSpeechMore{.otherwiseRows = {"AX_LIVE_SPEECH_SAVED_PHRASES"},
                                     .alwaysRows = {"AX_LIVE_SPEECH_ENABLED", "AX_LIVE_SPEECH_PREFERRED_LANGUAGE",
                                                    "AX_LIVE_SPEECH_VOICE_SELECTION", "AX_LIVE_SPEECH_FONT_SIZE"},
                                     .pageFlag = "LiveSpeech"};
constexpr char kMotionCues[] = "MotionCues";
const std::vector<const char*> kMotionCueRows{"AX_MOTION_CUES", "AX_MOTION_CUES_CUSTOMIZE"};
const GateCase::More kMotionMore{.alwaysRows = {"AX_REDUCE_MOTION", "AX_ANIMATED_IMAGES"}};

// Debug cases leave `on` empty, so only the switch can account for their rows. For example,
// "personal voice, voice-banking speech" clears both capabilities, sets speech again, keeps debug
// false and still expects the row.
const GateCase kCases[] = {
    {"vocal shortcuts, neither", BVPPanel::avs, {DeviceCapability::VocalShortcuts}, {}, false,
     {"AX_ADAPTIVE_VOICE_SHORTCUTS_ONBOARDING"}, false},
    {"vocal shortcuts, capability", BVPPanel::avs, {DeviceCapability::VocalShortcuts},
     {DeviceCapability::VocalShortcuts}, false, {"AX_ADAPTIVE_VOICE_SHORTCUTS_ONBOARDING"}, true},
    {"vocal shortcuts, debug switch", BVPPanel::avs, {DeviceCapability::VocalShortcuts}, {}, true,
     {"AX_ADAPTIVE_VOICE_SHORTCUTS_ONBOARDING"}, true},
    {"personal voice, neither capability", BVPPanel::personalVoice, kVoiceBanking, {}, false, kPersonalVoiceRows, false,
     kPersonalVoiceMore},
    {"personal voice, voice-banking speech", BVPPanel::personalVoice, kVoiceBanking,
     {DeviceCapability::VoiceBankingSpeech}, false, kPersonalVoiceRows, true, kPersonalVoiceMore},
    {"personal voice, voice-banking training", BVPPanel::personalVoice, kVoiceBanking,
     {DeviceCapability::VoiceBankingTraining}, false, kPersonalVoiceRows, true, kPersonalVoiceMore},
    {"personal voice, debug switch only", BVPPanel::personalVoice, kVoiceBanking, {}, true, kPersonalVoiceRows, true,
     kPersonalVoiceMore},
    {"live speech categories, neither", BVPPanel::liveSpeech, {kCategories}, {}, false, kCategoryRows, false,
     kLiveSpeechMore},
    {"live speech categories, capability", BVPPanel::liveSpeech, {kCategories}, {kCategories}, false, kCategoryRows,
     true, kLiveSpeechMore},
    {"live speech categories, debug switch", BVPPanel::liveSpeech, {kCategories}, {}, true, kCategoryRows, true,
     kLiveSpeechMore},
    // The cues' appearance follows the cues, not their customisation flag (off here).
    {"motion cues, neither", BVPPanel::motion, {kMotionCues}, {}, false, kMotionCueRows, false, kMotionMore},
    {"motion cues, capability", BVPPanel::motion, {kMotionCues}, {kMotionCues}, false, kMotionCueRows, true,
     kMotionMore},
    {"motion cues, debug switch", BVPPanel::motion, {kMotionCues}, {}, true, kMotionCueRows, true, kMotionMore},
};

using CapabilityGateTest = PageTest<>;

} // namespace

TEST_F(CapabilityGateTest, EachGatedRowShowsAndIsOfferedExactlyWithItsCapabilityOrTheDebugSwitch) {
    for (const GateCase& c : kCases) {
        // All cases share one test function, so this puts the case's name into any failure
        // message.
        SCOPED_TRACE(c.name);
        auto& flags = services().featureFlags();
        // Clearing comes first; in the other order it would undo what the case turns on.
        for (const char* capability : c.gating) flags.setCapability(QString::fromLatin1(capability), false);
        for (const char* capability : c.on) flags.setCapability(QString::fromLatin1(capability), true);
        // A failed assert leaves the whole test, so the remaining cases do not run either.
        if (c.more.pageFlag) {
            ASSERT_TRUE(flags.setEnabled("Accessibility", c.more.pageFlag, true));
        }
        BVSetShowAllPrefPaneUIForDebugging(c.debug);
        // Must come after the flags and the switch are set: some rows are not even built while
        // their gate is closed, so a page kept from the last case could reflect old settings.
        dropRegisteredPage();   // each opening as a new process makes it
        const Vistra::Inspector page = openRegisteredPage(c.panel);
        const BVPPanel panel(c.panel);
        EXPECT_EQ(pageWidget().accessibleName(), panel.localizedTitle());
        for (const char* row : c.shownRows) {
            EXPECT_EQ(page.row(row).isShown(), c.shown) << row;
            // A search result needs both its page and its key to pass. When `shown` is false,
            // either gate being closed satisfies this check.
            EXPECT_EQ(BrivelPrefSearchGates::isPageShown(panel) && BrivelPrefSearchGates::isKeyShown(row), c.shown)
                << row;
        }
        for (const char* text : c.more.texts) EXPECT_EQ(page.rowWithText(text).exists(), c.shown) << text;
        // A false isShown() does not tell a hidden row from one never built, hence the separate
        // exists() check.
        if (c.more.rowsExistOnlyWhenShown) {
            for (const char* row : c.shownRows) EXPECT_EQ(page.row(row).exists(), c.shown) << row;
        }
        for (const char* row : c.more.otherwiseRows) {
            EXPECT_EQ(page.row(row).isShown(), !c.shown) << row;
            EXPECT_EQ(BrivelPrefSearchGates::isKeyShown(row), !c.shown) << row;
        }
        // These rows prove that a closed gate hides just its own rows and not the rest of the
        // page.
        for (const char* row : c.more.alwaysRows) {
            EXPECT_TRUE(page.row(row).isShown()) << row;
            EXPECT_TRUE(BrivelPrefSearchGates::isKeyShown(row)) << row;
        }
    }
}
