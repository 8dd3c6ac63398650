#include "AudioFixture.h"

#include "Pages/Audio/QTAEnrollmentSheet.h"
#include "Platform/BVPAudioController.h"
#include "Platform/Log.h"
#include "Platform/Simulated/RecordingSoundOutput.h"
#include "Platform/Simulated/ScriptedAudioOutputDevices.h"

#include <gtest/gtest.h>

using namespace Platform;

namespace {

using Path = QList<EnrollmentNavigationItem>;
constexpr auto kWelcome = EnrollmentNavigationItem::welcome;
constexpr auto kThingsToKnow = EnrollmentNavigationItem::thingsToKnow;

class EnrollmentFlowTest : public AudioTest {
protected:
    void SetUp() override {
        AudioTest::SetUp();
        routeTo(QStringLiteral("AA:BB"));
        model().currentDeviceSupportsHeadphoneAccommodations = true;
        model().supportsQTAonBuds = true;
        qta().qtaEnrollmentSheetVisible = true;
    }
    BVPHeadphoneAccommodationsViewModel& qta() { return *model().headphoneAccomodationsViewModel; }
    BVPEnrollmentRootView flow() { return BVPEnrollmentRootView{model(), qta(), Vistra::Binding<bool>::constant(false)}; }
    QTAEnrollmentSheet sheet() { return QTAEnrollmentSheet{model(), qta()}; }
    ScriptedAudioOutputDevices& device() { return ScriptedAudioOutputDevices::shared(); }
    SimulatedPersonalAudioSettings& settings() { return personalAudio(); }
    int section() {
        const auto node = BVPEnrollmentCurrentNode(qta());
        return node ? node->section : -1;
    }
    float mainVolume() { return audioBitsFloat(device().value(BVPAudioController::mainVolume).value_or(0)); }
    // Continue until the flow ends; the sections shown on the way.
    std::vector<int> walkToTheEnd() {
        std::vector<int> seen;
        for (int guard = 0; guard < 30 && qta().qtaEnrollmentSheetVisible; ++guard) {
            flow().nextTapped();
            settle();
            if (qta().qtaEnrollmentSheetVisible && section() >= 0) seen.push_back(section());
        }
        return seen;
    }
    static std::shared_ptr<BVPEnrollmentNode> scriptedNode(int section, std::optional<PersonalAudioConfiguration> c = {}) {
        auto node = std::make_shared<BVPEnrollmentNode>();
        node->section = section;
        node->configuration = c;
        return node;
    }
};

} // namespace

