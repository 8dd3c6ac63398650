// Headphone-accommodation figures, on test services with the debug switch on
// (every control shows) and the media tuning on an audiogram that is not
// valid for transparency (the transparency form of the tuning options):
//  - section first build: the section with all six transparency controls
//    built in a form and shown;
//  - reveal: from revealElementForKey("AX_QTA_NOISE_SUPPRESSOR") to the
//    audio page on screen with the noise-suppressor row in view;
//  - Continue: from the Continue button's action on one enrolment node to the
//    next node's page pushed, its audio set up and its stimuli started;
//  - level report: one report of 30 levels posted to the main queue, the
//    model changed and the level meter redrawn.
// The targets: one frame (16 ms) for the first three, 2 ms for a report.

#include "BenchSupport.h"
#include "PaneWindowSupport.h"
#include "Extension/BrivelPrefSettings.h"
#include "Framework/NavigationModel.h"
#include "Pages/Audio/BVPAudioViewController.h"
#include "Pages/Audio/BVPAudioViewVistra.h"
#include "Pages/Audio/BVPHeadphoneAccomodationsViewVistra.h"
#include "Pages/Audio/QTAEnrollmentSheet.h"
#include "Platform/Simulated/SimulatedAccessoryManager.h"
#include "Platform/Simulated/SimulatedPersonalAudio.h"
#include "Platform/Support/BVPreferences.h"
#include "Vistra/Vistra.h"

#include <QApplication>
#include <benchmark/benchmark.h>
#include <memory>
#include <thread>

namespace {

using namespace Vistra;

class AccommodationsEnvironment : public BenchServices {
public:
    AccommodationsEnvironment() : BenchServices(kOwnWarningsOnly) {
        BVSetShowAllPrefPaneUIForDebugging(true);
        auto& settings = Platform::SimulatedPersonalAudioSettings::shared();
        settings.updateDelivery.mode = Platform::ScriptedDelivery::Mode::CallingThread;
        settings.setAudiogramConfiguration(Platform::PersonalAudioConfiguration{12, 12, false});
        settings.setPersonalMediaConfiguration(Platform::PersonalAudioConfiguration{12, 12, false});
        Platform::SimulatedAccessoryManager::shared().delivery.mode = Platform::ScriptedDelivery::Mode::CallingThread;
        Platform::AccessoryRoute route;
        route.address = QStringLiteral("AA:BB");
        route.route = {{"name", "Headphones"}};
        Platform::SimulatedAccessoryManager::shared().setCurrentRoute(route);
        settle();
    }
    ~AccommodationsEnvironment() {
        BVSetShowAllPrefPaneUIForDebugging(false);
        NavigationModel::shared().setPanelNavigationPath({});
    }
    void prepare(BVPAudioViewModel& model) {
        model.regionSupportedForHearingAssist = true;
        model.currentDeviceSupportsHeadphoneAccommodations = true;
        model.supportsQTAonBuds = true;
        settle();
    }
};

void BM_AccommodationsSectionFirstBuild(benchmark::State& state) {
    if (!haveWidgets(state)) return;
    AccommodationsEnvironment environment;
    BVPAudioViewController controller;
    BVPAudioViewModel& model = *controller.model();
    environment.prepare(model);
    BVPHeadphoneAccommodationsViewModel& qta = *model.headphoneAccomodationsViewModel;
    for (auto _ : state) {
        auto page = std::make_unique<HostingWidget>(
            [&model, &qta] { return View(Form{BVPHeadphoneAccomodationsViewVistra{model, qta}}); },
            std::vector<Platform::ObservableObject*>{&model, &qta});
        page->resize(640, 720);
        page->show();
        environment.settle();
        if (!page->findChild<QWidget*>(QStringLiteral("AX_QTA_BEAM_FORMING"))) state.SkipWithError("not all six shown");
        state.PauseTiming();
        page.reset();
        environment.settle();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_AccommodationsSectionFirstBuild)->Unit(benchmark::kMillisecond);

void BM_RevealAccommodationsNoiseSuppressor(benchmark::State& state) {
    if (!haveWidgets(state)) return;
    AccommodationsEnvironment environment;
    BVPAudioViewController controller;
    environment.prepare(*controller.model());
    const QString key = QStringLiteral("AX_QTA_NOISE_SUPPRESSOR");
    PaneWindowWithPage shown(BVPPanel::audio, BVPAudioViewVistra::make(*controller.model()));
    timeRevealsInPaneWindow(state, environment, *shown.window, key);
}
BENCHMARK(BM_RevealAccommodationsNoiseSuppressor)->Unit(benchmark::kMillisecond);

// The sheet open on the audio page at the node of section 3.
struct EnrollmentBenchSheet {
    explicit EnrollmentBenchSheet(AccommodationsEnvironment& environment) : env(environment) {
        env.prepare(*controller.model());
        page.reset(BVPAudioViewVistra::make(*controller.model()));
        page->resize(640, 720);
        page->show();
        qta().qtaEnrollmentSheetVisible = true;
        env.settle();
    }
    BVPHeadphoneAccommodationsViewModel& qta() { return *controller.model()->headphoneAccomodationsViewModel; }
    BVPEnrollmentRootView flow() { return {*controller.model(), qta(), Binding<bool>::constant(false)}; }
    void toSectionThree() {
        flow().resetEnrollmentPage();
        flow().nextTapped();
        for (int i = 0; i < 4; ++i) flow().nextTapped();
        env.settle();
    }
    AccommodationsEnvironment& env;
    BVPAudioViewController controller;
    std::unique_ptr<HostingWidget> page;
};

void BM_EnrollmentContinueToNextNode(benchmark::State& state) {
    if (!haveWidgets(state)) return;
    AccommodationsEnvironment environment;
    EnrollmentBenchSheet sheet(environment);
    for (auto _ : state) {
        state.PauseTiming();
        sheet.toSectionThree();
        state.ResumeTiming();
        sheet.flow().nextTapped();
        environment.settle();
    }
    const auto node = BVPEnrollmentCurrentNode(sheet.qta());
    if (!node || node->section != 4 || !node->stimuli.front()->isPlaying()) state.SkipWithError("not at node 4");
}
BENCHMARK(BM_EnrollmentContinueToNextNode)->Unit(benchmark::kMillisecond);

void BM_EnrollmentLevelReport(benchmark::State& state) {
    if (!haveWidgets(state)) return;
    AccommodationsEnvironment environment;
    EnrollmentBenchSheet sheet(environment);
    sheet.toSectionThree();
    BVPHeadphoneAccommodationsViewModel* qta = &sheet.qta();
    std::vector<float> levels(30);
    int round = 0;
    for (auto _ : state) {
        for (std::size_t i = 0; i < levels.size(); ++i) levels[i] = float((i + round) % 10) / 10.0f;
        ++round;
        // As a stimulus reports: from its own thread, one hop per report.
        std::thread([qta, levels] {
            Platform::Scheduler::main().post([qta, levels] { qta->audioMagnitude = levels; });
        }).join();
        environment.settle();
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible()) w->repaint();
    }
}
BENCHMARK(BM_EnrollmentLevelReport)->Unit(benchmark::kMicrosecond);

} // namespace
