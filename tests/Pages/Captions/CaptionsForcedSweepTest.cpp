#include "Framework/BrivelPrefClassExtend.h"
#include "Pages/Captions/BVPCaptioningViewController.h"
#include "Pages/Captions/BVPCaptioningViewVistra.h"
#include "Pages/Captions/BVPNameRecognitionVistra.h"
#include "Pages/Captions/BVPRTTViewController.h"
#include "Pages/Captions/BVPRTTViewVistra.h"
#include "Pages/Captions/BVPSystemTranscriptionViewController.h"
#include "Pages/Captions/BVPSystemTranscriptionViewVistra.h"
#include "Framework/PageGates.h"
#include "Platform/FeatureFlagService.h"
#include "Platform/FontFaces.h"
#include "Platform/NameRecognition.h"
#include "Platform/Support/BVCaptionAppearance.h"
#include "Support/AccessibilityAudit.h"
#include "Support/ForcedSweep.h"
#include "Support/PageTestSupport.h"
#include "Support/TestServices.h"
#include "Vistra/HostingWidget.h"
#include "Vistra/Inspector.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

// Every page and sheet of the captions family under the forced sweep: each
// key the page reads is forced in turn, and no row bound to it may stay
// operable; the controls audit runs on the page as first built. Each subject
// is made under services of its own, so what an earlier round operated (a
// style added or removed) is gone.

namespace {

// A page made afresh with its controller (or model), shown as the registry
// shows it; with a sheet opener, the sheet's window is the subject.
struct CaptionsSweptPage {
    std::unique_ptr<ScopedTestServices> services;
    std::shared_ptr<void> controller;
    std::unique_ptr<Vistra::HostingWidget> widget;
    ~CaptionsSweptPage() {
        widget.reset();
        BrivelPrefClassExtend::shared().setInternalWindow(nullptr);
        resetNavigation();
        settle();
        controller.reset();
    }
};

// A fixed font set, a style of the user's own (the active one), and every
// capability the family's pages ask for.
void captionsSweepServices(Platform::Services& services) {
    Platform::fontFaces().script(QList<Platform::FontFaces::Face>{
        {QStringLiteral("Helvetica"), {QStringLiteral("Regular"), QStringLiteral("Bold")}}});
    BVCaptionAppearance::resetToDefaults();
    const QString mine =
        BVCaptionAppearance::createProfile(QString::fromLatin1(BVCaptionAppearance::defaultProfileID)).value_or(QString());
    BVCaptionAppearance::setProfileName(mine, QStringLiteral("Mine"));
    BVCaptionAppearance::setActiveProfileID(mine);
    services.featureFlags().setCapability(QStringLiteral("SoftwareRTT"), true);
    services.featureFlags().setCapability(DeviceCapability::NameRecognition, true);
    services.featureFlags().setCapability(QStringLiteral("LiveCaptionsLanguageExpansion"), true);
}

using CaptionsPageBuilder = std::function<Vistra::HostingWidget*(std::shared_ptr<void>&)>;

// With freshServices the subject is made under services of its own;
// without, under the installed ones (a style keeps its identifier).
AuditSubjectMaker captionsSubject(CaptionsPageBuilder build,
                                  std::function<void(const Vistra::Inspector&)> openSheet = {},
                                  bool freshServices = true) {
    return [build, openSheet, freshServices](const ForcedValues& forced) {
        auto page = std::make_shared<CaptionsSweptPage>();
        if (freshServices) {
            page->services = std::make_unique<ScopedTestServices>();
            captionsSweepServices(page->services->services());
            forceValues(page->services->services(), forced);
        }
        page->widget.reset(build(page->controller));
        page->widget->resize(640, 800);
        page->widget->show();
        BrivelPrefClassExtend::shared().setInternalWindow(page->widget.get());
        settle();
        if (!openSheet) return AuditSubject{page, page->widget.get()};
        const Vistra::Inspector inspector(*page->widget);
        openSheet(inspector);
        settle();
        return AuditSubject{page, inspector.sheet().window()};
    };
}

template <class Controller, class PageView>
Vistra::HostingWidget* captionsControllerPage(std::shared_ptr<void>& owner) {
    auto controller = std::make_shared<Controller>();
    owner = controller;
    return PageView::make(*controller->model());
}

using CaptionsForcedSweepTest = ServicesTest;

} // namespace

TEST_F(CaptionsForcedSweepTest, EveryPageAndSheetLocksEachForcedRow) {
    captionsSweepServices(services());
    const auto captions = &captionsControllerPage<BVPCaptioningViewController, BVPCaptioningViewVistra>;
    const struct {
        const char* name;
        AuditSubjectMaker make;
        ForcedSweepOptions options{};
    } subjects[] = {
        {"captions", captionsSubject(captions)},
        // The style editor, over the user's own style, whose identifier
        // stays from one set of forced values to the next; it opens also
        // while the active style is forced.
        {"caption style editor",
         captionsSubject(
             captions, [](const Vistra::Inspector& page) { ASSERT_TRUE(page.row("AX_EDIT").press()); }, false)},
        {"live captions",
         captionsSubject(&captionsControllerPage<BVPSystemTranscriptionViewController, BVPSystemTranscriptionViewVistra>)},
        {"real-time text", captionsSubject(&captionsControllerPage<BVPRTTViewController, BVPRTTViewVistra>)},
        {"name recognition", captionsSubject([](std::shared_ptr<void>& owner) {
             auto model = std::make_shared<Platform::NameRecognitionSettingsModel>();
             owner = model;
             return BVPNameRecognitionVistra::make(model);
         })},
    };
    for (const auto& subject : subjects) {
        SCOPED_TRACE(subject.name);
        EXPECT_TRUE(auditForcedSweep(subject.make, subject.options)) << subject.name;
    }
}
