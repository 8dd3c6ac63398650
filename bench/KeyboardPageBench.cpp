// Keyboard page figures, on test services:
//  - first build: the page's three controllers made and the page built and
//    rendered on screen;
//  - the on-screen keyboard options sheet's first build: from the info
//    button's action to the sheet on screen;
//  - reveals of an on-screen keyboard key and a full-keyboard-access key:
//    from revealElementForKey to the page on screen with the key's sheet open.
// The target for each is under one frame (16 ms); figures are read from a
// Release build.

#include "PaneWindowSupport.h"
#include "BenchSupport.h"
#include "Extension/BrivelPrefSettings.h"
#include "Framework/BrivelPrefClassExtend.h"
#include "Framework/NavigationModel.h"
#include "Pages/Keyboard/BVPKeyboardAccessViewController.h"
#include "Pages/Keyboard/BVPKeyboardViewVistra.h"
#include "Pages/Keyboard/BVPPhysicalKeyboardViewController.h"
#include "Pages/Keyboard/BVPVirtualKeyboardViewController.h"
#include "Pages/Keyboard/BVPVirtualKeyboardViewVistra.h"
#include "Vistra/Vistra.h"

#include <QDialog>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

using namespace Vistra;

struct KeyboardBenchControllers {
    BVPKeyboardAccessViewController access;
    BVPPhysicalKeyboardViewController physical;
    BVPVirtualKeyboardViewController virtualKeyboard;

    HostingWidget* makePage() {
        return BVPKeyboardViewVistra::make({*access.model(), *physical.model(), *virtualKeyboard.model()});
    }
};

class KeyboardPageEnvironment : public BenchServices {
public:
    KeyboardPageEnvironment() : BenchServices(kOwnWarningsOnly) {}
    ~KeyboardPageEnvironment() {
        NavigationModel::shared().setPanelNavigationPath({});
        BrivelPrefClassExtend::shared().setInternalWindow(nullptr);
    }
};

// The open sheets of a window, closed as Escape would.
void closeKeyboardSheets(QWidget& window) {
    for (QDialog* dialog : window.findChildren<QDialog*>())
        if (dialog->isVisible()) dialog->reject();
}

void BM_KeyboardPageFirstBuild(benchmark::State& state) {
    if (!haveWidgets(state)) return;
    KeyboardPageEnvironment environment;
    timePageFirstBuilds(
        state, environment, [] { return std::make_unique<KeyboardBenchControllers>(); },
        [](auto& owner) { return owner.makePage(); });
}
BENCHMARK(BM_KeyboardPageFirstBuild)->Unit(benchmark::kMillisecond);

void BM_VirtualKeyboardSheetFirstBuild(benchmark::State& state) {
    if (!haveWidgets(state)) return;
    KeyboardPageEnvironment environment;
    for (auto _ : state) {
        state.PauseTiming();
        auto controllers = std::make_unique<KeyboardBenchControllers>();
        std::unique_ptr<HostingWidget> page(controllers->makePage());
        page->resize(640, 720);
        page->show();
        BrivelPrefClassExtend::shared().setInternalWindow(page.get());
        environment.settle();
        state.ResumeTiming();
        BVPVirtualKeyboardSheets::openOptionsSheet(*controllers->virtualKeyboard.model());
        environment.settle();
        state.PauseTiming();
        if (!controllers->virtualKeyboard.appearanceViewController()) state.SkipWithError("options not prepared");
        closeKeyboardSheets(*page);
        environment.settle();
        BrivelPrefClassExtend::shared().setInternalWindow(nullptr);
        page.reset();
        controllers.reset();
        environment.settle();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_VirtualKeyboardSheetFirstBuild)->Unit(benchmark::kMillisecond);

// The pane's window showing the keyboard page built once, as the host window.
std::unique_ptr<HostingWidget> keyboardPaneWindow(QWidget* keyboardPage) {
    auto window = paneWindowShowing(BVPPanel::keyboard, [keyboardPage] { return View(Hosted(keyboardPage)); });
    BrivelPrefClassExtend::shared().setInternalWindow(window.get());
    return window;
}

void timeKeyboardReveal(benchmark::State& state, const QString& key) {
    if (!haveWidgets(state)) return;
    KeyboardPageEnvironment environment;
    KeyboardBenchControllers controllers;
    std::unique_ptr<HostingWidget> page(controllers.makePage());
    QWidget* pageWidget = page.get();
    auto window = keyboardPaneWindow(pageWidget);
    BrivelPrefSettings settings(NavigationModel::shared());
    bool opened = true;
    for (auto _ : state) {
        state.PauseTiming();
        closeKeyboardSheets(*window);
        NavigationModel::shared().setPanelNavigationPath({});
        environment.settle();
        state.ResumeTiming();
        settings.revealElementForKey(key);
        environment.settle();
        state.PauseTiming();
        bool sheetShown = false;
        for (QDialog* dialog : window->findChildren<QDialog*>()) sheetShown |= dialog->isVisible();
        opened &= sheetShown && pageWidget->isVisible();
        state.ResumeTiming();
    }
    if (!opened) state.SkipWithError("the key's sheet did not open");
    closeKeyboardSheets(*window);
    environment.settle();
    window.reset();
}

void BM_RevealKeyboardKey_DwellRetriggerTolerance(benchmark::State& state) {
    timeKeyboardReveal(state, QStringLiteral("AX_DWELL_RETRIGGER_TOLERANCE"));
}
BENCHMARK(BM_RevealKeyboardKey_DwellRetriggerTolerance)->Unit(benchmark::kMillisecond);

void BM_RevealKeyboardKey_FocusRingColor(benchmark::State& state) {
    timeKeyboardReveal(state, QStringLiteral("AX_FKA_COLOR_POP_UP"));
}
BENCHMARK(BM_RevealKeyboardKey_FocusRingColor)->Unit(benchmark::kMillisecond);

} // namespace
