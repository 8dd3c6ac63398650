/*
 * Drives BVPAudioController against a scripted output device and checks the values written, the
 * listeners registered and the messages logged. The device is one shared object holding the
 * properties, the write log and the registrations, so a temporary controller can add listeners
 * that another temporary one removes. Property listeners answer inside the call that changes the
 * device, whereas the media notice waits for the main queue and needs settle() first.
 */
#include "AudioFixture.h"

#include "Platform/BVPAudioController.h"
#include "Platform/Log.h"
#include "Platform/Simulated/ScriptedAudioOutputDevices.h"
#include "Support/PageTestSupport.h"

#include <gtest/gtest.h>

using namespace Platform;

namespace {

class OutputDeviceTest : public AudioTest {
protected:
    ScriptedAudioOutputDevices& device() { return ScriptedAudioOutputDevices::shared(); }
    // Properties are kept as 32-bit patterns and turned back into floats here. A property the
    // device lacks reads as 0, the same as a volume of zero.
    float volumeAt(const AudioPropertyAddress& a) { return audioBitsFloat(device().value(a).value_or(0)); }
    std::vector<std::pair<std::uint32_t, float>> volumeWrites() {
        std::vector<std::pair<std::uint32_t, float>> out;
        // Whatever is not a mute write counts as a volume write, kept as element and value in the
        // order written.
        for (const auto& w : device().writes())
            if (w.address.selector != kAudioSelectorMute) out.emplace_back(w.address.element, audioBitsFloat(w.value));
        return out;
    }
};

} // namespace

// Element 0 is the main volume, and 1 and 2 are the two channels. The channels are written only
// when the main volume is not available. 0.25 has an exact binary form, so comparing floats for
// equality is sound here.
TEST_F(OutputDeviceTest, VolumeGoesToTheMainVolumeOrElseToBothChannels) {
    LogCapture log;
    BVPAudioController().setVolume(0.25f);
    EXPECT_EQ(volumeWrites(), (std::vector<std::pair<std::uint32_t, float>>{{0, 0.25f}}));
    EXPECT_TRUE(log.contains("Setting volume to main channel"));

    device().clearWrites();
    device().useChannelVolumesOnly();
    BVPAudioController().setVolume(0.25f);
    EXPECT_EQ(volumeWrites(), (std::vector<std::pair<std::uint32_t, float>>{{1, 0.25f}, {2, 0.25f}}));
    EXPECT_TRUE(log.contains("Setting volume to left and right channel"));
}

TEST_F(OutputDeviceTest, TheVolumeHoldUndoesOutsideChangesUntilRemoved) {
    BVPAudioController().setVolume(0.5f);
    BVPAudioController().addPropertyListeners();
    // Drops the writes made while setting up, so the sequences below hold only the hold's own
    // answers.
    device().clearWrites();

    // Each call writes the mute, then the volume; a write that changed
    // something calls it again inside, whose writes change nothing, so the
    // hold comes to rest.
    const auto selectors = [this] {
        std::vector<std::uint32_t> out;
        for (const auto& w : device().writes()) out.push_back(w.address.selector);
        // Clearing after each reading makes the next sequence start empty.
        device().clearWrites();
        return out;
    };
    const std::uint32_t mute = kAudioSelectorMute, volume = BVPAudioController::mainVolume.selector;
    device().changeFromOutside(BVPAudioController::mainVolume, audioFloatBits(0.1f));
    EXPECT_FLOAT_EQ(volumeAt(BVPAudioController::mainVolume), 0.5f);
    // The outer call writes the mute, which changes nothing, then the volume from 0.1 back to 0.5.
    // That change calls the hold again, adding a mute and a volume write without effect.
    EXPECT_EQ(selectors(), (std::vector<std::uint32_t>{mute, volume, mute, volume}));
    device().changeFromOutside(BVPAudioController::mainMute, 1);
    EXPECT_EQ(device().value(BVPAudioController::mainMute), 0u);
    // Here the first write already changes something: mute goes from 1 to 0 and the nested call
    // runs at once with its mute and volume, before the outer call gets to its own volume write.
    EXPECT_EQ(selectors(), (std::vector<std::uint32_t>{mute, mute, volume, volume}));

    BVPAudioController().removePropertyListeners();
    EXPECT_EQ(device().registrationCount(), 0);
    device().changeFromOutside(BVPAudioController::mainVolume, audioFloatBits(0.1f));
    // With the listeners gone the outside value stays, which shows that the hold lived in them
    // alone.
    EXPECT_FLOAT_EQ(volumeAt(BVPAudioController::mainVolume), 0.1f);

    BVPAudioController().removePropertyListeners();  // without a registration: nothing changes
    EXPECT_EQ(device().registrationCount(), 0);
}

