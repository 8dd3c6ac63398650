#pragma once

#include "AudioFixture.h"
#include "Platform/Simulated/SimulatedBackgroundSoundServer.h"
#include "Platform/Simulated/SimulatedBackgroundSoundSettings.h"

// Background sounds whose settings and asset server answer on the calling
// thread unless a test scripts otherwise.
class AudioSoundsTest : public AudioTest {
protected:
    using Sounds = Platform::SimulatedBackgroundSoundSettings;
    using Server = Platform::SimulatedBackgroundSoundServer;

    void SetUp() override {
        AudioTest::SetUp();
        server().delivery.mode = Platform::ScriptedDelivery::Mode::CallingThread;
        sounds().updateDelivery.mode = Platform::ScriptedDelivery::Mode::CallingThread;
    }
    Sounds& sounds() { return Sounds::shared(); }
    Server& server() { return Server::shared(); }
};
