/*
 * Checks how the paired device's per-ear levels, programs and stream settings become the combined,
 * left and right values of its entry, and how changes to the entry travel back. Some tests change
 * the device, call one of the controller's update methods and read the entry. Others assign an
 * entry field and read the device, the settings or the select commands the server received.
 * pairedDevice() has to come before these steps, as they work on the controller's current device.
 * An assignment inside updateProgrammatically() changes the entry without acting on the device.
 */
#include "HearingDevicesFixture.h"

#include <gtest/gtest.h>

using Platform::HearingAidProgram;
using Platform::HearingAidProgramPtr;
namespace HearingProperty = Platform::HearingProperty;

namespace {
// Both stream flags are set from the one argument, so a program made here is either an ordinary
// one or a streaming one, never half of each. Without a name it is called after its index, such as
// "P3".
HearingAidProgramPtr hearingProgram(quint8 index, bool mixing, const QString& name = QString()) {
    auto p = HearingAidProgram::blank();
    p->index = index;
    p->isMixingStream = mixing;
    p->isStreamOrMixingStream = mixing;
    p->name = name.isEmpty() ? QStringLiteral("P%1").arg(index) : name;
    return p;
}
} // namespace

// Volume and tone ------------------------------------------------------------

// Both ears agreeing after the ceiling of x100 sets the combined value from
// the left; otherwise it keeps its value. The device is never written.
TEST_F(HearingDevicesTest, TheCombinedValueFollowsOnlyWhenBothEarsAgree) {
    // 0.501 and 0.509 become 50.1 and 50.9, and both round up to 51, so the ears agree and the
    // combined value is the left ear's 0.501. The combined step count is the larger of 10 and 20.
    auto d = pairedDevice();
    d->left.microphone = 0.501;
    d->right.microphone = 0.509;
    d->left.microphoneSteps = 10;
    d->right.microphoneSteps = 20;
    controller().updateMicrophoneLevelUI();
    EXPECT_DOUBLE_EQ(paired().microphoneLevelForCombinedHearingAids, 0.501);
    EXPECT_EQ(paired().combinedMicrophoneVolumeSteps.get(), 20);
    EXPECT_DOUBLE_EQ(d->right.microphone, 0.509);

    // Here the ears are only 0.001 apart but round up to 50 and 51, so they differ. The combined
    // value keeps the 0.501 of the earlier update while the left value moves to 0.50. A step count
    // of -1 loses to the other ear's 5.
    d->left.microphone = 0.50;
    d->right.microphone = 0.501;
    d->left.microphoneSteps = -1;
    d->right.microphoneSteps = 5;
    controller().updateMicrophoneLevelUI();
    EXPECT_DOUBLE_EQ(paired().microphoneLevelForCombinedHearingAids, 0.501);
    EXPECT_DOUBLE_EQ(paired().microphoneLevelForLeftHearingAids, 0.50);
    EXPECT_EQ(paired().combinedMicrophoneVolumeSteps.get(), 5);
}

