/*
 * Checks the audio page's view models without showing a page: which assignments reach the
 * delegate, which headphone and sound entries are listed or selected, and what the sheet openers
 * save. Tests that look at delegate calls attach a recorder, assign properties and compare the
 * recorded strings. Assignments made inside updateProgrammatically still store their values but
 * reach no delegate, so the tests use it both as the behaviour under test and as a quiet way to
 * set up state. No call to settle() is needed, because the effects are checked directly after the
 * assignment that causes them.
 */
#include "QuietHeadphoneDelegate.h"

#include "Pages/Audio/BVPAudioViewModel.h"
#include "Platform/Support/BVAudio.h"
#include "Platform/Support/BVPreferences.h"

#include <QObject>
#include <cmath>
#include <gtest/gtest.h>

#include "Support/TestServices.h"

namespace {

// Records the actions the models send.
class AudioModelRecorder : public QObject,
                           public BVPAudioViewModelDelegate,
                           public QuietHeadphoneDelegate {
public:
    // One short word or line per delegate call, in order of arrival, so a single comparison checks
    // which calls came, how many and in what order.
    QStringList sent;
    void flashScreenWhenAlertOccurs(QObject*) override { sent << "flash"; }
    void playStereoAudioAsMono(QObject*) override { sent << "mono"; }
    void pressSystemSoundsCheckbox(QObject*) override { sent << "systemSounds"; }
    void pressSpatialAudioFollowsHeadCheckbox(QObject*) override { sent << "spatial"; }
    void pressOpenSoundPreferences(QObject*) override { sent << "sound"; }
    void timerDurationSelected(QObject*) override { sent << "duration"; }
    // Three significant digits hide the float's rounding: 0.45f widened to double is about
    // 0.44999999 and still prints as 0.45. Passing both texts to one arg() call fills them in a
    // single pass, so a percent sign in the address could not be taken for a placeholder.
    void headphoneSetTapSpeed(float v, const QString& a) override { sent << QStringLiteral("tap %1 %2").arg(QString::number(v, 'g', 3), a); }
    void headphoneSetNoiseCancellationEnabled(bool v, const QString& a) override {
        sent << QStringLiteral("noise %1 %2").arg(v).arg(a);
    }
};

class AudioModelTest : public ServicesTest {};

// Only the address is set, since the list operations tested with these entries go by address; the
// other fields keep their defaults.
std::shared_ptr<BVPCustomizableHeadphoneListEntry> audioModelEntry(const QString& address) {
    auto entry = std::make_shared<BVPCustomizableHeadphoneListEntry>();
    entry->deviceAddress = address;
    return entry;
}

} // namespace

// The two kinds of property differ on an unchanged value. The page switches tell their delegate
// even then, while duration compares first, so the two duration assignments below yield a single
// "duration". The recorder is declared before the model and so outlives it, which keeps the
// delegate pointer valid.
TEST_F(AudioModelTest, PageSwitchesTellOnEveryAssignmentTimerValuesOnlyOnChangeAndNothingWhileProgrammatic) {
    AudioModelRecorder recorder;
    BVPAudioViewModel model;
    model.setDelegate(&recorder);

    model.flashScreenToggle = false;  // the value it holds: still told
    model.playStereoAsMono = true;
    model.playSystemSounds = false;
    model.spatialAudioFollowsHeadMovements = true;
    model.duration = 0.0;  // unchanged: not told
    model.duration = 5.0;
    EXPECT_EQ(recorder.sent, (QStringList{"flash", "mono", "systemSounds", "spatial", "duration"}));

    // Emptied so that the check after the programmatic block sees only what that block sent.
    recorder.sent.clear();
    model.updateProgrammatically([&] {
        model.flashScreenToggle = true;
        model.duration = 7.0;
    });
    EXPECT_TRUE(recorder.sent.isEmpty());
    // The value has to arrive although nobody was told; otherwise loading stored settings this way
    // would lose them.
    EXPECT_TRUE(model.flashScreenToggle);
}