// Which mute to listen to is settled by whether the main one can be read, so it is hidden before
// the listeners are added. Removal must then find the channel registrations too, or the final
// count would not be 0.
TEST_F(OutputDeviceTest, AnUnreadableMainMuteIsListenedToOnBothChannels) {
    device().hideMainMute();
    LogCapture log;
    BVPAudioController controller;
    controller.addPropertyListeners();
    EXPECT_EQ(device().registrationCount(controller.deviceID, BVPAudioController::mainMute), 0);
    EXPECT_EQ(device().registrationCount(controller.deviceID, BVPAudioController::leftMute), 1);
    EXPECT_EQ(device().registrationCount(controller.deviceID, BVPAudioController::rightMute), 1);
    EXPECT_TRUE(log.contains("Device property can't be read."));

    device().changeFromOutside(BVPAudioController::rightMute, 1);
    EXPECT_EQ(device().value(BVPAudioController::rightMute), 0u);  // unmuted through the channels
    controller.removePropertyListeners();
    EXPECT_EQ(device().registrationCount(), 0);
}

TEST_F(OutputDeviceTest, WithoutADeviceEveryCallFailsQuietly) {
    device().removeDevice();
    // Capturing starts before the controller is made, because its construction looks up the
    // default device and logs the failure.
    LogCapture log;
    BVPAudioController controller;
    EXPECT_EQ(controller.deviceID, 0u);
    EXPECT_TRUE(log.contains("Failed to get the system default output device ID."));
    EXPECT_FALSE(controller.audioDevice.isPropertySettable(BVPAudioController::mainVolume));
    EXPECT_TRUE(log.contains("Device property can't be set."));
    controller.setVolume(0.5f);
    controller.setMute(true);
    controller.addPropertyListeners();
    controller.removePropertyListeners();
    EXPECT_TRUE(device().writes().empty());
    EXPECT_FALSE(controller.isRunningSomewhere());
}

TEST_F(OutputDeviceTest, AnyChangeOfMediaRunningTellsItsReceiverThatMediaRunsOnTheMainQueue) {
    QObject owner;
    std::vector<bool> told;
    void* client = mediaIsRunningClientData(&owner, [&](bool running) { told.push_back(running); });
    const BVPAudioController controller;
    device().addPropertyListener(controller.deviceID, BVPAudioController::runningSomewhere, mediaIsRunningListener,
                                 client);
    // Registering the same listener with the same client data again leaves one registration, so
    // each change is told once.
    device().addPropertyListener(controller.deviceID, BVPAudioController::runningSomewhere, mediaIsRunningListener,
                                 client);
    EXPECT_EQ(device().registrationCount(controller.deviceID, BVPAudioController::runningSomewhere), 1);

    device().setRunningSomewhere(true);
    EXPECT_TRUE(told.empty());  // not before the main queue runs
    settle();
    device().setRunningSomewhere(false);
    settle();
    // The second change was to false, and the receiver is still told true: the notice reports that
    // the state changed, not its new value.
    EXPECT_EQ(told, (std::vector<bool>{true, true}));
}