// An ear without a control has no level of it to agree or differ with: the
// combined control shows the level of the ear that has it (the page reads
// it as it shows it), and turning independent adjustment off leaves that
// ear's level as it is rather than averaging it with nothing.
TEST_F(HearingDevicesTest, TheCombinedValueOfAControlOnlyOneEarHasIsThatEars) {
    const struct {
        const char* name;
        int earWithIt;
    } ears[] = {{"left only", Platform::kHearingEarLeft}, {"right only", Platform::kHearingEarRight}};
    for (const auto& ear : ears) {
        SCOPED_TRACE(ear.name);
        auto d = pairedDevice();
        Platform::HearingAidDevice::Ear& with = ear.earWithIt == Platform::kHearingEarLeft ? d->left : d->right;
        Platform::HearingAidDevice::Ear& without = ear.earWithIt == Platform::kHearingEarLeft ? d->right : d->left;
        // The left identifiers are removed whichever ear is meant, because an ear's
        // availableProperties names a kind of control by its left identifier, on the right ear as
        // well.
        without.availableProperties.remove(HearingProperty::leftMicrophoneVolume);
        without.availableProperties.remove(HearingProperty::leftSensitivity);
        with.microphone = 0.5;
        with.sensitivity = 0.3;
        controller().refreshUIControls();
        settle();
        ASSERT_TRUE(paired().shouldShowMicrophoneLevelForCombinedHearingAids);
        ASSERT_TRUE(paired().shouldShowSensitivityForCombinedHearingAids);
        EXPECT_DOUBLE_EQ(paired().microphoneLevelForCombinedHearingAids, 0.5);
        EXPECT_DOUBLE_EQ(paired().sensitivityForCombinedHearingAids, 0.3);
        const Vistra::Inspector page = showPage();
        EXPECT_EQ(page.row("AX_HEARING_AIDS_MICROPHONE_LEVEL").accessibleValue(), "50");
        EXPECT_EQ(page.row("AX_HEARING_AIDS_SENSITIVITY").accessibleValue(), "30");

        // The switch must be on first, since assigning the value the settings already hold is not
        // treated as a change. Turning it off normally averages the ears; with a missing ear
        // counted as zero, 0.5 would drop to 0.25 and 0.3 to 0.15.
        settings().setIndependentAdjustment(true);
        controller().refreshUIControls();
        settle();
        paired().shouldAdjustIndependently = false;
        settle();
        EXPECT_DOUBLE_EQ(with.microphone, 0.5);
        EXPECT_DOUBLE_EQ(with.sensitivity, 0.3);
        EXPECT_DOUBLE_EQ(paired().microphoneLevelForCombinedHearingAids, 0.5);
        // Page and controller both go at the end of a pass, so the other ear is tried on a newly
        // built pair and not on what this pass left behind.
        dropRegisteredPage();
        destroyController();
    }
}

TEST_F(HearingDevicesTest, TheCombinedToneTakesTheRightLevelWhenTheLeftIsZero) {
    auto d = pairedDevice();
    // Unlike volume, tone does not need the ears to agree: 2 and 3 give the left ear's 2. Only a
    // left level of zero gives way to the right, so 0 and 3 give 3. The device's own levels stay
    // as they were.
    const struct {
        qint8 left, right, combined;
    } cases[] = {{0, 3, 3}, {2, 3, 2}, {2, 0, 2}};
    for (const auto& c : cases) {
        d->left.treble = c.left;
        d->right.treble = c.right;
        controller().updateTrebleUI();
        EXPECT_EQ(paired().trebleForCombinedHearingAids.get(), double(c.combined));
        EXPECT_EQ(d->left.treble, c.left);
    }
    EXPECT_TRUE(paired().shouldShowTrebleForCombinedHearingAids);
}

// Moving a combined control writes left, then right; tone is truncated and
// kept within the device's 8-bit range.
TEST_F(HearingDevicesTest, CombinedControlsWriteBothEars) {
    auto d = pairedDevice();
    // The checks follow without settle(), so a control's value has to reach both ears before the
    // assignment returns.
    paired().mixedVolumeCombinedHearingAids = 0.7;
    EXPECT_DOUBLE_EQ(d->left.mixed, 0.7);
    EXPECT_DOUBLE_EQ(d->right.mixed, 0.7);
    // Truncation goes towards zero, so -2.9 becomes -2 and not -3. The limits have to be applied
    // before the conversion, because converting 300 to an 8-bit integer directly is undefined in
    // C++.
    const struct {
        double value;
        qint8 level;
    } cases[] = {{2.9, 2}, {-2.9, -2}, {300, 127}, {-300, -128}};
    for (const auto& c : cases) {
        paired().trebleForCombinedHearingAids = c.value;
        EXPECT_EQ(d->left.treble, c.level) << c.value;
        EXPECT_EQ(d->right.treble, c.level) << c.value;
    }
    // A per-ear control writes its own ear alone, so the left sensitivity stays at 0.0.
    paired().sensitivityForRightHearingAids = 0.25;
    EXPECT_DOUBLE_EQ(d->right.sensitivity, 0.25);
    EXPECT_DOUBLE_EQ(d->left.sensitivity, 0.0);
}

