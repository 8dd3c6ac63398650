// The zoom advanced sheet's first build: from the page asking for the sheet
// to the sheet open with its five sections laid out and painted once, on a
// zoom page already on screen. The target is under one frame (16 ms).

#include "Controls/BVPPanelView.h"
#include "Controls/HotKeys/BVPZoomHotkeysModel.h"
#include "Pages/Zoom/BVPZoomViewController.h"
#include "Pages/Zoom/BVPZoomViewVistra.h"
#include "Platform/Scheduler.h"
#include "Platform/Services.h"
#include "Vistra/HostingWidget.h"

#include <QApplication>
#include <QDialog>
#include <QLoggingCategory>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// Test services on a temporary folder for the benchmark's life, logging off.
class SheetEnvironment {
public:
    SheetEnvironment() : _previous(Platform::Services::install(Platform::Services::makeForTest(_dir.path()))) {
        QLoggingCategory::setFilterRules(QStringLiteral("com.orvelle.*=false\ncom.orvelle.*.warning=true"));
    }
    ~SheetEnvironment() {
        QLoggingCategory::setFilterRules(QString());
        Platform::Services::install(std::move(_previous));
    }
    void settle() {
        Platform::Services::current().virtualScheduler()->runUntilIdle();
        QCoreApplication::processEvents();
    }

private:
    QTemporaryDir _dir;
    std::shared_ptr<Platform::Services> _previous;
};

QDialog* openSheet(QWidget* page) {
    for (QDialog* dialog : page->window()->findChildren<QDialog*>())
        if (dialog->isVisible() && dialog->findChild<QWidget*>(QStringLiteral("zoomAdvancedOptions"))) return dialog;
    return nullptr;
}

void BM_ZoomAdvancedSheetFirstBuild(benchmark::State& state) {
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) {
        state.SkipWithError("needs a QApplication (run with QT_QPA_PLATFORM=offscreen)");
        return;
    }
    SheetEnvironment environment;
    BVPZoomHotkeysModel::shared();  // made once per process, before any sheet
    BVPZoomViewController controller;
    BVPZoomViewModel& model = *controller.model();
    const BVPZoomViewVistra view(model);
    std::unique_ptr<Vistra::HostingWidget> page(BVPPanelView::make(BVPPanel::zoom, view.content()));
    page->resize(640, 720);
    page->show();
    environment.settle();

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
