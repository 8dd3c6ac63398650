// Zoom page figures, on two scripted screens and test services:
//  - first build: the page controller made (its display list, shortcut texts
//    and the classic views) and the page view built and rendered on screen;
//  - reveal: from revealElementForKey to the zoom page on screen with the
//    revealed row scrolled into view, for the page already built and for a
//    page (and its controller) built by the reveal.
// The target for each is under one frame (16 ms).

#include "BenchSupport.h"
#include "PaneWindowSupport.h"
#include "Controls/BVPPanelView.h"
#include "Extension/BrivelPrefSettings.h"
#include "Framework/NavigationModel.h"
#include "Pages/Zoom/BVPZoomViewController.h"
#include "Pages/Zoom/BVPZoomViewVistra.h"
#include "Platform/Scheduler.h"
#include "Platform/Services.h"
#include "Platform/Simulated/ScriptedDisplayService.h"
#include "Vistra/Vistra.h"

#include <QApplication>
#include <benchmark/benchmark.h>

namespace {

using namespace Vistra;
using Platform::ScriptedDisplayService;

const QString kRevealedKey = QStringLiteral("AX_ZOOM_STYLE_POPUP");

// Two scripted screens.
class ZoomPageEnvironment : public BenchServices {
public:
    ZoomPageEnvironment() : BenchServices(kOwnWarningsOnly) {
        auto& displays = static_cast<ScriptedDisplayService&>(Platform::Services::current().displays());
        displays.setDisplays({ScriptedDisplayService::external(1, {0, 0, 1920, 1080}, QStringLiteral("Vanta 24")),
                              ScriptedDisplayService::external(2, {1920, 0, 2560, 1440}, QStringLiteral("Orrin 27"))});
    }
    ~ZoomPageEnvironment() { NavigationModel::shared().setPanelNavigationPath({}); }
};

// The zoom page as the registry makes it, around a controller's model.
HostingWidget* makeZoomPage(BVPZoomViewController& controller) {
    controller.readPreferences(nullptr);
    return BVPZoomViewVistra::make(*controller.model());
}

void BM_ZoomPageFirstBuild(benchmark::State& state) {
    if (!haveWidgets(state)) return;
    ZoomPageEnvironment environment;
    timePageFirstBuilds(
        state, environment, [] { return std::make_unique<BVPZoomViewController>(); },
        [](auto& owner) { return makeZoomPage(owner); });
}
BENCHMARK(BM_ZoomPageFirstBuild)->Unit(benchmark::kMillisecond);

// A window with the pane's navigation stack over the shared path; the zoom
// page comes from zoomPage.
std::unique_ptr<HostingWidget> paneWindow(std::function<View()> zoomPage) {
    return paneWindowShowing(BVPPanel::zoom, std::move(zoomPage));
}

// The revealed row is on screen, inside the window's visible part.
void checkRevealed(benchmark::State& state, HostingWidget& window) {
    auto* row = window.findChild<QWidget*>(kRevealedKey);
    const bool shown = row && row->isVisible() && !row->visibleRegion().isEmpty();
    if (!shown || NavigationModel::shared().elementKeyToReveal.get() != kRevealedKey.toLower())
        state.SkipWithError("the row was not revealed");
}

// Each round goes back to the pane's root and runs atRoot (not timed), then
// times one reveal until the main queue is idle.
void timeReveals(benchmark::State& state, ZoomPageEnvironment& environment, const std::function<void()>& atRoot = {}) {
    BrivelPrefSettings settings(NavigationModel::shared());
    for (auto _ : state) {
        state.PauseTiming();
        NavigationModel::shared().setPanelNavigationPath({});
        environment.settle();
        if (atRoot) atRoot();
        state.ResumeTiming();
        settings.revealElementForKey(kRevealedKey);
        environment.settle();
    }
}

void BM_RevealZoomRow_PageAlreadyBuilt(benchmark::State& state) {
    if (!haveWidgets(state)) return;
    ZoomPageEnvironment environment;
    BVPZoomViewController controller;
    std::unique_ptr<HostingWidget> page(makeZoomPage(controller));
    HostingWidget* pageWidget = page.get();
    auto window = paneWindow([pageWidget] { return View(Hosted(pageWidget)); });
    timeReveals(state, environment);
    checkRevealed(state, *window);
    if (!pageWidget->isVisible()) state.SkipWithError("the page is not on screen");
    window.reset();
}
BENCHMARK(BM_RevealZoomRow_PageAlreadyBuilt)->Unit(benchmark::kMillisecond);

void BM_RevealZoomRow_PageBuiltByReveal(benchmark::State& state) {
    if (!haveWidgets(state)) return;
    ZoomPageEnvironment environment;
    std::unique_ptr<BVPZoomViewController> controller;
    auto window = paneWindow([&controller] {
        return View(Hosted([&controller]() -> QWidget* {
            controller = std::make_unique<BVPZoomViewController>();
            return makeZoomPage(*controller);
        }));
    });
    timeReveals(state, environment, [&controller] { controller.reset(); });
    checkRevealed(state, *window);
    window.reset();
}
BENCHMARK(BM_RevealZoomRow_PageBuiltByReveal)->Unit(benchmark::kMillisecond);

} // namespace