TEST_F(HearingDevicesTest, VisibilityRulesFollowTheDeviceAndIndependentAdjustment) {
    auto d = pairedDevice();
    EXPECT_TRUE(paired().shouldShowMixedVolumeForCombinedHearingAids);
    EXPECT_FALSE(paired().shouldShowMixedVolumeForLeftHearingAids);  // the device asks for no per-ear control

    // The device now names the kind as adjustable per ear and the setting is on, so the two
    // per-ear controls replace the combined one. The left identifier covers both ears, which is
    // why the right control shows too.
    d->individualOnly = {HearingProperty::leftMixedVolume};
    settings().setIndependentAdjustment(true);
    controller().updateMixedVolumeUI();
    EXPECT_FALSE(paired().shouldShowMixedVolumeForCombinedHearingAids);
    EXPECT_TRUE(paired().shouldShowMixedVolumeForLeftHearingAids);
    EXPECT_TRUE(paired().shouldShowMixedVolumeForRightHearingAids);

    // Streaming volume shows only for an ear whose selected streaming
    // program is selected and streams.
    auto stream = hearingProgram(4, true);
    d->individualOnly << HearingProperty::leftStreamVolume;
    // Being the ear's selectedStreamingProgram is not enough: the control stays hidden until the
    // program's own selected flag is set. The right ear has no such program, so its control stays
    // hidden even then.
    d->left.selectedStreamingProgram = stream;
    controller().updateStreamingVolumeUI();
    EXPECT_FALSE(paired().shouldShowStreamingVolumeForLeftHearingAids);
    stream->selected = true;
    controller().updateStreamingVolumeUI();
    EXPECT_TRUE(paired().shouldShowStreamingVolumeForLeftHearingAids);
    EXPECT_FALSE(paired().shouldShowStreamingVolumeForRightHearingAids);
}

// Turning independent adjustment off caches and averages before the switch
// is written; turning it on restores the cache and refreshes.
TEST_F(HearingDevicesTest, SwitchingIndependentAdjustmentCachesAveragesAndRestores) {
    auto d = pairedDevice();
    settings().setIndependentAdjustment(true);
    controller().refreshUIControls();
    settle();
    ASSERT_TRUE(paired().shouldShowAdjustIndependently);
    ASSERT_TRUE(paired().shouldAdjustIndependently);
    d->left.mixed = 0.2;
    d->right.mixed = 0.6;

    // Caching and averaging happen inside this assignment, so the ears already hold 0.4, the mean
    // of 0.2 and 0.6, while the settings still say true. Writing the switch first would let the
    // controls refresh from levels not yet averaged.
    paired().shouldAdjustIndependently = false;
    EXPECT_DOUBLE_EQ(d->left.mixed, 0.4);
    EXPECT_TRUE(settings().independentAdjustment());  // written on a later turn
    settle();
    EXPECT_FALSE(settings().independentAdjustment());
    EXPECT_TRUE(paired().shouldShowMixedVolumeForCombinedHearingAids);
    EXPECT_DOUBLE_EQ(paired().mixedVolumeCombinedHearingAids, 0.4);

    // Both ears hold 0.4 by now, so 0.2 and 0.6 can only come from the cache filled when the
    // switch was turned off.
    paired().shouldAdjustIndependently = true;
    settle();
    EXPECT_DOUBLE_EQ(d->left.mixed, 0.2);
    EXPECT_DOUBLE_EQ(d->right.mixed, 0.6);
    EXPECT_TRUE(settings().independentAdjustment());

    // Assigning the value already held must stop before the change is handled; the missing log
    // line shows that it does.
    Platform::LogCapture log;
    paired().shouldAdjustIndependently = true;  // what the settings hold
    settle();
    EXPECT_FALSE(log.contains("The adjust Independently settings have changed."));
}

// Programs -------------------------------------------------------------------

TEST_F(HearingDevicesTest, StreamingListsStartWithOffAndEmptyListsStayEmpty) {
    // Program 1 does not stream, so the left streaming list is the "Off" entry followed by 3 and
    // 5, and the ordinary list holds program 1 alone. The right ear has nothing to stream, so it
    // gets no list with a lone "Off" in it.
    auto d = pairedDevice();
    d->leftPrograms = {hearingProgram(1, false), hearingProgram(3, true), hearingProgram(5, true)};
    d->rightPrograms = {hearingProgram(1, false)};
    controller().updateProgramList();
    const auto& left = paired().streamingProgramsForLeftHearingAids.get();
    ASSERT_EQ(left.size(), 3);
    EXPECT_EQ(left[0]->index, 100);
    EXPECT_EQ(left[0]->ear, 6);
    EXPECT_EQ(left[0]->name, "Off");
    EXPECT_EQ(left[1]->index, 3);
    EXPECT_EQ(left[2]->index, 5);
    EXPECT_TRUE(paired().streamingProgramsForRightHearingAids->isEmpty());
    EXPECT_EQ(paired().programsForLeftHearingAids->size(), 1);
}

