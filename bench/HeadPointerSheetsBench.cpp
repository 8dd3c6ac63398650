// Head-pointer sheet figures, on test services with one synthetic camera:
//  - options sheet first build: from the head-pointer row's info button to
//    the head-pointer options sheet open, laid out and painted once, over the
//    pointer-control page on screen with the head-pointer controller hosted;
//  - camera options sheet first build: from the flag set to the sheet open
//    with the camera pop-up, the live preview and nine expression rows,
//    painted once;
//  - reveal of "AX_HEAD_MOUSE_TOLERANCE": from revealElementForKey to the page
//    on screen with the options sheet open at the distance row.
// The target of each is under one frame (16 ms); figures are read from a
// Release build.

#include "BenchSupport.h"
#include "PaneWindowSupport.h"
#include "Framework/BrivelPrefClassExtend.h"
#include "Framework/NavigationModel.h"
#include "Pages/PointerControl/BVPCameraOptionsWindowController.h"
#include "Pages/PointerControl/BVPHeadMouseViewController.h"
#include "Pages/PointerControl/BVPPointerControlViewModel.h"
#include "Pages/PointerControl/BVPPointerControlViewVistra.h"
#include "Pages/PointerControl/CameraOptionsSheet.h"
#include "Platform/Simulated/ScriptedCameraList.h"
#include "Platform/MotionTrackingInputManager.h"
#include "Vistra/Vistra.h"

#include <QApplication>
#include <QDialog>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

using namespace Vistra;

const Platform::MotionTrackingInput kHeadSheetsBenchCamera{QStringLiteral("bench-camera"),
                                                           QStringLiteral("Bench Camera")};

// The page model with the head-pointer controller hosted as the page
// controller hosts it, and the camera window's views handed to the model.
class HeadSheetsBenchRig : public BenchServices {
public:
    HeadSheetsBenchRig() : BenchServices(kOwnWarningsOnly) {
        camera = Platform::ScriptedCameraList::shared().addSynthetic(kHeadSheetsBenchCamera, {{1280, 720}});
        manager = std::make_shared<Platform::BVMotionTrackingInputManager>();
        head = std::make_unique<BVPHeadMouseViewController>(manager);
        head->set_model(&model);
        model.headPointerDelegate = head.get();
        head->viewWillAppear();
        head->readPreferences(nullptr, true);
        model.cameraOptionsButtonAllowed = true;
    }
    ~HeadSheetsBenchRig() {
        manager->setDelegate(nullptr);
        NavigationModel::shared().setPanelNavigationPath({});
        BrivelPrefClassExtend::shared().setInternalWindow(nullptr);
    }
    // Qt's posted events too: the sheet's layout.
    void settle() {
        BenchServices::settle();
        QCoreApplication::processEvents();
    }
    void prepareCameraWindow() {
        cameraWindow = std::make_unique<BVPCameraOptionsWindowController>(nullptr, *manager);
        manager->setDelegate(cameraWindow.get());
        manager->startMonitoring();
        cameraWindow->window();
        cameraWindow->readPreferences(true);
        model.cameraPickerContainerView = cameraWindow->cameraPickerContainerView();
        model.cameraPreviewContainerView = cameraWindow->cameraPreviewContainerView();
        model.updateExpressionSensitivityList();
    }

    std::shared_ptr<Platform::SyntheticCamera> camera;
    std::shared_ptr<Platform::BVMotionTrackingInputManager> manager;
    BVPPointerControlViewModel model;
    std::unique_ptr<BVPHeadMouseViewController> head;
    std::unique_ptr<BVPCameraOptionsWindowController> cameraWindow;
};

QDialog* headSheetsBenchOpenSheet(QWidget* window, const QString& key) {
    for (QDialog* dialog : window->findChildren<QDialog*>())
        if (dialog->isVisible() && dialog->findChild<QWidget*>(key)) return dialog;
    return nullptr;
}

void BM_HeadPointerOptionsSheetFirstBuild(benchmark::State& state) {
    if (!haveWidgets(state)) return;
    HeadSheetsBenchRig rig;
    std::unique_ptr<HostingWidget> page(BVPPointerControlViewVistra::make(rig.model));
    page->resize(640, 720);
    page->show();
    BrivelPrefClassExtend::shared().setInternalWindow(page.get());
    rig.settle();
    for (auto _ : state) {
        BVPPointerControlSheets::openHeadPointerOptions(rig.model);
        rig.settle();
        QDialog* sheet = headSheetsBenchOpenSheet(page.get(), QStringLiteral("AX_HEAD_MOUSE_TOLERANCE"));
        if (!sheet) {
            state.SkipWithError("the sheet did not open");
            break;
        }
        benchmark::DoNotOptimize(sheet->grab());
        state.PauseTiming();
        rig.model.headPointerOptionsSheetVisible = false;
        rig.settle();
        state.ResumeTiming();
    }
    BrivelPrefClassExtend::shared().setInternalWindow(nullptr);
}
BENCHMARK(BM_HeadPointerOptionsSheetFirstBuild)->Unit(benchmark::kMillisecond);

void BM_CameraOptionsSheetFirstBuild(benchmark::State& state) {
    if (!haveWidgets(state)) return;
    HeadSheetsBenchRig rig;
    rig.prepareCameraWindow();
    if (rig.model.expressionSensitivityList.get().size() != 9) {
        state.SkipWithError("nine expressions expected");
        return;
    }
    BVPPointerControlViewModel* m = &rig.model;
    HostingWidget host(
        [m] {
            return View(Text(verbatim(QStringLiteral("Head pointer"))))
                .sheet(bind(m->cameraOptionsSheetVisible), [m] { return View(CameraOptionsSheet{*m}); });
        },
        std::vector<Platform::ObservableObject*>{m});
    host.resize(640, 720);
    host.show();
    rig.settle();
    const QString firstRow =
        CameraOptionsSheet::expressionRowIdentifier(m->expressionSensitivityList.get().front()->expressionTitle.get());
    for (auto _ : state) {
        m->cameraOptionsSheetVisible = true;
        rig.settle();
        QDialog* sheet = headSheetsBenchOpenSheet(&host, firstRow);
        if (!sheet) {
            state.SkipWithError("the sheet did not open");
            break;
        }
        benchmark::DoNotOptimize(sheet->grab());
        state.PauseTiming();
        m->cameraOptionsSheetVisible = false;
        rig.settle();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_CameraOptionsSheetFirstBuild)->Unit(benchmark::kMillisecond);

void BM_RevealPointerKey_HeadMouseTolerance(benchmark::State& state) {
    if (!haveWidgets(state)) return;
    HeadSheetsBenchRig rig;
    PaneWindowWithPage shown(BVPPanel::pointerControl, BVPPointerControlViewVistra::make(rig.model));
    BrivelPrefClassExtend::shared().setInternalWindow(shown.window.get());
    timeRevealsInPaneWindow(state, rig, *shown.window, QStringLiteral("AX_HEAD_MOUSE_TOLERANCE"));
    rig.model.headPointerOptionsSheetVisible = false;
    rig.settle();
}
BENCHMARK(BM_RevealPointerKey_HeadMouseTolerance)->Unit(benchmark::kMillisecond);

} // namespace