TEST_F(AudioModelTest, HeadphoneEntriesTellTheirAddressOnlyOnRealChangesAndCompareByAddress) {
    AudioModelRecorder recorder;
    BVPCustomizableHeadphoneListEntry entry;
    entry.setDelegate(&recorder);
    EXPECT_EQ(entry.type.get(), BVPCustomizableHeadphoneType::unclassified);
    EXPECT_FLOAT_EQ(entry.tapSpeed, kBVPTunePipTapSpeedDefault);
    EXPECT_FLOAT_EQ(entry.volumeSwipeDuration, 0.5f);
    // The address is set quietly and first, because the messages checked below carry it at their
    // end.
    entry.updateProgrammatically([&] { entry.deviceAddress = "AA:BB"; });

    // Five assignments follow and three are told: the slow speed, the not-a-number speed and noise
    // cancellation going on. The default speed is already held, and the last switch back to off is
    // programmatic.
    entry.tapSpeed = kBVPTunePipTapSpeedDefault;  // unchanged
    entry.tapSpeed = kBVPTunePipTapSpeedSlow;
    entry.tapSpeed = std::nanf("");  // not a number always counts as a change
    entry.noiseCancellationEnabled = true;
    entry.updateProgrammatically([&] { entry.noiseCancellationEnabled = false; });
    // An assertion rather than an expectation, because the lines after it index up to 2 and must
    // not run on a shorter list.
    ASSERT_EQ(recorder.sent.size(), 3);
    EXPECT_EQ(recorder.sent[0], "tap 0.45 AA:BB");
    EXPECT_EQ(recorder.sent[2], "noise 1 AA:BB");

    // The twin shares the address and differs in name, tap speed and noise message history, yet
    // must be equal. Equal entries also need equal hashes, or Qt's hash containers would treat
    // them as different keys.
    BVPCustomizableHeadphoneListEntry twin;
    twin.deviceAddress = "AA:BB";
    twin.name = "Other name";
    EXPECT_TRUE(entry == twin);
    EXPECT_EQ(qHash(entry), qHash(twin));
    // 2 is a known raw value and 3 is not; an unknown number gives an empty optional instead of an
    // entry type nobody defined.
    EXPECT_EQ(BVPCustomizableHeadphoneTypeFromRawValue(2), BVPCustomizableHeadphoneType::kevra);
    EXPECT_FALSE(BVPCustomizableHeadphoneTypeFromRawValue(3).has_value());
}

TEST_F(AudioModelTest, BackgroundSoundEntriesAnnounceEveryAssignment) {
    // Counts objectWillChange signals: two assignments, of an empty name and a zero progress, must
    // give 2.
    BVPBackgroundSoundListEntry entry;
    int announced = 0;
    QObject::connect(&entry, &Platform::ObservableObject::objectWillChange, [&] { ++announced; });
    entry.name = QString();
    entry.downloadProgress = 0.0f;
    EXPECT_EQ(announced, 2);
}

TEST_F(AudioModelTest, HeadphoneListsSamplesUnderTheDebugSwitchAndSelection) {
    BVPAudioViewModel model;
    EXPECT_TRUE(model.displayedHeadphoneListEntries().empty());
    BVSetShowAllPrefPaneUIForDebugging(true);
    // With the list empty, the debug switch makes the model offer two sample headphones.
    const BVPHeadphoneEntries samples = model.displayedHeadphoneListEntries();
    ASSERT_EQ(samples.size(), 2u);
    EXPECT_EQ(samples[0]->deviceAddress.get(), "_QUENNA_");
    EXPECT_EQ(samples[1]->type.get(), BVPCustomizableHeadphoneType::tunePip);
    EXPECT_FLOAT_EQ(samples[1]->volumeSwipeDuration, 0.4f);
    // A sample still marked as updating programmatically would keep its later changes from its
    // delegate.
    EXPECT_FALSE(samples[0]->updatingProgrammatically());

    model.headphoneListAddEntries({audioModelEntry("A"), audioModelEntry("B"), audioModelEntry("C")});
    // Of A, B and C only B goes. "Z" matches no entry and is passed over, and naming B in both
    // cases removes nothing more, so C moves up to index 1.
    model.headphoneListRemoveEntriesWithAddresses({"b", "B", "Z"});
    const BVPHeadphoneEntries left = model.getHeadphoneList();
    ASSERT_EQ(left.size(), 2u);
    EXPECT_EQ(left[1]->deviceAddress.get(), "C");
    // The debug switch is still on here, yet the real entries are shown: the samples stand in only
    // while there are none.
    EXPECT_EQ(model.displayedHeadphoneListEntries(), left);

    auto unnamed = std::make_shared<BVPBackgroundSoundListEntry>();
    model.backgroundListEntries = {unnamed};
    EXPECT_EQ(model.selectedBackgroundSoundEntry(), nullptr);  // no selection, even with an empty soundID
    model.backgroundSoundsTableSelectedSoundID = QString();
    EXPECT_EQ(model.selectedBackgroundSoundEntry(), unnamed);
}

