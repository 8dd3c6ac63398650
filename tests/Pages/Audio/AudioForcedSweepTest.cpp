#include "AudioSoundsFixture.h"

#include "Framework/BrivelPrefClassExtend.h"
#include "Platform/Simulated/SimulatedTunePipSettingManager.h"
#include "Platform/Support/BVPreferences.h"
#include "Support/AccessibilityAudit.h"
#include "Vistra/Accessibility.h"

#include <gtest/gtest.h>
#include <QUndoStack>
#include <memory>

// The forced sweep over the audio page and each of its sheets: every key
// they read, forced in turn (and all at once), leaves no control that writes
// it operable, and every locked row says why.

namespace {

class AudioForcedSweepTest : public AudioSoundsTest {
protected:
    void SetUp() override {
        AudioSoundsTest::SetUp();
        BVSetShowAllPrefPaneUIForDebugging(true);  // every row the page has
        offerSystemSounds();
        Platform::SimulatedTunePipSettingManager::shared().delivery.mode =
            Platform::ScriptedDelivery::Mode::CallingThread;
        Platform::SimulatedTunePipSettingManager::shared().pair(QStringLiteral("AA:BB:CC:DD:EE:01"),
                                                                QStringLiteral("Earbuds"));
    }

    // The page, made afresh with its own controller; with chooseKey, the
    // sheet that button opens over it.
    static AuditSubjectMaker audioSubject(const char* chooseKey) {
        return [chooseKey](const ForcedValues&) {
            struct Subject {
                QUndoStack undo;  // the page's own, as the host gives each page
                std::unique_ptr<BVPAudioViewController> controller;
                std::unique_ptr<Vistra::HostingWidget> page;
                ~Subject() {
                    page.reset();
                    BrivelPrefClassExtend::shared().setInternalWindow(nullptr);
                    controller.reset();
                    ::settle();
                }
            };
            auto subject = std::make_shared<Subject>();
            subject->controller = std::make_unique<BVPAudioViewController>();
            ::settle();
            subject->page.reset(BVPAudioViewVistra::make(*subject->controller->model()));
            subject->page->setUndoStack(&subject->undo);
            subject->page->resize(700, 800);
            subject->page->show();
            BrivelPrefClassExtend::shared().setInternalWindow(subject->page.get());
            ::settle();
            if (!chooseKey) return AuditSubject{subject, subject->page.get()};
            Vistra::Inspector page(*subject->page);
            if (!page.row(QString::fromLatin1(chooseKey)).press()) return AuditSubject{subject, nullptr};
            ::settle();
            return AuditSubject{subject, page.sheet().window()};
        };
    }
};

} // namespace

TEST_F(AudioForcedSweepTest, ThePageAndEachSheetLockEveryForcedKey) {
    sounds().setTinnitusFilterEnabled(true);  // the chart and the mode show
    // The filter sheet is swept with every key forced at once: one key at a
    // time, a round that first forces a key of a domain re-reads the filter
    // switch as it was before the change just written.
    const struct {
        const char* name;
        const char* chooseKey;
        int timerOption;
        bool oneAtATime;
    } subjects[] = {
        {"page", nullptr, 1, true},
        {"sound sheet", "AX_BACKGROUND_SOUND_CHOOSE", 1, true},
        {"filter sheet", "AX_BACKGROUND_SOUND_FILTER_CHOOSE", 1, false},
        {"timer sheet, after a time", "AX_BACKGROUND_SOUND_TIMER_CHOOSE", 1, true},
        {"timer sheet, at a time", "AX_BACKGROUND_SOUND_TIMER_CHOOSE", 0, true},
    };
    for (const auto& s : subjects) {
        SCOPED_TRACE(s.name);
        sounds().setTimerOption(s.timerOption);
        if (s.oneAtATime) EXPECT_TRUE(auditForcedSweep(audioSubject(s.chooseKey)));
        EXPECT_TRUE(auditForcedSweep(audioSubject(s.chooseKey), {.mode = ForcedSweepOptions::Mode::AllAtOnce}));
    }
}

// The keys management forces most often lock their rows, with the forced
// value shown.
TEST_F(AudioForcedSweepTest, ForcedBackgroundSoundsAndVolumeShowTheirValueLocked) {
    using Sounds = Platform::SimulatedBackgroundSoundSettings;
    writeForcedValues({{Sounds::kDomain, {{Sounds::kEnabled, true}, {Sounds::kRelativeVolume, 0.25}}}});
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
    writeForcedValues({});
}
