// The zoom advanced sheet's first build: from the page asking for the sheet
// to the sheet open with its five sections laid out and painted once, on a
// zoom page already on screen. The target is under one frame (16 ms).

#include "BenchSupport.h"
#include "ZoomBenchSupport.h"
#include "Controls/BVPPanelView.h"
#include "Controls/HotKeys/BVPZoomHotkeysModel.h"
#include "Pages/Zoom/BVPZoomViewController.h"
#include "Pages/Zoom/BVPZoomViewVistra.h"
#include "Platform/Scheduler.h"
#include "Platform/Services.h"
#include "Vistra/HostingWidget.h"

#include <QApplication>
#include <QDialog>
#include <benchmark/benchmark.h>

namespace {

// The scheduler's work, then Qt's posted events (the sheet's layout).
class SheetEnvironment : public BenchServices {
public:
    SheetEnvironment() : BenchServices(kOwnWarningsOnly) {}
    void settle() {
        BenchServices::settle();
        QCoreApplication::processEvents();
    }
};

QDialog* openSheet(QWidget* page) {
    for (QDialog* dialog : page->window()->findChildren<QDialog*>())
        if (dialog->isVisible() && dialog->findChild<QWidget*>(QStringLiteral("zoomAdvancedOptions"))) return dialog;
    return nullptr;
}

void BM_ZoomAdvancedSheetFirstBuild(benchmark::State& state) {
    if (!haveWidgets(state)) return;
    SheetEnvironment environment;
    BVPZoomHotkeysModel::shared();  // made once per process, before any sheet
    BVPZoomViewController controller;
    BVPZoomViewModel& model = *controller.model();
    std::unique_ptr<Vistra::HostingWidget> page = showZoomPage(model, environment);

    for (auto _ : state) {
        model.showAdvancedSheet = true;
        environment.settle();
        QDialog* sheet = openSheet(page.get());
        if (!sheet) {
            state.SkipWithError("the sheet did not open");
            break;
        }
        benchmark::DoNotOptimize(sheet->grab());
        state.PauseTiming();
        model.zoomSettings.get()->undoModifications();
        model.showAdvancedSheet = false;
        environment.settle();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ZoomAdvancedSheetFirstBuild)->Unit(benchmark::kMillisecond);

} // namespace
