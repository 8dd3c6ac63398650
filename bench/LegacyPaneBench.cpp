// Legacy pane figures, on test services with every gated row shown:
//  - the pane made: its sidebar built with every row and the overview shown,
//    in a window, until the scheduler is idle (target: one frame, 16 ms);
//  - switching to a page already made (target: 16 ms);
//  - the first show of each page, reported per feature ID;
//  - a tab-loop rebuild over a page of 200 focusable widgets (target: 16 ms).
// Figures are read from a Release build.

#include "BenchSupport.h"
#include "Extension/BrivelPrefClass.h"
#include "Framework/BVPPanel.h"
#include "Extension/Legacy/BVPLegacyTabLoop.h"
#include "Extension/Legacy/BrivelPrefLegacyPane.h"
#include "Framework/PageGates.h"
#include "Platform/FeatureFlagService.h"
#include "Platform/MenuExtraService.h"
#include "Platform/SessionLogout.h"

#include <QFile>
#include <QGridLayout>
#include <QLineEdit>
#include <QVBoxLayout>
#include <QWidget>
#include <benchmark/benchmark.h>
#include <memory>
#include <vector>

namespace {

// Never logs anyone out.
class LegacyBenchLogout final : public Platform::SessionLogout {
public:
    void logOut(std::function<void(const QString&)> done) override {
        if (done) done(QString());
    }
};

class LegacyBenchEnvironment : public BenchServices {
public:
    LegacyBenchEnvironment() : BenchServices(kOwnWarningsOnly) {
        auto& flags = Platform::Services::current().featureFlags();
        flags.setCapability(QString::fromLatin1(DeviceCapability::SoftwareRTT), true);
        flags.setCapability(QString::fromLatin1(DeviceCapability::SystemTranscription), true);
    }
};

// The pane shown in a window as a classic host shows it.
struct LegacyBenchPane {
    std::unique_ptr<BrivelPrefLegacyPane> pane;
    std::unique_ptr<QWidget> window;

    LegacyBenchPane() {
        BrivelPrefLegacyPane::Options options;
        options.sessionLogout = std::make_unique<LegacyBenchLogout>();
        options.menuExtras = Platform::MenuExtraService::makeReal();
        pane = std::make_unique<BrivelPrefLegacyPane>(std::move(options));
        window = std::make_unique<QWidget>();
        auto* layout = new QVBoxLayout(window.get());
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(pane->mainView());
        window->resize(BVPLegacyPaneWidth, 560);
        window->show();
        pane->mainViewDidLoad();
        pane->willSelect();
    }
    ~LegacyBenchPane() {
        pane->mainView()->setParent(nullptr);
        window.reset();
        pane.reset();
    }
};

void BM_LegacyPaneSidebarAndOverview(benchmark::State& state) {
    if (!haveWidgets(state)) return;
    LegacyBenchEnvironment environment;
    for (auto _ : state) {
        auto shown = std::make_unique<LegacyBenchPane>();
        environment.settle();
        benchmark::DoNotOptimize(shown.get());
        state.PauseTiming();
        shown.reset();
        environment.settle();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LegacyPaneSidebarAndOverview)->Unit(benchmark::kMillisecond);

void BM_LegacyPaneSwitchToMadePage(benchmark::State& state) {
    if (!haveWidgets(state)) return;
    LegacyBenchEnvironment environment;
    LegacyBenchPane shown;
    for (std::int64_t feature : {26, 9}) shown.pane->_selectRowForFeatureID(feature);
    environment.settle();
    bool zoom = true;
    for (auto _ : state) {
        shown.pane->_selectRowForFeatureID(zoom ? 26 : 9);
        environment.settle();
        zoom = !zoom;
    }
}
BENCHMARK(BM_LegacyPaneSwitchToMadePage)->Unit(benchmark::kMillisecond);

// Every feature ID the pane lists a page for.
constexpr std::int64_t kLegacyFeatureIDs[] = {25, 9, 23, 15, 2, 3, 18, 4, 22, 8, 14, 17, 21, 20, 19, 26};

// The process's resident set, from /proc/self/status.
double residentMegabytes() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:")) return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
    return 0;
}

// The first show of the page of a feature ID (argument).
void BM_LegacyPaneFirstShow(benchmark::State& state) {
    if (!haveWidgets(state)) return;
    LegacyBenchEnvironment environment;
    for (auto _ : state) {
        state.PauseTiming();
        auto shown = std::make_unique<LegacyBenchPane>();
        environment.settle();
        state.ResumeTiming();
        shown->pane->_selectRowForFeatureID(state.range(0));
        environment.settle();
        state.PauseTiming();
        shown.reset();
        environment.settle();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LegacyPaneFirstShow)
    ->Unit(benchmark::kMillisecond)
    ->ArgName("feature")
    ->Args({25})->Args({26})->Args({9})->Args({23})->Args({15})->Args({2})->Args({3})->Args({18})->Args({4})
    ->Args({22})->Args({8})->Args({14})->Args({17})->Args({21})->Args({20})->Args({19});

// Resident memory of the process once the pane has shown the page of every
// feature and every registered page has been made and shown, all kept
// (counter "resident_MB"). Run it alone, first in its process:
//   brivel_bench --benchmark_filter=EveryPageShownResidentMemory
void BM_EveryPageShownResidentMemory(benchmark::State& state) {
    if (!haveWidgets(state)) return;
    LegacyBenchEnvironment environment;
    LegacyBenchPane shown;
    std::vector<std::unique_ptr<QWidget>> pages;
    environment.settle();
    for (auto _ : state) {
        for (std::int64_t feature : kLegacyFeatureIDs) {
            shown.pane->_selectRowForFeatureID(feature);
            environment.settle();
        }
        for (const BVPPanel panel : BVPPanel::allCases()) {
            pages.emplace_back(BrivelPrefClass::makePage(panel));
            pages.back()->resize(640, 720);
            pages.back()->show();
            environment.settle();
        }
    }
    state.counters["resident_MB"] = residentMegabytes();
}
BENCHMARK(BM_EveryPageShownResidentMemory)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_LegacyTabLoopRebuild200(benchmark::State& state) {
    if (!haveWidgets(state)) return;
    QWidget window;
    auto* grid = new QGridLayout(&window);
    for (int i = 0; i < 200; ++i) {
        auto* field = new QLineEdit(&window);
        field->setAccessibleName(QStringLiteral("Field %1").arg(i));
        grid->addWidget(field, i / 8, i % 8);
    }
    window.resize(1200, 1000);
    window.show();
    for (auto _ : state) benchmark::DoNotOptimize(BVPLegacyTabLoop::rebuild(&window));
}
BENCHMARK(BM_LegacyTabLoopRebuild200)->Unit(benchmark::kMillisecond);

} // namespace
