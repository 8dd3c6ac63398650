// Screen-reader and descriptions page figures, on test services:
//  - first build: the page controller made (it reads its settings) and the
//    page view built and rendered on screen;
//  - reveal: from revealElementForKey ("AX_NL_OPEN_UTILITY",
//    "AX_VIDEO_DESCRIPTION") to the page on screen with the revealed row
//    scrolled into view, the page and its controller built by the reveal.
// The target for each is under one frame (16 ms).

#include "BenchSupport.h"
#include "PaneWindowSupport.h"
#include "Extension/BrivelPrefSettings.h"
#include "Framework/NavigationModel.h"
#include "Pages/General/BVPDescriptionsViewController.h"
#include "Pages/General/BVPDescriptionsViewVistra.h"
#include "Pages/General/BVPNarraLineViewController.h"
#include "Pages/General/BVPNarraLineViewVistra.h"
#include "Vistra/Vistra.h"

#include <QApplication>
#include <benchmark/benchmark.h>
#include <functional>
#include <memory>

namespace {

using namespace Vistra;

class ReaderPagesEnvironment : public BenchServices {
public:
    ReaderPagesEnvironment() : BenchServices(kOwnWarningsOnly) {}
    // The navigation path belongs to the shared model and outlives the benchmark, so it is emptied
    // here; otherwise the next benchmark would start with this one's page still on the path.
    ~ReaderPagesEnvironment() { NavigationModel::shared().setPanelNavigationPath({}); }
};

// Puts a new controller in the caller's holder, then makes the page from that controller's model.
// The caller must keep the controller for as long as the page exists, and must have removed any
// earlier page first, since the assignment destroys the controller it replaces.
template <class Controller, class PageView>
HostingWidget* makeReaderBenchPage(std::unique_ptr<Controller>& controller) {
    controller = std::make_unique<Controller>();
    return PageView::make(*controller->model());
}

template <class Controller, class PageView>
void timeReaderPageFirstBuild(benchmark::State& state) {
    if (!haveWidgets(state)) return;
    ReaderPagesEnvironment environment;
    for (auto _ : state) {
        std::unique_ptr<Controller> controller;
        std::unique_ptr<HostingWidget> page(makeReaderBenchPage<Controller, PageView>(controller));
        page->resize(640, 720);
        page->show();
        // Settling is inside the timed part, so work that showing the page leaves queued counts
        // towards the figure.
        environment.settle();
        benchmark::DoNotOptimize(page.get());
        state.PauseTiming();
        // The page goes before the controller whose model it was made from.
        page.reset();
        controller.reset();
        environment.settle();
        state.ResumeTiming();
    }
}

template <class Controller, class PageView>
void timeReaderPageReveal(benchmark::State& state, BVPPanel panel, const QString& key) {
    if (!haveWidgets(state)) return;
    ReaderPagesEnvironment environment;
    // Declared before the window, whose page function holds a reference to it, so it is destroyed
    // after the window on every way out.
    std::unique_ptr<Controller> controller;
    // Hosted gets a function here, not a finished widget, so controller and page are both made
    // during the timed reveal.
    std::unique_ptr<HostingWidget> window = paneWindowShowing(panel, [&controller] {
        return View(Hosted([&controller]() -> QWidget* { return makeReaderBenchPage<Controller, PageView>(controller); }));
    });
    // Made once before the loop, which keeps the building of its search map out of the figure.
    BrivelPrefSettings settings(NavigationModel::shared());
    for (auto _ : state) {
        state.PauseTiming();
        // Emptying the path and settling comes before the controller's reset, so the old page can
        // leave the window while its model still exists. In the first round there is no controller
        // and the reset does nothing.
        NavigationModel::shared().setPanelNavigationPath({});
        environment.settle();
        controller.reset();
        state.ResumeTiming();
        settings.revealElementForKey(key);
        environment.settle();
    }
    // Checks the last round only. A row scrolled out of sight still counts as visible to
    // isVisible, hence the test for a non-empty visible region.
    auto* row = window->findChild<QWidget*>(key);
    if (!row || !row->isVisible() || row->visibleRegion().isEmpty()) state.SkipWithError("the row was not revealed");
    window.reset();
}

void BM_NarraLinePageFirstBuild(benchmark::State& state) {
    timeReaderPageFirstBuild<BVPNarraLineViewController, BVPNarraLineViewVistra>(state);
}
BENCHMARK(BM_NarraLinePageFirstBuild)->Unit(benchmark::kMillisecond);

void BM_RevealNarraLineUtility(benchmark::State& state) {
    timeReaderPageReveal<BVPNarraLineViewController, BVPNarraLineViewVistra>(state, BVPPanel::narraLine,
                                                                             QStringLiteral("AX_NL_OPEN_UTILITY"));
}
BENCHMARK(BM_RevealNarraLineUtility)->Unit(benchmark::kMillisecond);

void BM_DescriptionsPageFirstBuild(benchmark::State& state) {
    timeReaderPageFirstBuild<BVPDescriptionsViewController, BVPDescriptionsViewVistra>(state);
}
BENCHMARK(BM_DescriptionsPageFirstBuild)->Unit(benchmark::kMillisecond);

// Panel and key must belong together: if the reveal puts another panel on the path, the window
// shows an empty view and the row is not found.
void BM_RevealVideoDescription(benchmark::State& state) {
    timeReaderPageReveal<BVPDescriptionsViewController, BVPDescriptionsViewVistra>(
        state, BVPPanel::descriptions, QStringLiteral("AX_VIDEO_DESCRIPTION"));
}
BENCHMARK(BM_RevealVideoDescription)->Unit(benchmark::kMillisecond);

} // namespace
