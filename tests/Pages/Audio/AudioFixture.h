/*
 * Gives the audio tests short handles on the simulated platform and on the page under test.
 * SetUp() only scripts how two simulated services deliver their callbacks; the controller comes
 * into being later, when a test calls controller() or opens the page. Calls to model() go through
 * controller(), so they share its one-time settling and the _made flag behind it.
 */
#pragma once

#include "Pages/Audio/BVPAudioViewController.h"
#include "Pages/Audio/BVPAudioViewVistra.h"
#include "Platform/Authorizer.h"
#include "Platform/FeatureFlagService.h"
#include "Platform/PrivilegedWriter.h"
#include "Platform/Simulated/SimulatedAccessoryManager.h"
#include "Platform/Simulated/SimulatedAuthorizer.h"
#include "Platform/Simulated/SimulatedBluetoothManager.h"
#include "Platform/Simulated/SimulatedPersonalAudio.h"
#include "Platform/Simulated/SimulatedPrivilegedWriter.h"
#include "Support/PageFixture.h"
#include "Support/PreferenceWriters.h"

#include <utility>

// The audio family's fixture: test services whose accessory manager and
// personal-audio settings answer on the calling thread unless a test scripts
// otherwise, and the page and its controller as the registry makes them.
class AudioTest : public PageTest<> {
protected:
    void SetUp() override {
        accessories().delivery.mode = Platform::ScriptedDelivery::Mode::CallingThread;
        personalAudio().updateDelivery.mode = Platform::ScriptedDelivery::Mode::CallingThread;
    }
    // The first call settles after fetching the controller, so work queued while it was made has
    // run before the caller looks. Later calls leave queued work alone, which lets a test check
    // that the list has not changed before its own settle().
    BVPAudioViewController& controller() {
        BVPAudioViewController& controller = registeredOwner<BVPAudioViewController>();
        if (!std::exchange(_made, true)) settle();
        return controller;
    }
    BVPAudioViewModel& model() { return *controller().model(); }
    Vistra::Inspector showPage() { return openRegisteredPage(BVPPanel::audio); }
    Vistra::Inspector page() { return pageInspector(); }

    Platform::SimulatedAccessoryManager& accessories() { return Platform::SimulatedAccessoryManager::shared(); }
    Platform::SimulatedPersonalAudioSettings& personalAudio() { return Platform::SimulatedPersonalAudioSettings::shared(); }
    Platform::SimulatedBluetoothManager& bluetooth() { return Platform::SimulatedBluetoothManager::shared(); }
    // The cast is unchecked: it holds only while services() still carries the simulated
    // authorizer.
    Platform::SimulatedAuthorizer& authorizer() {
        return static_cast<Platform::SimulatedAuthorizer&>(services().authorizer());
    }
    Platform::SimulatedPrivilegedWriter& writer() {
        return static_cast<Platform::SimulatedPrivilegedWriter&>(services().privilegedWriter());
    }
    // The system-sound switch is offered to this user.
    void offerSystemSounds() {
        services().preferences().setValue("com.orvelle.brivel", "ShouldShowSystemSoundCheckbox", true);
    }
    void internalBuild() { services().featureFlags().simulateCapability("InternalBuild", true); }
    // Scripts the route headphone accommodations would use.
    void routeTo(const QString& address, std::uint64_t wxjVersion = 1) {
        Platform::AccessoryRoute route;
        route.address = address;
        route.wxjVersion = wxjVersion;
        // An empty address leaves the route dictionary empty too, which scripts having no
        // headphones on the route, though wxjVersion is still set.
        if (!address.isEmpty()) route.route = {{"name", "Headphones"}};
        accessories().setCurrentRoute(route);
        settle();
    }

private:
    bool _made = false;
};
