/*
 * Checks the accommodations view model without a page: how it reads stored tunings, writes choices
 * back, follows settings updates and plays the enrollment's test audio. A model reads the
 * simulated settings as it is created, so tests that depend on stored values write them before
 * calling make(). Later updates and route answers can be delivered on another thread, and settle()
 * then lets the work queued for the main thread run. Selection and playback act on the newest step
 * of the model's enrollment history, which showNode() puts in place.
 */
#include "AudioFixture.h"

#include "Platform/Log.h"
#include "Platform/Simulated/RecordingSoundOutput.h"
#include "Platform/Support/BVAudio.h"

#include <gtest/gtest.h>

using namespace Platform;

namespace {

class AccommodationsTest : public AudioTest {
protected:
    SimulatedPersonalAudioSettings& settings() { return personalAudio(); }
    std::unique_ptr<BVPHeadphoneAccommodationsViewModel> make() {
        return std::make_unique<BVPHeadphoneAccommodationsViewModel>();
    }
    // The enrolment shows node.
    void showNode(BVPHeadphoneAccommodationsViewModel& m, const std::shared_ptr<BVPEnrollmentNode>& node) {
        m.enrollmentNode = std::make_shared<BVPEnrollmentHistory>(node, m.enrollmentNode.get());
    }
};

} // namespace

TEST_F(AccommodationsTest, CreationCopiesStoredTuningsUnlessTheyNameAMissingAudiogram) {
    auto fresh = make();
    EXPECT_EQ(fresh->itemPath.get(), QList<EnrollmentNavigationItem>{EnrollmentNavigationItem::welcome});
    // Both shapes and both levels start at 1, hence the sum of 4.
    EXPECT_EQ(fresh->QTAShape() + fresh->QTALevel() + fresh->WXJShape() + fresh->WXJLevel(), 4);
    EXPECT_FALSE(fresh->hasAudiogramConfig);

    settings().setTransparencyCustomConfiguration(PersonalAudioConfiguration{3, 2});
    EXPECT_EQ(make()->WXJShape(), 1);  // no media tuning stored: nothing is read

    // Level 2 with shape 12, the audiogram, although none is stored. The media tuning is refused
    // and stays at shape 1, while the transparency tuning stored above is still read and gives
    // shape 2.
    settings().setPersonalMediaConfiguration(PersonalAudioConfiguration{2, 12});
    // The message is logged during creation, so capturing has to start before make().
    LogCapture log;
    auto noAudiogram = make();
    EXPECT_EQ(noAudiogram->QTAShape(), 1);
    EXPECT_EQ(noAudiogram->WXJShape(), 2);
    EXPECT_TRUE(log.contains("Invalid configuration for audiogram."));

    // Nothing but the audiogram is added. The media tuning refused a moment ago is now accepted
    // with its shape 12 and level 2.
    settings().setAudiogramConfiguration(PersonalAudioConfiguration{12, 12, true});
    auto withAudiogram = make();
    EXPECT_TRUE(withAudiogram->hasAudiogramConfig);
    EXPECT_TRUE(withAudiogram->audiogramConfigIsValidForWXJ);
    EXPECT_EQ(withAudiogram->QTAShape(), 12);
    EXPECT_EQ(withAudiogram->QTALevel(), 2);
}

TEST_F(AccommodationsTest, TuningSettersWriteTheUsersChoiceInTheirOwnOrder) {
    auto m = make();
    m->setQTAShape(12);  // no audiogram: only stored
    EXPECT_EQ(m->QTAShape(), 12);
    EXPECT_FALSE(settings().personalMediaConfiguration().has_value());

    // A shape refused with the audiogram level falls back to level 1.
    m->_QTALevel = 12;
    // The hook receives the level before the shape. Setting shape 2 is first refused at level 12,
    // then accepted at level 1, so {1, 2} is stored. The hook stays in force for the transparency
    // setter below.
    settings().acceptsConfiguration = [](int level, int shape) { return level != 12 && shape == 2; };
    m->setQTAShape(2);
    EXPECT_EQ(m->QTALevel(), 1);
    EXPECT_EQ(settings().personalMediaConfiguration(), (PersonalAudioConfiguration{1, 2}));
    EXPECT_TRUE(settings().configurationFromUser());
    EXPECT_FALSE(settings().configurationFromEnrollment());

    m->setWXJLevel(3);  // refused (shape 1): stored only
    EXPECT_EQ(m->WXJLevel(), 3);
    EXPECT_FALSE(settings().transparencyCustomConfiguration().has_value());

    settings().setAccommodationTypes(kPersonalAudioAccommodationPhoneCalls | kPersonalAudioAccommodationMedia);
    // Only the media bit may be cleared; the phone calls bit set beside it has to survive.
    m->setMediaEnabled(false);
    EXPECT_EQ(settings().accommodationTypes(), kPersonalAudioAccommodationPhoneCalls);
    EXPECT_TRUE(m->callsEnabled());
}

