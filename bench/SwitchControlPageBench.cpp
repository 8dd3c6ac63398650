// Switch-control page figures, on test services:
//  - first build: the page's controller made (reading every setting and the
//    switch table) and the page built and rendered on screen;
//  - a reveal of "AX_SWITCH_FIRST_ITEM_DELAY": from revealElementForKey to
//    the page on screen with the navigation-timing sheet open.
// The target for each is under one frame (16 ms); figures are read from a
// Release build.

#include "PaneWindowSupport.h"
#include "BenchSupport.h"
#include "Extension/BrivelPrefSettings.h"
#include "Framework/BrivelPrefClassExtend.h"
#include "Framework/NavigationModel.h"
#include "Pages/SwitchControl/BVPSwitchControlViewController.h"
#include "Pages/SwitchControl/BVPSwitchControlViewVistra.h"
#include "Vistra/Vistra.h"

#include <QDialog>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

using namespace Vistra;

class SwitchControlPageEnvironment : public BenchServices {
public:
    SwitchControlPageEnvironment() : BenchServices(kOwnWarningsOnly) {}
    ~SwitchControlPageEnvironment() {
        NavigationModel::shared().setPanelNavigationPath({});
        BrivelPrefClassExtend::shared().setInternalWindow(nullptr);
    }
};

void closeSwitchControlSheets(QWidget& window) {
    for (QDialog* dialog : window.findChildren<QDialog*>())
        if (dialog->isVisible()) dialog->reject();
}

void BM_SwitchControlPageFirstBuild(benchmark::State& state) {
    if (!haveWidgets(state)) return;
    SwitchControlPageEnvironment environment;
    timePageFirstBuilds(
        state, environment, [] { return std::make_unique<BVPSwitchControlViewController>(); },
        [](auto& controller) { return BVPSwitchControlViewVistra::make(*controller.model()); });
}
BENCHMARK(BM_SwitchControlPageFirstBuild)->Unit(benchmark::kMillisecond);

void BM_RevealSwitchControlKey_FirstItemDelay(benchmark::State& state) {
    if (!haveWidgets(state)) return;
    SwitchControlPageEnvironment environment;
    BVPSwitchControlViewController controller;
    PaneWindowWithPage shown(BVPPanel::switchControl, BVPSwitchControlViewVistra::make(*controller.model()));
    HostingWidget& window = *shown.window;
    BrivelPrefClassExtend::shared().setInternalWindow(&window);
    BrivelPrefSettings settings(NavigationModel::shared());
    bool opened = true;
    for (auto _ : state) {
        state.PauseTiming();
        closeSwitchControlSheets(window);
        NavigationModel::shared().setPanelNavigationPath({});
        environment.settle();
        state.ResumeTiming();
        settings.revealElementForKey(QStringLiteral("AX_SWITCH_FIRST_ITEM_DELAY"));
        environment.settle();
        state.PauseTiming();
        opened &= controller.model()->navigationTimingSheetVisible.get() && shown.page->isVisible();
        state.ResumeTiming();
    }
    if (!opened) state.SkipWithError("the navigation-timing sheet did not open");
    closeSwitchControlSheets(window);
    environment.settle();
}
BENCHMARK(BM_RevealSwitchControlKey_FirstItemDelay)->Unit(benchmark::kMillisecond);

} // namespace
