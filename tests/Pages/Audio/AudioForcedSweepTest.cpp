#include "AudioSoundsFixture.h"

#include "Platform/Simulated/SimulatedTunePipSettingManager.h"
#include "Platform/Support/BVPreferences.h"
#include "Support/AccessibilityAudit.h"
#include "Support/ForcedSweepSubjects.h"
#include "Vistra/Accessibility.h"

#include <gtest/gtest.h>

// The forced sweep over the audio page and each of its sheets: every key
// they read, forced in turn (and all at once), leaves no control that writes
// it operable, and every locked row says why. Each subject is made under
// services of its own, scripted as the family's fixture scripts them.

namespace {

const QString kAudioSweepFirstPair = QStringLiteral("AA:BB:CC:DD:EE:01");
const QString kAudioSweepSecondPair = QStringLiteral("AA:BB:CC:DD:EE:02");

// What the audio subjects are made with besides every row the page has (the
// debug switch, the system-sound switch, the filter's chart and mode) and
// one pair of earbuds.
struct AudioSweepState {
    int timerOption = 1;
    bool twoPairs = false;         // the headphone list, each pair in a sheet
    bool accommodations = false;   // headphone accommodations on a route that takes them
};

SweptSetup audioSweepSetup(AudioSweepState state = {}) {
    return {.prepare = [state] {
        using namespace Platform;
        SimulatedAccessoryManager::shared().delivery.mode = ScriptedDelivery::Mode::CallingThread;
        SimulatedPersonalAudioSettings::shared().updateDelivery.mode = ScriptedDelivery::Mode::CallingThread;
        SimulatedBackgroundSoundServer::shared().delivery.mode = ScriptedDelivery::Mode::CallingThread;
        SimulatedBackgroundSoundSettings::shared().updateDelivery.mode = ScriptedDelivery::Mode::CallingThread;
        Services& services = Services::current();
        services.featureFlags().simulateEnabled("Accessibility", "QTAEverywhere", state.accommodations);
        BVSetShowAllPrefPaneUIForDebugging(true);
        services.preferences().setValue("com.orvelle.brivel", "ShouldShowSystemSoundCheckbox", true);
        SimulatedTunePipSettingManager& tunePips = SimulatedTunePipSettingManager::shared();
        tunePips.delivery.mode = ScriptedDelivery::Mode::CallingThread;
        tunePips.pair(kAudioSweepFirstPair, QStringLiteral("Earbuds"));
        if (state.twoPairs) tunePips.pair(kAudioSweepSecondPair, QStringLiteral("Desk earbuds"));
        if (state.accommodations) {
            AccessoryRoute route;
            route.address = kAudioSweepFirstPair;
            route.wxjVersion = 1;
            route.route = {{"name", "Headphones"}};
            SimulatedAccessoryManager::shared().setCurrentRoute(route);
        }
        SimulatedBackgroundSoundSettings::shared().setTinnitusFilterEnabled(true);
        SimulatedBackgroundSoundSettings::shared().setTimerOption(state.timerOption);
    }};
}

AuditSubjectMaker audioSweptPageSubject(AudioSweepState state) {
    return sweptRegisteredPage(BVPPanel::audio, audioSweepSetup(state));
}

// The sheet a row of the page opens, pressed as the user presses it.
AuditSubjectMaker audioSweptSheet(const QString& rowKey, AudioSweepState state = {}) {
    return sweptRegisteredSheet(
        BVPPanel::audio, [rowKey](const Vistra::Inspector& page) { page.row(rowKey).press(); }, audioSweepSetup(state));
}

// Headphone accommodations' set-up, opened on a device that takes them;
// while what it stores is forced its button is locked, and the page shows.
AuditSubjectMaker audioSweptEnrollment() {
    return sweptRegisteredWindow(
        BVPPanel::audio,
        [](Vistra::HostingWidget& page) -> QWidget* {
            BVPAudioViewModel& model = *perServicesOwned<BVPAudioViewController>().model();
            model.currentDeviceSupportsHeadphoneAccommodations = true;
            model.supportsQTAonBuds = true;
            settle();
            const Vistra::Inspector inspector(page);
            if (!inspector.row(QStringLiteral("AX_QTA_SETUP")).press()) return &page;
            settle();
            return inspector.sheet().isOpen() ? inspector.sheet().window() : nullptr;
        },
        audioSweepSetup({.accommodations = true}));
}

class AudioForcedSweepTest : public AudioSoundsTest {
protected:
    void SetUp() override {
        AudioSoundsTest::SetUp();
        BVSetShowAllPrefPaneUIForDebugging(true);  // every row the page has
        offerSystemSounds();
    }
};

} // namespace

TEST_F(AudioForcedSweepTest, ThePageAndEachSheetLockEveryForcedKey) {
    const struct {
        const char* name;
        AuditSubjectMaker make;
    } subjects[] = {
        {"page", audioSweptPageSubject({})},
        {"page with headphone accommodations", audioSweptPageSubject({.accommodations = true})},
        {"sound sheet", audioSweptSheet("AX_BACKGROUND_SOUND_CHOOSE")},
        {"filter sheet", audioSweptSheet("AX_BACKGROUND_SOUND_FILTER_CHOOSE")},
        {"timer sheet, after a time", audioSweptSheet("AX_BACKGROUND_SOUND_TIMER_CHOOSE")},
        {"timer sheet, at a time", audioSweptSheet("AX_BACKGROUND_SOUND_TIMER_CHOOSE", {.timerOption = 0})},
        {"headphone sheet", audioSweptSheet("AX_HEADPHONES." + kAudioSweepSecondPair, {.twoPairs = true})},
        {"headphone accommodations set-up", audioSweptEnrollment()},
    };
    for (const auto& s : subjects) {
        SCOPED_TRACE(s.name);
        EXPECT_TRUE(auditForcedSweep(s.make));
        EXPECT_TRUE(auditForcedSweep(s.make, {.mode = ForcedSweepOptions::Mode::AllAtOnce}));
    }
}

// The keys management forces most often lock their rows, with the forced
// value shown.
TEST_F(AudioForcedSweepTest, ForcedBackgroundSoundsAndVolumeShowTheirValueLocked) {
    using Sounds = Platform::SimulatedBackgroundSoundSettings;
    forceValues(services(), {{Sounds::kDomain, {{Sounds::kEnabled, true}, {Sounds::kRelativeVolume, 0.25}}}});
    showPage();
    settle();
    EXPECT_TRUE(page().row("AX_BACKGROUND_SOUNDS").isOn());
    EXPECT_DOUBLE_EQ(page().row("AX_BACKGROUND_SOUNDS_VOLUME").value().toDouble(), 0.25);
    for (const char* key : {"AX_BACKGROUND_SOUNDS", "AX_BACKGROUND_SOUNDS_VOLUME"}) {
        EXPECT_TRUE(Vistra::isLockedControl(page().row(key).control())) << key;
        EXPECT_FALSE(page().row(key).set(key == std::string("AX_BACKGROUND_SOUNDS") ? QVariant(false) : QVariant(0.75)));
    }
    EXPECT_FALSE(Vistra::isLockedControl(page().row("AX_BACKGROUND_SOUNDS_LOCK_SCREEN").control()));
    EXPECT_TRUE(sounds().enabled());
    EXPECT_DOUBLE_EQ(sounds().relativeVolume(), 0.25);
    clearForcedValues(services());
}