TEST_F(EnrollmentFlowTest, TheDefaultGraphWalksFromWelcomeToDoneLeavingTheLastTuningApplied) {
    settings().setPersonalMediaConfiguration(PersonalAudioConfiguration{2, 2});
    settings().setAccommodationTypes(kPersonalAudioAccommodationPhoneCalls);
    flow().nextTapped();  // welcome
    EXPECT_EQ(qta().itemPath.get(), (Path{kWelcome, kThingsToKnow}));
    EXPECT_FALSE(settings().personalMediaConfiguration().has_value());
    EXPECT_TRUE(settings().personalMediaEnabled());
    EXPECT_EQ(settings().accommodationTypes(), kPersonalAudioAccommodationPhoneCalls | kPersonalAudioAccommodationMedia);

    std::vector<int> seen;
    std::shared_ptr<BVPEnrollmentNode> last;
    for (int guard = 0; guard < 30 && qta().qtaEnrollmentSheetVisible; ++guard) {
        flow().nextTapped();
        settle();
        if (!qta().qtaEnrollmentSheetVisible) break;
        const int s = section();
        seen.push_back(s);
        last = BVPEnrollmentCurrentNode(qta());
        EXPECT_EQ(qta().itemPath.get().size(), qsizetype(seen.size()) + 2);
        // The left option is chosen on arrival, except on the speech node.
        const bool comparing = last->options.size() >= 2;
        EXPECT_EQ(qta().leftNodeSelected.get(), comparing && s != 2 && s != 5) << s;
        // Each sample button reads as the sample it plays, never a key.
        if (comparing) {
            EXPECT_EQ(last->options.front()->name, "Sample A") << s;
            EXPECT_EQ(last->options.back()->name, "Sample B") << s;
        }
        EXPECT_EQ(flow().isNextDisabled(), s == 2) << s;
        if (s == 2) {
            EXPECT_FLOAT_EQ(mainVolume(), 0.5f);
            EXPECT_GT(device().registrationCount(device().kDeviceID, BVPAudioController::mainVolume), 0);
            EXPECT_EQ(accessories().listeningModesSet().back(), 4u);
            qta().selectNode(false);  // answering unlocks Continue
            EXPECT_FALSE(flow().isNextDisabled());
        }
        if (s == 3) {
            EXPECT_FLOAT_EQ(mainVolume(), 0.25f);
            EXPECT_EQ(device().registrationCount(device().kDeviceID, BVPAudioController::mainVolume), 0);
        }
    }
    EXPECT_EQ(seen, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_FALSE(qta().qtaEnrollmentSheetVisible);
    EXPECT_EQ(qta().itemPath.get(), Path{kWelcome});
    EXPECT_EQ(qta().enrollmentNode.get(), nullptr);
    EXPECT_EQ(qta().selectedNode.get(), nullptr);
    EXPECT_TRUE(settings().configurationFromEnrollment());
    EXPECT_TRUE(settings().personalMediaEnabled());
    EXPECT_EQ(settings().personalMediaConfiguration(), last->configuration);
}

TEST_F(EnrollmentFlowTest, WithoutASoundDeviceTheFlowStillWalksAndContinueWaitsForSupport) {
    device().removeDevice();
    flow().nextTapped();
    EXPECT_EQ(walkToTheEnd(), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_FALSE(qta().qtaEnrollmentSheetVisible);

    // Without accommodation support Continue waits on every node but 0 and 5.
    qta().qtaEnrollmentSheetVisible = true;
    model().currentDeviceSupportsHeadphoneAccommodations = false;
    flow().nextTapped();
    flow().nextTapped();
    EXPECT_EQ(section(), 0);
    EXPECT_FALSE(flow().isNextDisabled());
    flow().nextTapped();
    EXPECT_EQ(section(), 1);
    EXPECT_TRUE(flow().isNextDisabled());
}

TEST_F(EnrollmentFlowTest, CancelAtEveryStepRestoresWhatTheSheetFound) {
    for (int steps = 0; steps <= 11; ++steps) {
        const PersonalAudioConfiguration before{3, 1};
        settings().setPersonalMediaEnabled(false);
        settings().setPersonalMediaConfiguration(before);
        settings().setAccommodationTypes(kPersonalAudioAccommodationPhoneCalls);
        settings().setEnrollmentProgress(4);
        qta().qtaEnrollmentSheetVisible = true;
        sheet().cachePersonalAudioSettings();
        for (int i = 0; i < steps && qta().qtaEnrollmentSheetVisible; ++i) {
            flow().nextTapped();
            if (section() == 2) qta().selectNode(true);
        }
        settle();
        flow().cancelTapped();
        settle();
        EXPECT_FALSE(qta().qtaEnrollmentSheetVisible) << steps;
        EXPECT_FALSE(settings().personalMediaEnabled()) << steps;
        EXPECT_EQ(settings().personalMediaConfiguration(), before) << steps;
        EXPECT_EQ(settings().accommodationTypes(), kPersonalAudioAccommodationPhoneCalls) << steps;
        EXPECT_EQ(settings().enrollmentProgress(), 0) << steps;
        EXPECT_EQ(qta().itemPath.get(), Path{kWelcome}) << steps;
        EXPECT_EQ(qta().enrollmentNode.get(), nullptr) << steps;
        sheet().enrollmentSheetDisappeared();
        // The volume hold ends with the sheet; the media notice is the flow's
        // from section 1 to section 2, past the sheet too.
        const AudioObjectID id = ScriptedAudioOutputDevices::kDeviceID;
        EXPECT_EQ(device().registrationCount(),
                  device().registrationCount(id, BVPAudioController::runningSomewhere)) << steps;
        // The next set-up's speech node ends it.
        qta().qtaEnrollmentSheetVisible = true;
        for (int i = 0; i < 6 && section() != 2; ++i) flow().nextTapped();
        EXPECT_EQ(device().registrationCount(id, BVPAudioController::runningSomewhere), 0) << steps;
        flow().cancelTapped();
        sheet().enrollmentSheetDisappeared();
    }
}

// Stop Setup puts back only what the set-up itself wrote: before Continue it
// wrote nothing, so another window's change stays; once it has written, the
// media switch and the tuning go back, each as the file held it (none stored:
// none again), while the types another window stored since stay as stored.
TEST_F(EnrollmentFlowTest, StopSetupPutsBackOnlyWhatTheSetUpWrote) {
    settings().setPersonalMediaEnabled(false);
    settings().setAccommodationTypes(0);
    qta().qtaEnrollmentSheetVisible = true;
    sheet().cachePersonalAudioSettings();
    writeAsAnotherProcess(services(), "com.orvelle.personalaudio",
                          {{"PersonalMediaEnabled", true}, {"AccommodationTypes", kPersonalAudioAccommodationMedia}});
    settle();
    flow().cancelTapped();
    settle();
    EXPECT_TRUE(settings().personalMediaEnabled());
    EXPECT_EQ(settings().accommodationTypes(), kPersonalAudioAccommodationMedia);
    EXPECT_EQ(settings().enrollmentProgress(), 0);

    settings().setPersonalMediaEnabled(false);
    settings().setAccommodationTypes(0);
    qta().qtaEnrollmentSheetVisible = true;
    sheet().cachePersonalAudioSettings();
    flow().nextTapped();  // the welcome page's Continue clears the tuning and adds the media type
    ASSERT_TRUE(settings().personalMediaEnabled());
    const int theirs = kPersonalAudioAccommodationMedia | kPersonalAudioAccommodationPhoneCalls;
    writeAsAnotherProcess(services(), "com.orvelle.personalaudio", {{"AccommodationTypes", theirs}});
    settle();
    flow().cancelTapped();
    settle();
    EXPECT_FALSE(settings().personalMediaEnabled());
    EXPECT_EQ(settings().accommodationTypes(), theirs);

    // Nothing stored when the sheet appeared: none stored again.
    for (const char* key : {"PersonalMediaEnabled", "PersonalMediaConfiguration", "AccommodationTypes"})
        services().preferences().remove("com.orvelle.personalaudio", key);
    qta().qtaEnrollmentSheetVisible = true;
    sheet().cachePersonalAudioSettings();
    flow().nextTapped();
    flow().cancelTapped();
    for (const char* key : {"PersonalMediaEnabled", "PersonalMediaConfiguration", "AccommodationTypes"})
        EXPECT_FALSE(services().preferences().storedValue("com.orvelle.personalaudio", key).isValid()) << key;
}

TEST_F(EnrollmentFlowTest, BackStepsOnePageAndNodeAndKeepsAudioOnlyAfterAComparison) {
    auto& output = static_cast<RecordingSoundOutput&>(services().soundOutput());
    qta().itemPath = Path{};
    flow().backTapped();  // nothing to go back to
    EXPECT_TRUE(qta().itemPath.get().isEmpty());

    qta().itemPath = Path{kWelcome};
    flow().nextTapped();
    flow().nextTapped();  // section 0
    flow().nextTapped();  // section 1 (test audio)
    settle();
    EXPECT_EQ(section(), 1);
    flow().nextTapped();  // section 2
    qta().selectNode(true);
    flow().nextTapped();  // section 3
    settle();
    ASSERT_EQ(section(), 3);
    const auto three = BVPEnrollmentCurrentNode(qta());
    flow().backTapped();  // the node before has options and is section 2: the audio stops
    EXPECT_EQ(section(), 2);
    EXPECT_FALSE(three->stimuli.front()->isPlaying());
    flow().backTapped();  // before 2 is section 1 with options: the audio keeps playing
    settle();
    EXPECT_EQ(section(), 1);
    EXPECT_TRUE(BVPEnrollmentCurrentNode(qta())->stimuli.front()->isPlaying());
    flow().backTapped();
    flow().backTapped();  // from the first node back to things to know, with no node
    EXPECT_EQ(section(), -1);
    EXPECT_EQ(qta().itemPath.get(), (Path{kWelcome, kThingsToKnow}));
    EXPECT_TRUE(flow().isOnWelcomePage() == false);
    EXPECT_FALSE(output.played().empty());
}

// Continue reads Done where the next node is the last section's or there is
// none, and on the result node while personal media is off; asking changes
// nothing.
TEST_F(EnrollmentFlowTest, ContinueReadsDoneBeforeTheLastSectionAndOnAResultWithMediaOff) {
    for (const bool mediaOn : {true, false}) {
        SCOPED_TRACE(mediaOn);
        qta().qtaEnrollmentSheetVisible = true;
        std::vector<int> doneAt;
        for (int guard = 0; guard < 30 && qta().qtaEnrollmentSheetVisible; ++guard) {
            settings().setPersonalMediaEnabled(mediaOn);
            const auto node = BVPEnrollmentCurrentNode(qta());
            const auto selected = qta().selectedNode.get();
            const bool done = flow().isFinalStep();
            EXPECT_EQ(flow().isFinalStep(), done);
            EXPECT_EQ(BVPEnrollmentCurrentNode(qta()), node);
            EXPECT_EQ(qta().selectedNode.get(), selected);
            const int at = section();
            if (at == 2) qta().selectNode(true);
            flow().nextTapped();
            settle();
            if (done) doneAt.push_back(at);
        }
        // Done on the node before the section-8 node and on that node (no
        // next); on the result node (6) only with personal media off.
        EXPECT_EQ(doneAt, mediaOn ? (std::vector<int>{7, 8}) : (std::vector<int>{6, 7, 8}));
    }

    // A next node of the transparency section without a tuning ends the flow,
    // yet the button before it reads Continue.
    qta().enrollment = PersonalAudioEnrollment({scriptedNode(1), scriptedNode(5)});
    qta().qtaEnrollmentSheetVisible = true;
    EXPECT_FALSE(flow().isFinalStep());  // welcome: the first node comes next
    flow().nextTapped();
    flow().nextTapped();
    ASSERT_EQ(section(), 1);
    EXPECT_FALSE(flow().isFinalStep());
    flow().nextTapped();
    settle();
    EXPECT_FALSE(qta().qtaEnrollmentSheetVisible);

    // No node at all: Done from the welcome page on.
    qta().enrollment = PersonalAudioEnrollment(std::vector<std::shared_ptr<BVPEnrollmentNode>>{});
    qta().qtaEnrollmentSheetVisible = true;
    EXPECT_TRUE(flow().isFinalStep());

    // Continue on the result node puts the chosen option in the node's place,
    // in the same history step.
    qta().enrollment = PersonalAudioEnrollment();
    qta().qtaEnrollmentSheetVisible = true;
    flow().nextTapped();
    for (int i = 0; i < 7; ++i) flow().nextTapped();  // to section 6
    settle();
    ASSERT_EQ(section(), 6);
    const auto node = BVPEnrollmentCurrentNode(qta());
    const auto step = qta().enrollmentNode.get();
    qta().selectNode(false);
    flow().applyCurrentNodeConfiguration();
    EXPECT_EQ(qta().enrollmentNode.get(), step);
    EXPECT_EQ(step->currentNode, node->options.back());
}

// Stop Setup puts back what was stored before, and the tuning options show
// what is stored then: the tuning the set-up tried is not left on screen.
TEST_F(EnrollmentFlowTest, StopSetupLeavesTheOptionsShowingWhatIsStored) {
    for (const std::optional<PersonalAudioConfiguration> before :
         {std::optional<PersonalAudioConfiguration>(), std::optional(PersonalAudioConfiguration{2, 2})}) {
        settings().setPersonalMediaConfiguration(before);
        settle();
        qta().qtaEnrollmentSheetVisible = true;
        sheet().cachePersonalAudioSettings();
        flow().nextTapped();
        for (int i = 0; i < 9 && section() != 8; ++i) {
            flow().nextTapped();
            if (section() == 2) qta().selectNode(true);
        }
        ASSERT_EQ(section(), 8);
        qta().selectNode(false);  // a tuning of its own, shown by the options
        settle();
        ASSERT_EQ(qta()._QTAShape.get(), 2);
        ASSERT_EQ(qta()._QTALevel.get(), 3);
        flow().cancelTapped();
        settle();
        EXPECT_EQ(settings().personalMediaConfiguration(), before);
        // As a restart shows it.
        const BVPHeadphoneAccommodationsViewModel restarted;
        EXPECT_EQ(qta()._QTAShape.get(), restarted._QTAShape.get());
        EXPECT_EQ(qta()._QTALevel.get(), restarted._QTALevel.get());
        EXPECT_EQ(qta()._QTAShape.get(), before ? before->shape : 1);
        EXPECT_EQ(qta()._QTALevel.get(), before ? before->level : 1);
    }
}

// The media notice runs from the first section's node to the speech node:
// neither Stop Setup nor the sheet leaving ends it.
TEST_F(EnrollmentFlowTest, TheMediaNoticeFollowsTheDeviceUntilTheSpeechNode) {
    flow().nextTapped();
    flow().nextTapped();
    flow().nextTapped();  // section 1
    flow().updateViewForCurrentNode();  // arriving twice keeps one registration
    const AudioObjectID id = ScriptedAudioOutputDevices::kDeviceID;
    EXPECT_EQ(device().registrationCount(id, BVPAudioController::runningSomewhere), 1);

    device().setRunningSomewhere(true);
    EXPECT_FALSE(qta().mediaIsRunningSomewhere);  // not off the main queue
    settle();
    EXPECT_TRUE(qta().mediaIsRunningSomewhere);
    device().setRunningSomewhere(false);  // any change of the state counts as media running
    settle();
    EXPECT_TRUE(qta().mediaIsRunningSomewhere);

    flow().cancelTapped();
    sheet().enrollmentSheetDisappeared();
    EXPECT_EQ(device().registrationCount(id, BVPAudioController::runningSomewhere), 1);
    qta().mediaIsRunningSomewhere = false;
    device().setRunningSomewhere(true);
    settle();
    EXPECT_TRUE(qta().mediaIsRunningSomewhere);

    // The speech node of the next set-up ends it.
    qta().qtaEnrollmentSheetVisible = true;
    for (int i = 0; i < 6 && section() != 2; ++i) flow().nextTapped();
    ASSERT_EQ(section(), 2);
    EXPECT_EQ(device().registrationCount(id, BVPAudioController::runningSomewhere), 0);
}

TEST_F(EnrollmentFlowTest, TheVolumeHoldRunsFromTheSpeechNodeToTheNextOne) {
    flow().nextTapped();
    for (int i = 0; i < 3; ++i) flow().nextTapped();  // section 2
    ASSERT_EQ(section(), 2);
    EXPECT_FALSE(qta().leftNodeSelected);  // no automatic choice on the speech node
    device().changeFromOutside(BVPAudioController::mainVolume, audioFloatBits(0.9f));
    device().changeFromOutside(BVPAudioController::mainMute, 1);
    EXPECT_FLOAT_EQ(mainVolume(), 0.5f);
    EXPECT_EQ(device().value(BVPAudioController::mainMute), 0u);

    sheet().enrollmentSheetDisappeared();  // the sheet leaving ends the hold
    device().changeFromOutside(BVPAudioController::mainVolume, audioFloatBits(0.9f));
    EXPECT_FLOAT_EQ(mainVolume(), 0.9f);
}

TEST_F(EnrollmentFlowTest, ScriptedNodesWithoutContentAndATransparencyNodeWithoutTuningEndTheFlow) {
    settings().setTransparencyValue(SimulatedPersonalAudioSettings::kTransparencyAmplification, 0.8,
                                    QStringLiteral("AA:BB"));
    settings().setPersonalMediaConfiguration(PersonalAudioConfiguration{2, 1});
    qta().enrollment = PersonalAudioEnrollment({scriptedNode(1), scriptedNode(3), scriptedNode(5)});
    flow().nextTapped();
    flow().nextTapped();
    EXPECT_EQ(section(), 1);
    EXPECT_FALSE(flow().isNextDisabled());
    flow().nextTapped();
    EXPECT_EQ(section(), 3);
    LogCapture log;
    flow().nextTapped();  // a transparency node without tuning: the end
    settle();
    EXPECT_TRUE(log.contains("No more node to go through."));
    EXPECT_TRUE(log.contains("Current node configuration is nil."));
    EXPECT_FALSE(qta().qtaEnrollmentSheetVisible);
    EXPECT_FALSE(settings().personalMediaEnabled());
    EXPECT_FALSE(settings().personalMediaConfiguration().has_value());
    EXPECT_DOUBLE_EQ(settings().transparencyValue(SimulatedPersonalAudioSettings::kTransparencyAmplification,
                                                  QStringLiteral("AA:BB")),
                     0.0);
}

TEST_F(EnrollmentFlowTest, OnATransparencyNodeSkipResetsAndContinueIsNeverDisabled) {
    settings().setTransparencyValue(SimulatedPersonalAudioSettings::kTransparencyTone, 0.3, QStringLiteral("AA:BB"));
    auto five = scriptedNode(5, PersonalAudioConfiguration{1, 1});
    five->options = {scriptedNode(5), scriptedNode(5)};
    qta().enrollment = PersonalAudioEnrollment({five, scriptedNode(6, PersonalAudioConfiguration{2, 3})});
    model().currentDeviceSupportsHeadphoneAccommodations = false;
    flow().nextTapped();
    flow().nextTapped();
    settle();
    ASSERT_EQ(section(), 5);
    EXPECT_FALSE(qta().leftNodeSelected);  // nothing chosen on a transparency node
    EXPECT_FALSE(flow().isNextDisabled());
    EXPECT_TRUE(settings().transparencyCustomized(QStringLiteral("AA:BB")));  // the device went to transparency
    flow().skipTapped();
    settle();
    EXPECT_EQ(section(), 6);
    EXPECT_DOUBLE_EQ(settings().transparencyValue(SimulatedPersonalAudioSettings::kTransparencyTone,
                                                  QStringLiteral("AA:BB")),
                     0.0);
}
