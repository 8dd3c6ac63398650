// Vocal-shortcuts page figure: the first build of the page, its model made
// (reading 500 taught shortcuts from the store) and the page view built and
// rendered on screen. The target is under one frame (16 ms).

#include "BenchSupport.h"
#include "Framework/PageGates.h"
#include "Pages/General/BVPAdaptiveVoiceShortcutsVistra.h"
#include "Platform/FeatureFlagService.h"
#include "Platform/Services.h"
#include "Platform/VocalShortcuts.h"
#include "Vistra/HostingWidget.h"

#include <benchmark/benchmark.h>
#include <memory>

namespace {

void BM_VocalShortcutsPageFirstBuild(benchmark::State& state) {
    if (!haveWidgets(state)) return;
    BenchServices environment(kOwnWarningsOnly);
    Platform::Services::current().featureFlags().setCapability(DeviceCapability::VocalShortcuts, true);
    for (int i = 0; i < 500; ++i)
        Platform::VocalShortcutStore().addShortcut(
            {std::nullopt, QStringLiteral("Phrase %1").arg(i), QStringLiteral("Zoom")});
    timePageFirstBuilds(
        state, environment, [] { return std::make_unique<BVPAdaptiveVoiceShortcutsViewModel>(); },
        [](auto& owner) { return BVPAdaptiveVoiceShortcutsVistra::make(owner); });
}
BENCHMARK(BM_VocalShortcutsPageFirstBuild)->Unit(benchmark::kMillisecond);

} // namespace
