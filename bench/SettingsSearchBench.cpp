// The host's search: what the window does on every keystroke in its search
// field, building the index of every page and every page's search keys
// (titles looked up in the strings tables) and matching the query against
// it. It must stay well under one frame (16 ms).
//
// And what choosing a result does: revealing its key in the pane's window,
// from revealElementForKey to the page on screen at the row (or with the
// sheet that holds it open), from the main page or from another row of the
// page already shown. One frame (16 ms) too.
#include "BenchSupport.h"
#include "Extension/BrivelPrefClass.h"
#include "Extension/BrivelPrefRootView.h"
#include "Extension/BrivelPrefSettings.h"
#include "Framework/BrivelPrefClassExtend.h"
#include "Framework/NavigationModel.h"
#include "Host/Lib/SettingsSearch.h"
#include "Vistra/HostingWidget.h"

#include <benchmark/benchmark.h>
#include <memory>

namespace {

const char* const kSearchBenchQueries[] = {"hover text", "contrast", "text size", "AX_REDUCE_TRANSPARENCY", "z", "xyzzy"};

class SettingsSearchEnvironment : public BenchServices {
public:
    SettingsSearchEnvironment() : BenchServices(QStringLiteral("com.orvelle.brivel*.info=false")) {
        BrivelPrefClass::shared();
    }
};

// Index and query, as one keystroke does.
void BM_SettingsSearchKeystroke(benchmark::State& state) {
    SettingsSearchEnvironment environment;
    const QString query = QString::fromLatin1(kSearchBenchQueries[state.range(0)]);
    std::size_t found = 0;
    std::size_t entries = 0;
    for (auto _ : state) {
        const Host::SettingsSearch search = Host::SettingsSearch::build();
        found = search.matches(query).size();
        entries = search.entries().size();
        benchmark::DoNotOptimize(found);
    }
    state.SetLabel(query.toStdString());
    state.counters["entries"] = double(entries);
    state.counters["matches"] = double(found);
}
BENCHMARK(BM_SettingsSearchKeystroke)->DenseRange(0, 5)->Unit(benchmark::kMicrosecond);

// The query alone, over an index already built.
void BM_SettingsSearchQuery(benchmark::State& state) {
    SettingsSearchEnvironment environment;
    const Host::SettingsSearch search = Host::SettingsSearch::build();
    const QString query = QString::fromLatin1(kSearchBenchQueries[state.range(0)]);
    for (auto _ : state) benchmark::DoNotOptimize(search.matches(query).size());
    state.SetLabel(query.toStdString());
}
BENCHMARK(BM_SettingsSearchQuery)->DenseRange(0, 5)->Unit(benchmark::kMicrosecond);

// The revealed keys: a row of a page, a row in a sheet of a page, and (from
// the first) another row of the same page.
const char* const kRevealBenchKeys[][2] = {
    {"", "AX_REDUCE_TRANSPARENCY"}, {"", "AX_ZOOM_SMOOTH"}, {"AX_ZOOM_ENABLE_HOTKEYS", "AX_ZOOM_TRACKPAD"}};

// The main page in a window, as the host shows it; every reveal starts from
// it (or from the first key's row) and goes back untimed.
void BM_SettingsReveal(benchmark::State& state) {
    if (!haveWidgets(state)) return;
    SettingsSearchEnvironment environment;
    auto& navigation = NavigationModel::shared();
    std::unique_ptr<Vistra::HostingWidget> root(BrivelPrefRootView::mainView());
    root->resize(700, 800);
    root->show();
    environment.settle();
    const QString from = QString::fromLatin1(kRevealBenchKeys[state.range(0)][0]);
    const QString key = QString::fromLatin1(kRevealBenchKeys[state.range(0)][1]);
    auto& settings = BrivelPrefSettings::shared();
    auto start = [&] {
        navigation.setPanelNavigationPath({});
        navigation.endReveal();
        environment.settle();
        if (!from.isEmpty()) {
            settings.revealElementForKey(from);
            environment.settle();
        }
    };
    // The page is built once, untimed.
    start();
    settings.revealElementForKey(key);
    environment.settle();
    for (auto _ : state) {
        state.PauseTiming();
        start();
        state.ResumeTiming();
        settings.revealElementForKey(key);
        environment.settle();
    }
    const auto& path = navigation.panelNavigationPath();
    if (path.empty() || navigation.elementKeyToReveal.get() != key.toLower())
        state.SkipWithError("the key was not revealed");
    state.SetLabel(key.toStdString());
    start();
    navigation.setPanelNavigationPath({});
    environment.settle();
    root.reset();
    BrivelPrefClassExtend::shared().setInternalWindow(nullptr);
}
BENCHMARK(BM_SettingsReveal)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);

} // namespace
