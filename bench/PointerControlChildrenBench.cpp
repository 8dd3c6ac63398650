// Pointer-control read cycle with every child controller made: the
// alternate-pointer-actions controller, the head-pointer controller and both
// camera options windows, with one camera present and the head pointer's
// camera options prepared, as after the user opened every sheet once. One
// iteration is the full cycle a change notification runs (target under 2 ms).
// Figures are read from a Release build.

#include "BenchSupport.h"
#include "Pages/PointerControl/BVPPointerControlViewController.h"
#include "Platform/Simulated/ScriptedCameraList.h"
#include "Platform/PointerDevices.h"

#include <benchmark/benchmark.h>

namespace {

void BM_PointerControlReadCycleWithEveryChild(benchmark::State& state) {
    if (!haveWidgets(state)) return;
    BenchServices environment(kOwnWarningsOnly);
    Platform::PointerDevices::current().setProfile(*Platform::PointerDeviceProfile::named("builtIn"));
    Platform::ScriptedCameraList::shared()
        .add({QStringLiteral("bench-head-camera"), QStringLiteral("Bench Camera")});
    BVPPointerControlViewController controller;
    controller.setupAlternateMouseButtonsViewControllerIfNeeded();
    controller.openHeadMouseOptions(nullptr);
    controller.headMouseConfigureCamera(nullptr);
    controller._setupCameraOptionsWindowControllerIfNeededForAlternatePointerActions();
    environment.settle();
    for (auto _ : state) controller.readPreferences(nullptr);
    environment.settle();
}
BENCHMARK(BM_PointerControlReadCycleWithEveryChild)->Unit(benchmark::kMicrosecond);

} // namespace
