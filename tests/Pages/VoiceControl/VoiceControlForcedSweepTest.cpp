#include "Framework/BrivelPrefClassExtend.h"
#include "Pages/VoiceControl/BVPVoiceControlCommandPreferencesViewController.h"
#include "Pages/VoiceControl/BVPVoiceControlViewVistra.h"
#include "Platform/Dictation/AudioInputDevices.h"
#include "Platform/Dictation/DictationServices.h"
#include "Support/AccessibilityAudit.h"
#include "Support/PageTestSupport.h"
#include "Support/ScopedLocale.h"
#include "Support/TestServices.h"
#include "Vistra/HostingWidget.h"
#include "Vistra/Inspector.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

// The voice-control page and its sheets under the forced sweep. Each subject
// is made under services of its own, so the page's controller (one per
// services) reads the forced values afresh.

namespace {

struct VoiceControlSweptPage {
    std::unique_ptr<ScopedTestServices> services;
    std::unique_ptr<Vistra::HostingWidget> widget;
    ~VoiceControlSweptPage() {
        widget.reset();
        BrivelPrefClassExtend::shared().setInternalWindow(nullptr);
        resetNavigation();
        settle();
    }
};

// The page over two scripted microphones, with fading on (its rows show) and
// English as the recognition language; openSheet, if any, opens a sheet and
// the sheet's window is the subject.
AuditSubjectMaker voiceControlSubject(std::function<void(BVPVoiceControlViewModel&)> openSheet = {}) {
    return [openSheet](const ForcedValues& forced) {
        auto page = std::make_shared<VoiceControlSweptPage>();
        page->services = std::make_unique<ScopedTestServices>();
        Platform::Dictation::DictationServices& dictation = page->services->services().dictation();
        dynamic_cast<Platform::Dictation::ScriptedAudioInputDevices&>(dictation.audioInputDevices())
            .setSources({{{}, {QStringLiteral("usb"), QStringLiteral("USB Microphone")}},
                         {{}, {QStringLiteral("desk"), QStringLiteral("Desk Microphone")}}});
        dictation.preferences().setLocaleIdentifier(QStringLiteral("en_US"));
        dictation.preferences().setOverlayFadingEnabled(true);
        writeForcedValues(forced);
        auto& controller = BVPVoiceControlCommandPreferencesViewController::defaultViewController();
        settle();
        BVPVoiceControlViewModel& model = *controller.model();
        page->widget.reset(BVPVoiceControlViewVistra::make(model));
        page->widget->resize(640, 900);
        page->widget->show();
        BrivelPrefClassExtend::shared().setInternalWindow(page->widget.get());
        settle();
        if (!openSheet) return AuditSubject{page, page->widget.get()};
        openSheet(model);
        settle();
        return AuditSubject{page, Vistra::Inspector(*page->widget).sheet().window()};
    };
}

using VoiceControlForcedSweepTest = ServicesTest;

} // namespace

TEST_F(VoiceControlForcedSweepTest, ThePageAndItsSheetsLockEachForcedRow) {
    const ScopedDefaultLocale english(QLocale(QStringLiteral("en_US")));
    const struct {
        const char* name;
        AuditSubjectMaker make;
    } subjects[] = {
        {"voice control", voiceControlSubject()},
        {"commands sheet", voiceControlSubject([](BVPVoiceControlViewModel& m) { m.showingCommandsSheet = true; })},
        {"vocabulary sheet", voiceControlSubject([](BVPVoiceControlViewModel& m) { m.showingVocabSheet = true; })},
    };
    for (const auto& subject : subjects) {
        SCOPED_TRACE(subject.name);
        EXPECT_TRUE(auditForcedSweep(subject.make)) << subject.name;
    }
}
