#include "AudioSoundsFixture.h"
#include "ScribbledMemory.h"

#include "Pages/Audio/BVPHeadphoneAccommodationsViewModel.h"

#include <gtest/gtest.h>

using namespace Platform;

namespace {

// Platform answers held back until the object they were registered by is
// gone: each must let go of it quietly. The destroyed object's memory is
// scribbled, so a block that still reached it would crash here.
class AudioLateDeliveryTest : public AudioSoundsTest {
protected:
    ScribbledMemory memory;
};

} // namespace

TEST_F(AudioLateDeliveryTest, BlocksHeldPastTheControllerDoNothing) {
    auto* controller = memory.make<BVPAudioViewController>();
    settle();
    accessories().delivery.mode = ScriptedDelivery::Mode::Never;
    sounds().updateDelivery.mode = ScriptedDelivery::Mode::Never;
    accessories().setBluetoothAvailable(false);
    sounds().setEnabled(true);
    sounds().setRelativeVolume(0.25);
    ASSERT_EQ(accessories().delivery.heldCount(), 1);
    ASSERT_EQ(sounds().updateDelivery.heldCount(), 2);

    ScribbledMemory::destroy(controller);
    accessories().delivery.answerHeld();
    sounds().updateDelivery.answerHeld();
    settle();
    EXPECT_EQ(sounds().relativeVolume(), 0.25);
}

TEST_F(AudioLateDeliveryTest, SettingsBlocksHeldPastTheAccommodationsModelDoNothing) {
    auto* model = memory.make<BVPHeadphoneAccommodationsViewModel>();
    settle();
    personalAudio().updateDelivery.mode = ScriptedDelivery::Mode::Never;
    personalAudio().setPersonalMediaConfiguration(PersonalAudioConfiguration{2, 3});
    personalAudio().setAudiogramConfiguration(PersonalAudioConfiguration{1, 12});
    ASSERT_GE(personalAudio().updateDelivery.heldCount(), 2);

    ScribbledMemory::destroy(model);
    personalAudio().updateDelivery.answerHeld();
    settle();
    EXPECT_EQ(personalAudio().personalMediaConfiguration(), (PersonalAudioConfiguration{2, 3}));
}
