/*
 * Checks the voice assistant page: its two switches, the button to the assistant's settings, and
 * where a search for the typing switch leads. Flags, preferences and the scripted model
 * availability are set before the page opens, since the page takes its first state from them. A
 * recording pane switcher stands in for the real one, so a test can tell whether the page handed
 * the user on to another pane or kept them. Later changes reach the page through an explicit
 * preference read or through availability delivered from a second thread.
 */
#include "Framework/BVPPaneSwitcher.h"
#include "Framework/NavigationModel.h"
#include "Pages/General/BVPOvikViewController.h"
#include "Pages/General/BVPOvikViewVistra.h"
#include "Platform/AssistantServices.h"
#include "Platform/FeatureFlagService.h"
#include "Platform/PreferenceStore.h"
#include "Platform/PropertyList.h"
#include "Platform/Services.h"
#include "Platform/Simulated/SimulatedGenerativeModelAvailabilityService.h"
#include "Support/AccessibilityAudit.h"
#include "Support/PageFixture.h"
#include "Support/PreferenceWriters.h"
#include "Vistra/Inspector.h"

#include <QFile>
#include <gtest/gtest.h>
#include <thread>

using Platform::GenerativeModelAvailability;
using Platform::SimulatedGenerativeModelAvailabilityService;
namespace Ovik = Platform::OvikPreferences;
using Vistra::Inspector;

namespace {

// Notes the requested panes in order and opens none. The second argument is dropped, so tests can
// check only where a request went.
struct OvikRecordingSwitcher : BVPPaneSwitcher {
    std::vector<QString> panes;
    void switchTo(const QString& paneIdentifier, const QVariant&) override { panes.push_back(paneIdentifier); }
};

class VoiceAssistantPageTest : public PageTest<> {
protected:
    void SetUp() override {
        _previousSwitcher = BVPPaneSwitcher::installed();
        BVPPaneSwitcher::install(&switcher);
    }
    // The base class tears down while the recorder is still installed. The earlier switcher must
    // then be put back, because the recorder is a member and dies with the fixture.
    void TearDown() override {
        PageTest<>::TearDown();
        BVPPaneSwitcher::install(_previousSwitcher);
    }

    Inspector showPage() {
        dropRegisteredPage();   // each opening as a new process makes it
        Inspector page = openRegisteredPage(BVPPanel::ovik);
        // Lets the first availability answer reach the page before a test looks for the typing
        // row.
        settle();
        return page;
    }
    BVPOvikViewController& controller() { return registeredOwner<BVPOvikViewController>(); }
    // Call before showPage(): with this flag off the page does not ask for availability at all.
    void flagOn() { services().featureFlags().setEnabled("OvikUI", "qox", true); }
    // A change delivered from another thread, as the platform delivers it.
    void deliverFromAnotherThread(std::optional<GenerativeModelAvailability> change) {
        // Joining makes sure the delivery has been made before settle() runs, so the rows can be
        // checked straight afterwards.
        std::thread([change] { SimulatedGenerativeModelAvailabilityService::shared().deliver(change); }).join();
        settle();
    }

    OvikRecordingSwitcher switcher;

private:
    BVPPaneSwitcher* _previousSwitcher = nullptr;
};

constexpr char kTyping[] = "AX_TYPE_TO_OVIK_ENABLED";
constexpr char kAtypical[] = "AX_OVIK_ATYPICAL_SPEECH";
constexpr char kPrefs[] = "AX_OVIK_PREFS";
// The pane a redirected search opens. The page's own settings button asks for "Speech" instead.
const QString kOvikPane = QStringLiteral("com.orvelle.Ovik-Settings.extension");

} // namespace

TEST_F(VoiceAssistantPageTest, SwitchesReadAndWriteTheAssistantsPreferencesWithoutEchoes) {
    services().preferences().setValue(Ovik::assistantDomain, Ovik::typeToOvikKey, true);
    // Without this system feature the atypical speech row does not exist, whatever its preference
    // says.
    services().featureFlags().setSystemFeatureEnabled("Accessibility", "OvikAtypicalSpeech", true);
    const Inspector page = showPage();
    EXPECT_TRUE(page.row(kTyping).isOn());
    EXPECT_FALSE(page.row(kAtypical).isOn());
    EXPECT_TRUE(page.row(kPrefs).isShown());
    EXPECT_TRUE(passesAccessibilityAudit(&pageWidget(), page));

    ASSERT_TRUE(page.row(kAtypical).set(true));
    // The two switches live in different preference domains: atypical speech under services,
    // typing under the assistant.
    EXPECT_EQ(stored(Ovik::servicesDomain, Ovik::atypicalSpeechKey), QVariant(true));
    ASSERT_TRUE(page.row(kTyping).set(false));
    EXPECT_EQ(stored(Ovik::assistantDomain, Ovik::typeToOvikKey), QVariant(false));

    // A read pushes values in without writing them back.
    services().preferences().setValue(Ovik::servicesDomain, Ovik::atypicalSpeechKey, QStringLiteral("yes"));
    controller().readPreferences(nullptr);
    settle();
    EXPECT_FALSE(page.row(kAtypical).isOn());  // not a boolean: off
    // The unusable text shows as off but stays stored. If the read wrote its result back, the text
    // would have become false.
    EXPECT_EQ(stored(Ovik::servicesDomain, Ovik::atypicalSpeechKey), QVariant(QStringLiteral("yes")));
}