TEST_F(HearingDevicesTest, ChoosingStreamingOffClearsTheEarsSelections) {
    auto d = pairedDevice();
    auto three = hearingProgram(3, true), five = hearingProgram(5, true), hundred = hearingProgram(100, true);
    three->selected = five->selected = true;
    d->leftPrograms = {three, five, hundred};
    // Index 100 means off even though the device has a program with that index. The two selected
    // programs are each deselected, which makes two commands, and the third is left alone.
    paired().selectedStreamingProgramForLeftHearingAids = quint8(100);
    EXPECT_FALSE(three->selected);
    EXPECT_FALSE(five->selected);
    ASSERT_EQ(server().selectCommands(d->identifier).size(), 2u);
    EXPECT_EQ(server().selectCommands(d->identifier)[0].second, 2);

    // Index 5 selects that program; others keep their selection.
    three->selected = true;
    paired().selectedStreamingProgramForLeftHearingAids = quint8(5);
    EXPECT_TRUE(five->selected);
    EXPECT_TRUE(three->selected);
    EXPECT_FALSE(hundred->selected);  // a device program with index 100 counts as off
}

TEST_F(HearingDevicesTest, ChoosingAProgramSelectsItByIndexOnce) {
    auto d = pairedDevice();
    auto seven = hearingProgram(7, false);
    // The program is found by its index and not by its place in the list, where it comes second.
    // The command count stays at 1 through the two later choices, because one is already selected
    // and the other matches no program.
    d->combinedPrograms = {hearingProgram(2, false), seven};
    paired().selectedProgramForCombinedHearingAids = quint8(7);
    EXPECT_TRUE(seven->selected);
    EXPECT_EQ(server().selectCommands(d->identifier).size(), 1u);
    EXPECT_EQ(server().selectCommands(d->identifier)[0].second, 6);
    paired().selectedProgramForCombinedHearingAids = quint8(7);  // already selected
    EXPECT_EQ(server().selectCommands(d->identifier).size(), 1u);
    paired().selectedProgramForCombinedHearingAids = quint8(9);  // no such program
    EXPECT_EQ(server().selectCommands(d->identifier).size(), 1u);
}

TEST_F(HearingDevicesTest, ProgramRefreshesMirrorTheDevice) {
    server().setHearingAidReachable(true);
    auto d = pairedDevice();
    auto ordinary = hearingProgram(2, false);
    d->leftPrograms = {ordinary, hearingProgram(3, true)};
    d->left.selectedStreamingProgram = ordinary;  // not a streaming program: off
    controller().updateStreamingProgramsUI();
    EXPECT_TRUE(paired().shouldShowStreamingProgramsForLeftHearingAids);
    EXPECT_EQ(paired().selectedStreamingProgramForLeftHearingAids.get(), 100);

    // The entry is given an outdated choice without telling the device, so the refresh has
    // something to correct. As no left program is selected, the value falls back to 0.
    paired().updateProgrammatically([&] { paired().selectedProgramForLeftHearingAids = quint8(3); });
    controller().updateProgramsUI();
    EXPECT_TRUE(paired().shouldShowProgramsForLeftHearingAids);
    EXPECT_EQ(paired().selectedProgramForLeftHearingAids.get(), 0);  // no selected program
    EXPECT_TRUE(server().selectCommands(d->identifier).empty());  // refreshes never select

    // Combined programs: the combined picker may show with independent
    // adjustment on, the combined streaming picker never does.
    d->showsCombinedPrograms = true;
    // The only combined program is a streaming one, so the ordinary combined list ends up empty
    // although its picker shows. Whether the picker shows and what it lists are decided
    // separately.
    d->allPrograms = {hearingProgram(8, true)};
    d->combinedPrograms = {hearingProgram(8, true)};
    settings().setIndependentAdjustment(true);
    controller().updateProgramsUI();
    controller().updateStreamingProgramsUI();
    EXPECT_TRUE(paired().shouldShowProgramsForCombinedHearingAids);
    EXPECT_FALSE(paired().shouldShowStreamingProgramsForCombinedHearingAids);
    controller().updateProgramList();
    EXPECT_TRUE(paired().programsForCombinedHearingAids->isEmpty());
}

