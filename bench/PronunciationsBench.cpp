// Pronunciation figures on test services:
//  - the pronunciations sheet opened over 5,000 stored pronunciations, 2,000
//    of them in the sheet's language (target 100 ms);
//  - one search keystroke there: the filter and the list update (16 ms);
//  - application discovery over 1,000 desktop entries: the whole, and the
//    longest turn of the main thread (one frame, 16 ms).

#include "BenchSupport.h"
#include "Pages/SpokenContent/BVPApplicationPickerView.h"
#include "Pages/SpokenContent/BVPSpokenContentPronunciationSheet.h"
#include "Platform/PreferenceStore.h"
#include "Platform/Services.h"
#include "Platform/Support/BVPreferences.h"
#include "Vistra/Vistra.h"

#include <algorithm>
#include <chrono>
#include <memory>

namespace {

class PronunciationsBenchPresenter : public Platform::ObservableObject {
public:
    Platform::Published<bool> showing{this, false};
    std::unique_ptr<BVPSpokenContentPronunciationSheet::State> state;
};

void pronunciationsBenchStore() {
    QVariantList list;
    for (int i = 0; i < 5000; ++i) {
        const char* language = i % 5 < 2 ? "en" : (i % 5 == 2 ? "fr" : "de");
        list.push_back(QVariantMap{{"uuid", QUuid::createUuid().toString(QUuid::WithoutBraces)},
                                   {"originalString", QStringLiteral("word%1").arg(i)},
                                   {"replacementString", QStringLiteral("sub%1").arg(i)},
                                   {"language", QString::fromLatin1(language)}});
    }
    Platform::Services::current().preferences().setValue(BVPreferencesDomain, "pronunciationsList", list);
}

std::unique_ptr<Vistra::HostingWidget> pronunciationsBenchWindow(PronunciationsBenchPresenter& presenter) {
    auto window = std::make_unique<Vistra::HostingWidget>(
        [&presenter] {
            return Vistra::Button("Pronunciations", [] {})
                .sheet(Vistra::bind(presenter.showing), [&presenter] {
                    if (!presenter.state) presenter.state = std::make_unique<BVPSpokenContentPronunciationSheet::State>();
                    return BVPSpokenContentPronunciationSheet::content(*presenter.state);
                });
        },
        std::vector<Platform::ObservableObject*>{&presenter});
    window->resize(500, 300);
    window->show();
    return window;
}

void BM_PronunciationsSheetOpen(benchmark::State& state) {
    if (!haveWidgets(state)) return;
    BenchServices services(kOwnWarningsOnly);
    pronunciationsBenchStore();
    PronunciationsBenchPresenter presenter;
    auto window = pronunciationsBenchWindow(presenter);
    services.settle();
    for (auto _ : state) {
        presenter.showing = true;
        services.settle();
        state.PauseTiming();
        presenter.showing = false;
        services.settle();
        presenter.state.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_PronunciationsSheetOpen)->Unit(benchmark::kMillisecond);

void BM_PronunciationsSearchKeystroke(benchmark::State& state) {
    if (!haveWidgets(state)) return;
    BenchServices services(kOwnWarningsOnly);
    pronunciationsBenchStore();
    PronunciationsBenchPresenter presenter;
    auto window = pronunciationsBenchWindow(presenter);
    presenter.showing = true;
    services.settle();
    bool narrow = false;
    for (auto _ : state) {
        narrow = !narrow;
        presenter.state->searchTerm = narrow ? QStringLiteral("word1") : QStringLiteral("word");
        services.settle();
    }
}
BENCHMARK(BM_PronunciationsSearchKeystroke)->Unit(benchmark::kMillisecond);

void BM_ApplicationDiscoveryThousandEntries(benchmark::State& state) {
    BenchServices services(kOwnWarningsOnly);
    writeBenchApplicationEntries(1000);
    // Each round: the picker shown, discovery started (main thread), the
    // folders read (a background job), then the main queue's turns that list
    // what was read. The round's time is the whole; the counters are the
    // main thread's share: its longest turn (how long a keystroke or click
    // waits at worst, over every round) and the reading off it.
    Platform::VirtualScheduler& scheduler = *Platform::Services::current().virtualScheduler();
    double longestTurn = 0;
    double background = 0;
    for (auto _ : state) {
        BVPApplicationPickerView::State picker;
        Vistra::HostingWidget window(
            [&picker] {
                static QString selection;
                const Vistra::Binding<QString> binding(&picker, [] { return selection; }, [](const QString& v) { selection = v; });
                return BVPApplicationPickerView{binding}.content(picker);
            },
            std::vector<Platform::ObservableObject*>{&picker});
        scheduler.holdBackgroundWork(true);
        auto start = std::chrono::steady_clock::now();
        window.show();
        longestTurn = std::max(longestTurn,
                               std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        longestTurn = std::max(longestTurn, services.settleTimingTurns().longestMs);
        scheduler.holdBackgroundWork(false);
        start = std::chrono::steady_clock::now();
        scheduler.runHeldBackgroundWork();
        background += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        const BenchServices::Turns turns = services.settleTimingTurns();
        longestTurn = std::max(longestTurn, turns.longestMs);
        benchmark::DoNotOptimize(picker.applications->size());
        if (picker.applications->size() < 1000) state.SkipWithError("not every application was listed");
    }
    state.counters["longest_main_turn_ms"] = longestTurn;
    state.counters["background_ms"] = benchmark::Counter(background, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_ApplicationDiscoveryThousandEntries)->Unit(benchmark::kMillisecond);

} // namespace
