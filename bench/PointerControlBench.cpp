// Pointer-control figures, on test services with a built-in trackpad:
//  - first build: the page controller made (it reads once) and the page built
//    and rendered on screen;
//  - reveal of an inactive-region key: from revealElementForKey to the page on
//    screen with the trackpad options sheet open at the row;
//  - one full read cycle of the page controller, as each change notification
//    runs it (target under 2 ms).
// The target for the first two is under one frame (16 ms); figures are read
// from a Release build.

#include "PaneWindowSupport.h"
#include "BenchSupport.h"
#include "Framework/BrivelPrefClassExtend.h"
#include "Framework/NavigationModel.h"
#include "Pages/PointerControl/BVPPointerControlViewController.h"
#include "Pages/PointerControl/BVPPointerControlViewVistra.h"
#include "Platform/FeatureFlagService.h"
#include "Platform/PointerDevices.h"
#include "Vistra/Vistra.h"

#include <benchmark/benchmark.h>
#include <memory>

namespace {

using namespace Vistra;

class PointerBenchEnvironment : public BenchServices {
public:
    PointerBenchEnvironment() : BenchServices(kOwnWarningsOnly) {
        Platform::PointerDevices::current().setProfile(*Platform::PointerDeviceProfile::named("builtIn"));
        Platform::Services::current().featureFlags().simulateEnabled(
            QStringLiteral("Accessibility"), QStringLiteral("TrackpadInactiveRegionCustomization"), true);
    }
    ~PointerBenchEnvironment() {
        NavigationModel::shared().setPanelNavigationPath({});
        BrivelPrefClassExtend::shared().setInternalWindow(nullptr);
    }
};

void BM_PointerControlPageFirstBuild(benchmark::State& state) {
    if (!haveWidgets(state)) return;
    PointerBenchEnvironment environment;
    timePageFirstBuilds(
        state, environment, [] { return std::make_unique<BVPPointerControlViewController>(); },
        [](BVPPointerControlViewController& controller) { return BVPPointerControlViewVistra::make(controller.model()); });
}
BENCHMARK(BM_PointerControlPageFirstBuild)->Unit(benchmark::kMillisecond);

void BM_RevealPointerKey_TrackpadDeadRegionLeft(benchmark::State& state) {
    if (!haveWidgets(state)) return;
    PointerBenchEnvironment environment;
    BVPPointerControlViewController controller;
    PaneWindowWithPage shown(BVPPanel::pointerControl, BVPPointerControlViewVistra::make(controller.model()));
    BrivelPrefClassExtend::shared().setInternalWindow(shown.window.get());
    timeRevealsInPaneWindow(state, environment, *shown.window, QStringLiteral("AX_TRACKPAD_DEAD_REGION_LEFT"));
}
BENCHMARK(BM_RevealPointerKey_TrackpadDeadRegionLeft)->Unit(benchmark::kMillisecond);

void BM_PointerControlReadCycle(benchmark::State& state) {
    PointerBenchEnvironment environment;
    BVPPointerControlViewController controller;
    for (auto _ : state) controller.readPreferences(nullptr);
}
BENCHMARK(BM_PointerControlReadCycle)->Unit(benchmark::kMicrosecond);

} // namespace