TEST_F(HearingDevicesTest, TheStreamingTitleSubstitutesTheProgramNameOnce) {
    auto d = pairedDevice();
    auto stream = hearingProgram(4, true, "Radio %1");
    stream->selected = true;
    d->left.selectedStreamingProgram = stream;
    // The title is updated on its own here, so the visibility flag that updateStreamingVolumeUI()
    // would set has to be set by hand.
    paired().updateProgrammatically([&] { paired().shouldShowStreamingVolumeForLeftHearingAids = true; });
    controller().updateStreamingVolumeTitle();
    EXPECT_EQ(paired().streamingProgramHeader.get(), "Streaming Volume: Radio %1");
}

// Availability, streaming and multidevice ---------------------------------------

TEST_F(HearingDevicesTest, TheAvailabilityLineDescribesThePairedDevice) {
    controller();
    // This reference is kept across pairedDevice() and read again later, so pairing has to fill
    // the existing entry rather than replace it. Each status is read only after settle().
    auto& entry = paired();
    controller().updateAvailability(entry);
    settle();
    EXPECT_EQ(entry.availabilityStatus.get(), "Not paired");
    auto d = pairedDevice();
    server().setHearingAidReachable(false);
    controller().updateAvailability(entry);
    settle();
    EXPECT_EQ(entry.availabilityStatus.get(), "Not connected");
    server().setHearingAidReachable(true);
    controller().updateAvailability(entry);
    settle();
    EXPECT_EQ(entry.availabilityStatus.get(), "Connected");
    server().setConnectedDeviceName("Desk %1");
    // This entry was given no device, yet it shows the connected device's name that the server
    // reports. The "%1" in that name has to survive being put into the text.
    auto nearby = std::make_shared<BVPCustomizableHearingAidsListEntry>();
    controller().updateAvailability(nearby);
    settle();
    EXPECT_EQ(nearby->availabilityStatus.get(), "Connected to Desk %1");
}

TEST_F(HearingDevicesTest, StreamSwitchesShowForTheEarsTheDeviceHas) {
    auto d = pairedDevice();
    EXPECT_FALSE(paired().shouldShowStreamToLeftHearingAids);  // nothing reachable
    // Marking the device as simulated lets the switches show with nothing reachable. An ear then
    // counts as present by its peripheral, so clearing the left one hides only the left switch.
    d->isSimulatedDevice = true;
    d->left.peripheral.clear();
    controller().updateStreamAvailablility();
    EXPECT_FALSE(paired().shouldShowStreamToLeftHearingAids);
    EXPECT_TRUE(paired().shouldShowStreamToRightHearingAids);
}

TEST_F(HearingDevicesTest, StreamSwitchesWriteTheSettingsEveryTime) {
    pairedDevice();
    // Writes are counted from here because setting up the pair may have written some already. The
    // stream switch adds one for the repeated true and one for false; the multidevice switch adds
    // none for a value already held.
    const int before = settings().writeCount();
    paired().streamToLeftHearingAids = true;  // what the settings hold
    EXPECT_EQ(settings().writeCount(), before + 1);
    paired().streamToLeftHearingAids = false;
    EXPECT_FALSE(settings().streamToLeftAid());
    paired().multideviceSettings = true;  // what the settings hold: nothing written
    EXPECT_EQ(settings().writeCount(), before + 2);
    paired().multideviceSettings = false;
    EXPECT_FALSE(settings().multideviceSettings());
}

TEST_F(HearingDevicesTest, StreamAndMultideviceSettingsWrittenElsewhereReachTheEntry) {
    pairedDevice();
    EXPECT_TRUE(paired().shouldShowMultideviceSettings);
    // The values arrive from outside, so the entry has to follow the settings without a change
    // made on the page. The key for the left ear is not written and keeps its value.
    writeSettingAsAnotherProcess("StreamToRightAid", false);
    writeSettingAsAnotherProcess("MultideviceSettings", false);
    EXPECT_FALSE(paired().streamToRightHearingAids);
    EXPECT_FALSE(paired().multideviceSettings);
    EXPECT_TRUE(settings().streamToLeftAid());
}

// The same pair without this setting shows the switch, as the test before this one checks, so the
// setting alone hides it.
TEST_F(HearingDevicesTest, OmbrelPairedAidsNeverShowTheMultideviceSwitch) {
    pairedDevice();
    settings().setPairedThroughOmbrel(true);
    controller().updateMultideviceSettingsUI();
    EXPECT_FALSE(paired().shouldShowMultideviceSettings);
}