TEST_F(AccommodationsTest, SettingsUpdatesFromAnotherThreadReachTheModelOnTheMainQueue) {
    settings().updateDelivery.mode = ScriptedDelivery::Mode::OtherThread;
    auto m = make();
    settings().setPersonalMediaConfiguration(PersonalAudioConfiguration{3, 2});
    EXPECT_EQ(m->QTAShape(), 1);  // not yet: the block only hopped
    settle();
    EXPECT_EQ(m->QTAShape(), 2);
    EXPECT_EQ(m->QTALevel(), 3);

    // A model gone before the hop runs is left alone.
    settings().setPersonalMediaConfiguration(PersonalAudioConfiguration{1, 3});
    m.reset();
    settle();
}

TEST_F(AccommodationsTest, SelectingAnOptionMarksItAndWritesItsTuningExceptInSectionTwo) {
    auto m = make();
    const auto first = m->enrollment.firstNode();
    auto node = m->enrollment.nextNode(*first, nullptr);
    ASSERT_EQ(node->options.size(), 2u);
    // A third option, copied so that it is an object of its own, tells "the last" from "the
    // second": selectNode(false) must take index 2 and not 1.
    node->options.push_back(std::make_shared<BVPEnrollmentNode>(*node->options.back()));
    showNode(*m, node);
    m->selectNode(false);
    EXPECT_EQ(m->selectedNode.get(), node->options[2]);
    EXPECT_TRUE(node->options[2]->selected);
    EXPECT_FALSE(node->options[0]->selected);
    EXPECT_TRUE(m->rightNodeSelected);
    EXPECT_TRUE(settings().personalMediaEnabled());
    EXPECT_EQ(settings().personalMediaConfiguration(), node->options[2]->configuration);

    // Switched off again so that a write by the next selection would show. In section 2 the option
    // is marked, but the setting must stay false.
    settings().setPersonalMediaEnabled(false);
    const auto sectionTwo = m->enrollment.nextNode(*node, nullptr);
    ASSERT_EQ(sectionTwo->section, 2);
    showNode(*m, sectionTwo);
    m->selectNode(true);
    EXPECT_TRUE(sectionTwo->options.front()->selected);
    EXPECT_FALSE(settings().personalMediaEnabled());
}

TEST_F(AccommodationsTest, TestAudioPlaysOnlyOnASupportingRouteAndKeepsOneLevelListener) {
    auto& output = static_cast<RecordingSoundOutput&>(services().soundOutput());
    auto m = make();
    const auto node = m->enrollment.nextNode(*m->enrollment.firstNode(), nullptr);
    showNode(*m, node);

    LogCapture log;
    // The answer about the route arrives from another thread, so whether anything plays is known
    // only after settle().
    accessories().delivery.mode = ScriptedDelivery::Mode::OtherThread;
    m->playAudioNode();  // no route supporting accommodations
    settle();
    EXPECT_TRUE(output.played().empty());
    EXPECT_EQ(log.count("Route is available. Playing audio node"), 0);

    routeTo("AA:BB:CC:DD:EE:01");
    m->playAudioNode();
    settle();
    // Played a second time without a stop in between, to show that repeated playing still leaves a
    // level listener that fills the magnitudes.
    m->playAudioNode();
    settle();
    EXPECT_EQ(output.played().size(), 2u);
    EXPECT_TRUE(node->stimuli.front()->hasLevelListener());
    scheduler().advance(PersonalAudioStimulus::kLevelIntervalMs);
    settle();
    EXPECT_EQ(m->audioMagnitude->size(), 30u);

    m->stopAudioNode();
    EXPECT_FALSE(node->stimuli.front()->isPlaying());

    // The splitter silences it, unless route checks are skipped.
    accessories().setWirelessSplitterEnabled(true);
    output.clearPlayed();
    m->playAudioNode();
    settle();
    EXPECT_TRUE(output.played().empty());
    // The splitter is still on, so the single sound counted below can only come from skipping the
    // route checks.
    BVSetSkipRouteChecksForPersonalAudio(true);
    m->playAudioNode();
    settle();
    EXPECT_EQ(output.played().size(), 1u);
    m->stopAudioNode();
}

TEST_F(AccommodationsTest, ALongEnrolmentHistoryGoesWithoutDeepRecursion) {
    std::shared_ptr<BVPEnrollmentHistory> history;
    // Each step owns the one before it. Released by plain nested destructors, 200000 steps would
    // need as many nested calls and could exhaust the stack.
    for (int i = 0; i < 200000; ++i) history = std::make_shared<BVPEnrollmentHistory>(nullptr, history);
    std::shared_ptr<BVPEnrollmentHistory> kept = history->previousNode->previousNode;
    history.reset();  // stops at the step still held
    ASSERT_TRUE(kept);
    EXPECT_TRUE(kept->previousNode);
    // Resetting the head freed only the two steps in front of this one. Now the remaining 199998
    // go, again without deep recursion.
    kept.reset();
    EXPECT_EQ(EnrollmentNavigationItemNext(EnrollmentNavigationItem::thingsToKnow), EnrollmentNavigationItem::nodeView);
}
