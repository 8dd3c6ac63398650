/*
 * Checks a list entry and the page model on their own, with no page or controller: what a new one
 * holds, which assignments reach the delegate, and how battery levels, program choices and group
 * predicates come out. A recording delegate takes the controller's place and appends the name of
 * every action it receives to one list. A test assigns fields and compares that list whole, so
 * order and repeats count as much as the names. Because the list only grows, a test clears it
 * before a step that expects silence.
 */
#include "HearingDevicesFixture.h"

#include "Pages/HearingDevices/BVPCustomizableHearingAidsListEntry.h"
#include "Pages/HearingDevices/BVPHearingAidsViewModel.h"

#include <QStringList>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>

namespace {

// Entries and the page model write through their fields: under test services.
class HearingEntry : public ServicesTest {};
class HearingPageModel : public ServicesTest {};

// Records the actions an entry or the page model sends.
class RecordingHearingDelegate : public QObject,
                                 public BVPHearingAidsListEntryDelegate,
                                 public BVPHearingAidsViewModelDelegate {
public:
    // In the order received. An action with a string argument is stored as its name, a colon and
    // the argument, so an empty argument leaves the colon at the end.
    QStringList calls;
// The name is turned into the recorded text, so the two cannot drift apart, and override stops the
// build if neither delegate interface has such a method. The sender is dropped: the list does not
// tell which object sent an action.
#define BVP_RECORD(name) \
    void name(QObject*) override { calls << QStringLiteral(#name); }
    BVP_RECORD(updateStreamToLeftHearingAids)
    BVP_RECORD(updateStreamToRightHearingAids)
    BVP_RECORD(updateMultideviceSettings)
    BVP_RECORD(updateShouldAdjustIndependently)
    BVP_RECORD(updateMixedVolumeForLeftHearingAids)
    BVP_RECORD(updateMixedVolumeForRightHearingAids)
    BVP_RECORD(updateMixedVolumeForCombinedHearingAids)
    BVP_RECORD(updateMicrophoneLevelForLeftHearingAids)
    BVP_RECORD(updateMicrophoneLevelForRightHearingAids)
    BVP_RECORD(updateMicrophoneLevelForCombinedHearingAids)
    BVP_RECORD(updateSensitivityForLeftHearingAids)
    BVP_RECORD(updateSensitivityForRightHearingAids)
    BVP_RECORD(updateSensitivityForCombinedHearingAids)
    BVP_RECORD(updateStreamingVolumeForLeftHearingAids)
    BVP_RECORD(updateStreamingVolumeForRightHearingAids)
    BVP_RECORD(updateStreamingVolumeForCombinedHearingAids)
    BVP_RECORD(updateTrebleForCombinedHearingAids)
    BVP_RECORD(updateBassForCombinedHearingAids)
    BVP_RECORD(updateSelectedProgramForLeftHearingAids)
    BVP_RECORD(updateSelectedProgramForRightHearingAids)
    BVP_RECORD(updateSelectedProgramForCombinedHearingAids)
    BVP_RECORD(updateSelectedStreamingProgramForLeftHearingAids)
    BVP_RECORD(updateSelectedStreamingProgramForRightHearingAids)
    BVP_RECORD(updateSelectedStreamingProgramForCombinedHearingAids)
#undef BVP_RECORD
    void enableBluetoothForHearingAids(QObject*) override { calls << QStringLiteral("enableBluetoothForHearingAids"); }
    void pairHearingDevice(const QString& id) override { calls << QStringLiteral("pairHearingDevice:") + id; }
    void forgetHearingAids(const QString& name) override { calls << QStringLiteral("forgetHearingAids:") + name; }
    void viewDidAppear() override { calls << QStringLiteral("viewDidAppear"); }
    void viewDidDisappear() override { calls << QStringLiteral("viewDidDisappear"); }
};

} // namespace

TEST_F(HearingEntry, NewEntryHoldsItsDefaults) {
    BVPCustomizableHearingAidsListEntry entry;
    EXPECT_TRUE(entry.streamToLeftHearingAids);
    EXPECT_TRUE(entry.streamToRightHearingAids);
    EXPECT_TRUE(entry.multideviceSettings);
    EXPECT_FALSE(entry.isPaired);
    EXPECT_FALSE(entry.shouldAdjustIndependently);
    EXPECT_EQ(entry.name.get(), QString());
    EXPECT_EQ(entry.mixedVolumeCombinedHearingAids.get(), 0.0);
    EXPECT_EQ(entry.combinedTrebleSteps.get(), 0);
    EXPECT_EQ(entry.selectedStreamingProgramForLeftHearingAids.get(), 0);
    EXPECT_TRUE(entry.programsForCombinedHearingAids->isEmpty());
    EXPECT_EQ(entry.delegateObject(), nullptr);
    // One assertion covers three predicates, since the disjunction is false only if all of them
    // are.
    EXPECT_FALSE(entry.showsAnyMixedVolume() || entry.showsAnyPrograms() || entry.showsAnyStreamingPrograms());
}

// Every assignment tells, also of the value held; only the entry's own
// programmatic mode stops it, not the page model's.
TEST_F(HearingEntry, ActionsFireOnEveryAssignmentOutsideTheEntrysOwnUpdate) {
    // The entry is taken from a page model, not made alone, so that the model's programmatic mode
    // can be tried on it below.
    BVPHearingAidsViewModel pageModel;
    BVPCustomizableHearingAidsListEntry& entry = pageModel.currentlyPairedHearingAids();
    RecordingHearingDelegate delegate;
    entry.setDelegate(&delegate);

    // The second assignment leaves the value as it is and must still be told, which is why the
    // expected list has the same name twice.
    entry.mixedVolumeForLeftHearingAids = 0.0;
    entry.mixedVolumeForLeftHearingAids = 0.0;
    entry.selectedStreamingProgramForCombinedHearingAids = quint8(3);
    EXPECT_EQ(delegate.calls, QStringList({"updateMixedVolumeForLeftHearingAids", "updateMixedVolumeForLeftHearingAids",
                                           "updateSelectedStreamingProgramForCombinedHearingAids"}));

    delegate.calls.clear();
    entry.updateProgrammatically([&] { entry.mixedVolumeForLeftHearingAids = 0.5; });
    EXPECT_TRUE(delegate.calls.isEmpty());
    pageModel.updateProgrammatically([&] { entry.mixedVolumeForLeftHearingAids = 0.6; });
    EXPECT_EQ(delegate.calls, QStringList({"updateMixedVolumeForLeftHearingAids"}));

    delegate.calls.clear();
    entry.name = QStringLiteral("Renamed");  // no action of its own
    EXPECT_TRUE(delegate.calls.isEmpty());
}

TEST_F(HearingEntry, AnEntryWhoseDelegateWentOnlyStores) {
    BVPCustomizableHearingAidsListEntry entry;
    {
        // The inner scope ends the delegate's life while the entry lives on. The assignment after
        // it must find no receiver rather than call a destroyed object, and still keep the 12.
        RecordingHearingDelegate delegate;
        entry.setDelegate(&delegate);
    }
    entry.trebleForCombinedHearingAids = 12.0;
    EXPECT_EQ(entry.trebleForCombinedHearingAids.get(), 12.0);
}

TEST_F(HearingEntry, BatterySymbolFollowsItsTable) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // The levels sit close to the steps: 0.105 is still battery.0 and 0.11 is battery.25, 0.349
    // and 0.35 part 25 from 50, 0.899 and 0.9 part 75 from 100. A negative level and NaN both give
    // battery.100, not the empty symbol.
    const struct {
        double level;
        const char* symbol;
    } cases[] = {{0, "battery.0"},     {0.1, "battery.0"},    {0.105, "battery.0"},  {0.11, "battery.25"},
                 {0.349, "battery.25"}, {0.35, "battery.50"}, {0.65, "battery.75"},  {0.899, "battery.75"},
                 {0.9, "battery.100"}, {1, "battery.100"},    {-0.01, "battery.100"}, {nan, "battery.100"}};
    for (const auto& c : cases) EXPECT_EQ(batterySymbolName(c.level), QString::fromLatin1(c.symbol)) << c.level;
    EXPECT_FALSE(batterySymbolImage(0.5).isNull());
}

TEST_F(HearingEntry, ProgramChoicesAreIdentifiedByIndexAndEqualByProgram) {
    auto a = Platform::HearingAidProgram::blank();
    auto b = Platform::HearingAidProgram::blank();
    // Both programs get index 7, so the ids agree while the programs stay distinct. A second
    // choice made from the same program equals the first and hashes alike, as a key of a Qt hash
    // container must.
    a->index = b->index = 7;
    const HearingAidMode first{a}, second{b};
    EXPECT_EQ(first.id(), second.id());
    EXPECT_FALSE(first == second);
    EXPECT_TRUE(first == HearingAidMode{a});
    EXPECT_EQ(qHash(first), qHash(HearingAidMode{a}));
}

TEST_F(HearingEntry, GroupPredicatesAskEachFlag) {
    BVPCustomizableHearingAidsListEntry entry;
    entry.shouldShowProgramsForRightHearingAids = true;
    EXPECT_TRUE(entry.showsAnyPrograms());
    // Clearing the flag has to turn the predicate off again: the answer follows the flags as they
    // are now.
    entry.shouldShowProgramsForRightHearingAids = false;
    EXPECT_FALSE(entry.showsAnyPrograms());
    entry.shouldShowSensitivityForCombinedHearingAids = true;
    EXPECT_TRUE(entry.showsAnySensitivity());
}

TEST_F(HearingPageModel, TheSwitchAndTheSelectionTellTheControllerOnEveryAssignment) {
    BVPHearingAidsViewModel model;
    RecordingHearingDelegate delegate;
    model.setDelegate(&delegate);
    EXPECT_FALSE(model.bluetoothIsEnabled);
    EXPECT_FALSE(model.hearingAidsSelectedUUID->has_value());
    EXPECT_TRUE(model.availableHearingAids->isEmpty());

    // Switching on and switching off send the same action, which carries no state; a receiver has
    // to read the field to learn which it was.
    model.bluetoothIsEnabled = true;
    model.bluetoothIsEnabled = false;
    model.hearingAidsSelectedUUID = std::optional<QString>(QStringLiteral("HA-9"));
    // Clearing the selection is told as well, as a pairing with an empty identifier, hence the
    // last expected text ends at its colon.
    model.hearingAidsSelectedUUID = std::nullopt;
    // Nothing was cleared before this, so the comparison also shows that setting the delegate and
    // reading the fields send no action.
    EXPECT_EQ(delegate.calls, QStringList({"enableBluetoothForHearingAids", "enableBluetoothForHearingAids",
                                           "pairHearingDevice:HA-9", "pairHearingDevice:"}));

    delegate.calls.clear();
    model.updateProgrammatically([&] { model.bluetoothIsEnabled = true; });
    EXPECT_TRUE(delegate.calls.isEmpty());
}
