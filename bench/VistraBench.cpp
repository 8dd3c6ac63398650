// View-layer figures: building and rendering a 60-row form, and rendering
// it again after one value changed (body evaluated, tree reconciled, one
// widget written). The target for both is well under one frame (16 ms).

#include "BenchSupport.h"
#include "Platform/Observable.h"
#include "Vistra/Vistra.h"

#include <QApplication>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

using namespace Vistra;

// Holds the values behind the form. Each one is given the model as its owner, and the hosts below
// are told to observe that model.
class BenchModel : public Platform::ObservableObject {
public:
    // Each element needs its owner passed in, so the array is written out: two lines of twenty
    // make the 40 that sixtyRows loops over. Change all three together.
    Platform::Published<bool> toggles[40] = {
#define B Platform::Published<bool>{this, false}
        B, B, B, B, B, B, B, B, B, B, B, B, B, B, B, B, B, B, B, B,
        B, B, B, B, B, B, B, B, B, B, B, B, B, B, B, B, B, B, B, B,
#undef B
    };
    Platform::Published<double> level{this, 0.5};
    Platform::Published<int> mode{this, 0};
    Platform::Published<bool> locked{this, false};
};

// The hosts call this for each build of the form. The bindings refer to members of m, so m must
// outlive the views made here.
View sixtyRows(BenchModel& m) {
    std::vector<View> first, second, third;
    for (int i = 0; i < 40; ++i)
        first.push_back(Toggle(verbatim(QStringLiteral("Setting %1").arg(i)), bind(m.toggles[i]).undoable("setting"))
                            .navigationKey(QStringLiteral("AX_TOGGLE_%1").arg(i))
                            .disabled(m.locked && i % 3 == 0));
    // All ten sliders share one value, and the ten pickers below share another, so a change to
    // either concerns ten rows.
    for (int i = 0; i < 10; ++i)
        second.push_back(Slider(verbatim(QStringLiteral("Level %1").arg(i)), bind(m.level),
                                {.minimum = 0, .maximum = 1, .marks = standardMarks(0, 1)})
                             .navigationKey(QStringLiteral("AX_SLIDER_%1").arg(i)));
    for (int i = 0; i < 10; ++i)
        third.push_back(Picker(verbatim(QStringLiteral("Mode %1").arg(i)), bind(m.mode),
                               {Option(verbatim("Full"), 0), Option(verbatim("Split"), 2), Option(verbatim("Window"), 1)})
                            .navigationKey(QStringLiteral("AX_PICKER_%1").arg(i)));
    return Form{Section(first).header("display.header.text"), Section(second), Section(third)};
}

void BM_BuildAndRender60RowForm(benchmark::State& state) {
    if (!haveWidgets(state)) return;
    BenchModel model;
    for (auto _ : state) {
        // Only making the host is timed; it is never shown, and its destruction falls in the
        // pause.
        auto host = std::make_unique<HostingWidget>([&] { return sixtyRows(model); },
                                                    std::vector<Platform::ObservableObject*>{&model});
        benchmark::DoNotOptimize(host.get());
        state.PauseTiming();
        host.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_BuildAndRender60RowForm)->Unit(benchmark::kMillisecond);

void BM_Rerender60RowFormAfterOneChange(benchmark::State& state) {
    if (!haveWidgets(state)) return;
    BenchModel model;
    HostingWidget host([&] { return sixtyRows(model); }, {&model});
    host.resize(480, 800);
    host.show();
    bool on = false;
    for (auto _ : state) {
        // Flipping first makes the first pass write true over the initial false, so each rebuild
        // finds exactly one changed toggle.
        on = !on;
        model.toggles[7] = on;
        // Rebuilds within the timed pass, with no settle needed in the loop.
        host.rebuildNow();
    }
}
BENCHMARK(BM_Rerender60RowFormAfterOneChange)->Unit(benchmark::kMicrosecond);

} // namespace