TEST_F(VoiceAssistantPageTest, TheAtypicalSpeechRowFollowsItsSystemSwitchAndAForcedValueLocksItsRow) {
    services().preferences().setValue(Ovik::servicesDomain, Ovik::atypicalSpeechKey, true);
    // The stored value is true, yet the row is absent: the system feature decides on the row, the
    // preference only on its state.
    EXPECT_FALSE(showPage().row(kAtypical).exists());

    services().featureFlags().setSystemFeatureEnabled("Accessibility", "OvikAtypicalSpeech", true);
    forceValues(services(), Ovik::assistantDomain, {{Ovik::typeToOvikKey, true}});
    const Inspector page = showPage();
    EXPECT_TRUE(page.row(kAtypical).isOn());
    EXPECT_TRUE(page.row(kTyping).isOn());
    EXPECT_TRUE(page.row(kTyping).isDisabled());
    // A locked row refuses the change and reports that by returning false, and the forced value
    // stays in effect.
    EXPECT_FALSE(page.row(kTyping).set(false));
    EXPECT_TRUE(Ovik::typeToOvikEnabled());
}

TEST_F(VoiceAssistantPageTest, TheSettingsButtonOpensTheAssistantPane) {
    const Inspector page = showPage();
    ASSERT_TRUE(page.row(kPrefs).press());
    EXPECT_EQ(switcher.panes, (std::vector<QString>{"Speech"}));
}

TEST_F(VoiceAssistantPageTest, WithTheFlagOffTheTypingSwitchAlwaysShowsAndNothingIsWatched) {
    // This answer would hide the typing switch if it were asked for, so the visible row and the
    // empty request list both show that it was not.
    SimulatedGenerativeModelAvailabilityService::shared().script(GenerativeModelAvailability::available);
    const Inspector page = showPage();
    EXPECT_TRUE(page.row(kTyping).isShown());
    EXPECT_TRUE(SimulatedGenerativeModelAvailabilityService::shared().requests().empty());
}

TEST_F(VoiceAssistantPageTest, AvailabilityHidesTheTypingSwitchAndChangesFollowUntilTheSequenceEnds) {
    flagOn();
    SimulatedGenerativeModelAvailabilityService::shared().script(GenerativeModelAvailability::available);
    const Inspector page = showPage();
    // One request covers the whole visit; the later changes arrive through the same sequence.
    EXPECT_EQ(SimulatedGenerativeModelAvailabilityService::shared().requests(),
              (std::vector<std::pair<QString, QString>>{{QString(), QString()}}));
    EXPECT_FALSE(page.row(kTyping).exists());

    deliverFromAnotherThread(GenerativeModelAvailability::unavailable);
    EXPECT_TRUE(page.row(kTyping).isShown());
    deliverFromAnotherThread(std::nullopt);  // absent counts as not unavailable
    EXPECT_FALSE(page.row(kTyping).exists());

    // The row is hidden at this point. The same "unavailable" that revealed it above no longer
    // does, because the page stopped following when the sequence ended.
    SimulatedGenerativeModelAvailabilityService::shared().finish();
    deliverFromAnotherThread(GenerativeModelAvailability::unavailable);
    EXPECT_FALSE(page.row(kTyping).exists());
}

TEST_F(VoiceAssistantPageTest, ASearchForTheHiddenTypingSwitchOpensTheAssistantPane) {
    flagOn();
    SimulatedGenerativeModelAvailabilityService::shared().script(GenerativeModelAvailability::available);
    showPage();
    // Both spellings must lead to the same pane, so the key is matched without regard to case.
    for (const char* key : {"ax_type_to_ovik_enabled", "AX_Type_To_Ovik_Enabled"}) {
        SCOPED_TRACE(key);
        switcher.panes.clear();
        reveal(QString::fromLatin1(key));
        EXPECT_EQ(switcher.panes, (std::vector<QString>{kOvikPane}));
        // The redirect uses up the key; left in place, it would still ask for a row this page is
        // not showing.
        EXPECT_EQ(NavigationModel::shared().elementKeyToReveal.get(), QString());
    }
    switcher.panes.clear();
    reveal("ax_ovik_prefs");
    EXPECT_TRUE(switcher.panes.empty());
    // Only the hidden typing switch is redirected. A key for a row that is present stays set and
    // no pane is opened.
    EXPECT_EQ(NavigationModel::shared().elementKeyToReveal.get(), "ax_ovik_prefs");
}

TEST_F(VoiceAssistantPageTest, WhileUnavailableTheSearchRevealsTheSwitchOnThisPage) {
    flagOn();
    SimulatedGenerativeModelAvailabilityService::shared().script(GenerativeModelAvailability::unavailable);
    const Inspector page = showPage();
    // The same search as in the test before, but the row is showing, so the page keeps the user
    // here.
    reveal("ax_type_to_ovik_enabled");
    EXPECT_TRUE(switcher.panes.empty());
    EXPECT_TRUE(page.row(kTyping).isShown());
}

TEST_F(VoiceAssistantPageTest, ASwitchSetToTheValueItShowsStillStoresIt) {
    services().featureFlags().setSystemFeatureEnabled("Accessibility", "OvikAtypicalSpeech", true);
    showPage();
    // Stored meanwhile by another writer; the page is not told of it.
    services().preferences().setValue(Ovik::assistantDomain, Ovik::typeToOvikKey, true);
    services().preferences().setValue(Ovik::servicesDomain, Ovik::atypicalSpeechKey, true);
    // Confirms the mismatch the test depends on: the store holds true while the model still shows
    // false.
    ASSERT_FALSE(controller().model()->typeToOvikEnabled.get());
    // Assigning false to a value already false must still write. A setter that skipped equal
    // values would leave the other writer's true in the store.
    controller().model()->typeToOvikEnabled = false;
    controller().model()->atypicalSpeech = false;
    EXPECT_EQ(stored(Ovik::assistantDomain, Ovik::typeToOvikKey), QVariant(false));
    EXPECT_EQ(stored(Ovik::servicesDomain, Ovik::atypicalSpeechKey), QVariant(false));
}