TEST_F(AudioModelTest, RouteCheckSkipStartsWithAccommodationsSupported) {
    EXPECT_FALSE(BVPAudioViewModel().currentDeviceSupportsHeadphoneAccommodations);
    BVSetSkipRouteChecksForPersonalAudio(true);
    // A new model is built after the switch is set, since the test is about the value a model
    // starts with.
    EXPECT_TRUE(BVPAudioViewModel().currentDeviceSupportsHeadphoneAccommodations);
}

// Each opener copies the values its sheet may change into their saved copies,
// and only those, then shows its sheet; it tells the controller nothing.
TEST_F(AudioModelTest, EachOpenerRemembersItsSheetsValuesThenShowsIt) {
    AudioModelRecorder recorder;
    BVPAudioViewModel model;
    model.setDelegate(&recorder);
    const QDateTime end = QDateTime::fromSecsSinceEpoch(1900000000);
    // Set quietly, because changing duration from 0 to 45 would otherwise be recorded and the
    // final check for an empty recorder would fail.
    model.updateProgrammatically([&] {
        model.backgroundSoundsTableSelectedSoundID = QString("Rain");
        model.backgroundSounds = true;
        model.tinnitusFilterEnabled = true;
        model.backgroundSoundsTinnitusFilterMode = 7;  // as stored, not one of the two choices
        model.backgroundSoundsTinnitusFilterPoint = QPointF(0.25, -0.5);
        model.backgroundSoundsTimerEnabled = true;
        model.backgroundSoundsTimerOption = 1;
        model.backgroundSoundsTimerEndInterval = end;
        model.duration = 45.0;
        model.backgroundSoundsTimerAlwaysEnabled = true;
    });

    model.openBackgroundSoundsSheet();
    EXPECT_EQ(model.previouslySelectedBackgroundSoundID.get(), QString("Rain"));
    EXPECT_TRUE(model.backgroundSoundsSheetVisible);
    // Background sounds are on and the timer is enabled, so a false copy here proves that this
    // opener left the other sheets' copies alone.
    EXPECT_FALSE(model.previouslySelectedBackgroundSoundStatus);   // the filter sheet's copy
    EXPECT_FALSE(model.previouslySelectedBackgroundSoundsTimerEnabled);  // the timer sheet's copy
    EXPECT_FALSE(model.backgroundSoundsTimerSheetVisible || model.backgroundSoundsFilterSheetVisible);

    model.openBackgroundSoundsTimerSheet();
    EXPECT_TRUE(model.previouslySelectedBackgroundSoundsTimerEnabled);
    EXPECT_EQ(model.previouslySelectedBackgroundSoundsTimerOption.get(), 1);
    EXPECT_EQ(model.previouslySelectedBackgroundSoundsTimerEndInterval.get(), end);
    EXPECT_EQ(model.previouslySelectedBackgroundSoundsDuration.get(), 45.0);
    EXPECT_TRUE(model.previouslySelectedBackgroundSoundsTimerAlwaysEnabled);
    EXPECT_TRUE(model.backgroundSoundsTimerSheetVisible);
    EXPECT_FALSE(model.previouslySelectedBackgroundSoundStatus);
    EXPECT_FALSE(model.backgroundSoundsFilterSheetVisible);

    model.openBackgroundSoundsFilterSheet();
    EXPECT_TRUE(model.previouslySelectedBackgroundSoundStatus);
    EXPECT_TRUE(model.previouslySelectedBackgroundSoundsTinnitusFilterStatus);
    EXPECT_EQ(model.previouslySelectedBackgroundSoundsTinnitusFilterMode.get(), 7);
    EXPECT_EQ(model.previouslySelectedBackgroundSoundsTinnitusFilterPoint.get(), QPointF(0.25, -0.5));
    EXPECT_TRUE(model.backgroundSoundsFilterSheetVisible);
    EXPECT_TRUE(recorder.sent.isEmpty());
}
