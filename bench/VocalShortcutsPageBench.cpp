// Vocal-shortcuts page figure: the first build of the page, its model made
// (reading 500 taught shortcuts from the store) and the page view built and
// rendered on screen; the same for the accessibility-shortcut page with every
// allowed feature, and a reveal of its feature list. The target for each is
// under one frame (16 ms).

#include "BenchSupport.h"
#include "Framework/PageGates.h"
#include "Framework/NavigationModel.h"
#include "Pages/General/BVPAdaptiveVoiceShortcutsVistra.h"
#include "Pages/General/BVPShortcutViewController.h"
#include "Pages/General/BVPShortcutViewVistra.h"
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

// The accessibility-shortcut page with every allowed feature: its controller
// made (store read, migration, rows) and the page built and shown.
void BM_AccessibilityShortcutPageFirstBuild(benchmark::State& state) {
    if (!haveWidgets(state)) return;
    BenchServices environment(kOwnWarningsOnly);
    timePageFirstBuilds(
        state, environment, [] { return std::make_unique<BVPShortcutViewController>(); },
        [](auto& owner) { return BVPShortcutViewVistra::make(*owner.model()); });
}
BENCHMARK(BM_AccessibilityShortcutPageFirstBuild)->Unit(benchmark::kMillisecond);

// A reveal of the feature list on the built, shown page.
void BM_RevealAccessibilityShortcutFeatures(benchmark::State& state) {
    if (!haveWidgets(state)) return;
    BenchServices environment(kOwnWarningsOnly);
    BVPShortcutViewController controller;
    std::unique_ptr<Vistra::HostingWidget> page(BVPShortcutViewVistra::make(*controller.model()));
    page->resize(640, 720);
    page->show();
    environment.settle();
    NavigationModel& nav = NavigationModel::shared();
    const QString key = QStringLiteral("ax_shortcut_features");
    for (auto _ : state) {
        nav.elementKeyToRevealMain = key;
        nav.elementKeyToReveal = key;
        environment.settle();
        state.PauseTiming();
        nav.elementKeyToReveal = QString();
        nav.elementKeyToRevealMain = QString();
        environment.settle();
        state.ResumeTiming();
    }
    if (!page->findChild<QWidget*>(QStringLiteral("AX_SHORTCUT_FEATURES"))) state.SkipWithError("no feature list");
}
BENCHMARK(BM_RevealAccessibilityShortcutFeatures)->Unit(benchmark::kMillisecond);

} // namespace
