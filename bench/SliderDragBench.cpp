// A 50-step drag of the zoom advanced sheet's focus-movement speed slider,
// the sheet open on a zoom page on screen: the time of the whole drag (press,
// 50 moves, release, and what the scheduler then runs), with the time per
// step and the number of writes of the preference file per drag as counters.
// Each step of the drag is written as it comes; the same 50 steps made one
// by one (each a change of its own, as arrow keys make them) are timed
// beside it for comparison.

#include "BenchSupport.h"
#include "ZoomBenchSupport.h"
#include "Controls/BVPPanelView.h"
#include "Controls/HotKeys/BVPZoomHotkeysModel.h"
#include "Pages/Zoom/BVPZoomViewController.h"
#include "Pages/Zoom/BVPZoomViewVistra.h"
#include "Platform/NotificationCenter.h"
#include "Platform/Services.h"
#include "Platform/Support/BVSettingsDomain.h"
#include "Vistra/HostingWidget.h"

#include <QApplication>
#include <QDialog>
#include <QSlider>
#include <benchmark/benchmark.h>

namespace {

constexpr int kDragSteps = 50;

class DragEnvironment : public BenchServices {
public:
    DragEnvironment() : BenchServices(kOwnWarningsOnly) {
        Platform::Services::current().distributedCenter().addObserver(
            &_counter, QString::fromLatin1(BVDomainNearLookSettingsDidChangeNotification),
            [this](const Platform::Notification&) { ++writes; });
    }
    ~DragEnvironment() { Platform::Services::current().distributedCenter().removeObserver(&_counter); }
    void settle() {
        BenchServices::settle();
        QCoreApplication::processEvents();
    }
    long writes = 0;

private:
    QObject _counter;
};

QSlider* speedSlider(QWidget* page) {
    for (QDialog* dialog : page->window()->findChildren<QDialog*>())
        if (dialog->isVisible())
            if (auto* slider = dialog->findChild<QSlider*>(QStringLiteral("AX_ZOOM_FOCUS_MOVEMENT_DELAY"))) return slider;
    return nullptr;
}

void runDrag(benchmark::State& state, bool asOneDrag) {
    if (!haveWidgets(state)) return;
    DragEnvironment environment;
    BVPZoomHotkeysModel::shared();
    BVPZoomViewController controller;
    BVPZoomViewModel& model = *controller.model();
    std::unique_ptr<Vistra::HostingWidget> page = showZoomPage(model, environment);
    model.showAdvancedSheet = true;
    environment.settle();
    QSlider* slider = speedSlider(page.get());
    if (!slider) {
        state.SkipWithError("the sheet's speed slider is not there");
        return;
    }
    const int span = slider->maximum() - slider->minimum();
    long drags = 0;
    const long writesBefore = environment.writes;
    for (auto _ : state) {
        const bool upward = drags % 2 == 0;
        if (asOneDrag) slider->setSliderDown(true);
        for (int step = 1; step <= kDragSteps; ++step) {
            const int offset = span * step / (kDragSteps * 2);
            slider->setValue(upward ? slider->minimum() + offset : slider->minimum() + span / 2 - offset);
        }
        if (asOneDrag) slider->setSliderDown(false);
        environment.settle();
        ++drags;
    }
    state.counters["writes_per_drag"] = double(environment.writes - writesBefore) / double(std::max(1L, drags));
    state.counters["time_per_step"] =
        benchmark::Counter(double(drags) * kDragSteps, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    model.zoomSettings.get()->undoModifications();
    model.showAdvancedSheet = false;
    environment.settle();
}

void BM_ZoomSpeedSliderDrag(benchmark::State& state) { runDrag(state, true); }
void BM_ZoomSpeedSliderStepByStep(benchmark::State& state) { runDrag(state, false); }

BENCHMARK(BM_ZoomSpeedSliderDrag)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ZoomSpeedSliderStepByStep)->Unit(benchmark::kMillisecond);

} // namespace
