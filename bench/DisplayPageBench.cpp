// Display page figures, on test services with an empty application list:
//  - first build: the page controller made (it reads every setting) and the
//    page view built and rendered on screen;
//  - reveal of the tint row (colour filter type 16 stored): from
//    revealElementForKey to the row scrolled into view on the built page;
//  - one step of the hue slider and of the pointer-size slider: from the
//    binding's write (model, controller, store, notification, re-read) to
//    the page rebuilt.
// The target for each is under one frame (16 ms).

#include "BenchSupport.h"
#include "Extension/BrivelPrefSettings.h"
#include "Framework/NavigationModel.h"
#include "Pages/Display/BVPDisplayViewController.h"
#include "Pages/Display/BVPDisplayViewModel.h"
#include "Pages/Display/BVPDisplayViewVistra.h"
#include "Pages/Display/BVPHueSlider.h"
#include "Platform/Support/BVColorFilters.h"
#include "Vistra/HostingWidget.h"
#include "Vistra/Inspector.h"

#include <QScrollArea>
#include <QScrollBar>
#include <benchmark/benchmark.h>
#include <functional>
#include <memory>

namespace {

const QString kDisplayBenchTintKey = QStringLiteral("AX_DISPLAY_FILTER_TINT_COLOR");

class DisplayPageEnvironment : public BenchServices {
public:
    DisplayPageEnvironment() : BenchServices(kOwnWarningsOnly) {}
    ~DisplayPageEnvironment() {
        NavigationModel::shared().setPanelNavigationPath({});
        NavigationModel::shared().elementKeyToReveal = QString();
        NavigationModel::shared().elementKeyToRevealMain = QString();
    }
};

std::unique_ptr<Vistra::HostingWidget> showDisplayPage(BVPDisplayViewController& controller,
                                                        DisplayPageEnvironment& environment) {
    std::unique_ptr<Vistra::HostingWidget> page(BVPDisplayViewVistra::make(controller.model()));
    page->resize(640, 720);
    page->show();
    environment.settle();
    return page;
}

void BM_DisplayPageFirstBuild(benchmark::State& state) {
    if (!haveWidgets(state)) return;
    DisplayPageEnvironment environment;
    for (auto _ : state) {
        auto controller = std::make_unique<BVPDisplayViewController>();
        auto page = showDisplayPage(*controller, environment);
        benchmark::DoNotOptimize(page.get());
        state.PauseTiming();
        page.reset();
        controller.reset();
        environment.settle();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_DisplayPageFirstBuild)->Unit(benchmark::kMillisecond);

void BM_RevealDisplayTintRow(benchmark::State& state) {
    if (!haveWidgets(state)) return;
    DisplayPageEnvironment environment;
    BVColorFilterSetType(1, kBVColorFilterSingleColor);
    BVPDisplayViewController controller;
    auto page = showDisplayPage(controller, environment);
    BrivelPrefSettings settings(NavigationModel::shared());
    for (auto _ : state) {
        state.PauseTiming();
        NavigationModel::shared().elementKeyToReveal = QString();
        NavigationModel::shared().elementKeyToRevealMain = QString();
        for (auto* area : page->findChildren<QScrollArea*>()) area->verticalScrollBar()->setValue(0);
        environment.settle();
        state.ResumeTiming();
        settings.revealElementForKey(kDisplayBenchTintKey);
        environment.settle();
    }
    auto* row = page->findChild<QWidget*>(kDisplayBenchTintKey);
    if (!row || !row->isVisible() || row->visibleRegion().isEmpty()) state.SkipWithError("the row was not revealed");
}
BENCHMARK(BM_RevealDisplayTintRow)->Unit(benchmark::kMillisecond);

// Times one step per round: step(k) writes the k-th value, then the main
// queue runs until idle (the page rebuilt).
void timeDisplaySteps(benchmark::State& state, DisplayPageEnvironment& environment,
                      const std::function<void(int)>& step) {
    int k = 0;
    for (auto _ : state) {
        step(++k % 2);
        environment.settle();
    }
}

void BM_DisplayHueSliderStep(benchmark::State& state) {
    if (!haveWidgets(state)) return;
    DisplayPageEnvironment environment;
    BVColorFilterSetType(1, kBVColorFilterSingleColor);
    BVPDisplayViewController controller;
    auto page = showDisplayPage(controller, environment);
    auto* slider = page->findChild<BVPHueSlider*>();
    if (!slider) {
        state.SkipWithError("no hue slider");
        return;
    }
    timeDisplaySteps(state, environment, [slider](int k) { slider->setValue(100 + k); });
}
BENCHMARK(BM_DisplayHueSliderStep)->Unit(benchmark::kMillisecond);

void BM_DisplayPointerSizeSliderStep(benchmark::State& state) {
    if (!haveWidgets(state)) return;
    DisplayPageEnvironment environment;
    BVPDisplayViewController controller;
    auto page = showDisplayPage(controller, environment);
    Vistra::Row row = Vistra::Inspector(*page).row(QStringLiteral("AX_CURSOR_SIZE"));
    timeDisplaySteps(state, environment, [&row](int k) { row.set(1.5 + 0.5 * k); });
}
BENCHMARK(BM_DisplayPointerSizeSliderStep)->Unit(benchmark::kMillisecond);

} // namespace
