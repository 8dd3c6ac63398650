// Spoken-content page figures on test services (scripted voices):
//  - first build: the page controller made and the page built and shown;
//  - a reveal of "AX_SPEECH_DELAY" (its announcements sheet opened), for the
//    page already shown and for a page built by the reveal;
//  - the announcements sheet and the phrase editor opened over 1,000 stored
//    phrases.
// The page and reveal targets are one frame (16 ms); the sheet's 50 ms.

#include "BenchSupport.h"
#include "Framework/NavigationModel.h"
#include "Pages/SpokenContent/BVPSpeechOptionsSheetController.h"
#include "Pages/SpokenContent/BVPSpokenContentViewController.h"
#include "Pages/SpokenContent/BVPSpokenContentViewVistra.h"
#include "Vistra/Vistra.h"

#include <memory>

namespace {

using Vistra::HostingWidget;

// Pairs a controller with the page widget built from its model. The page is made only in show(),
// so a benchmark chooses whether that build falls inside its timing.
struct SpokenBenchPage {
    std::unique_ptr<BVPSpokenContentViewController> controller = std::make_unique<BVPSpokenContentViewController>();
    std::unique_ptr<HostingWidget> page;
    void show() {
        // The smart pointer takes over the raw widget from make; a second call would destroy the
        // earlier page.
        page.reset(BVPSpokenContentViewVistra::make(controller->model()));
        page->resize(640, 720);
        page->show();
    }
    // The page goes first because it was built on the model that the controller hands out.
    ~SpokenBenchPage() {
        page.reset();
        controller.reset();
    }
};

// Both keys are set before the single settle, and spokenBenchClose has to clear them again because
// the navigation model is shared and outlives the page.
void spokenBenchReveal(BenchServices& services, const QString& key) {
    NavigationModel& nav = NavigationModel::shared();
    nav.elementKeyToRevealMain = key;
    nav.elementKeyToReveal = key;
    services.settle();
}

void spokenBenchClose(BenchServices& services, SpokenBenchPage& page) {
    NavigationModel::shared().elementKeyToReveal = QString();
    NavigationModel::shared().elementKeyToRevealMain = QString();
    // The benchmarks read this flag to tell whether a reveal worked. Left true, it would let the
    // next iteration pass even if its reveal did nothing.
    page.controller->model().speakAnnouncementsSheetVisible = false;
    services.settle();
}

// 1,000 stored phrases, and the page shown.
void spokenBenchShowOverThousandPhrases(BenchServices& services, SpokenBenchPage& page) {
    // The phrases run from "Phrase number 0" to "Phrase number 999", all distinct, and are saved
    // before the page widget is built.
    QStringList phrases;
    for (int i = 0; i < 1000; ++i) phrases << QStringLiteral("Phrase number %1").arg(i);
    BVPSpeechOptionsSheetController::savePhraseArray(phrases);
    page.show();
    services.settle();
}

// Each iteration times a new controller, its page and the settle that follows.
void BM_SpokenContentPageFirstBuild(benchmark::State& state) {
    if (!haveWidgets(state)) return;
    BenchServices services(kOwnWarningsOnly);
    for (auto _ : state) {
        auto page = std::make_unique<SpokenBenchPage>();
        page->show();
        services.settle();
        state.PauseTiming();
        // The page is destroyed while the clock is stopped; the pointer is then empty, so leaving
        // the loop body adds no teardown to the figure.
        page.reset();
        services.settle();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_SpokenContentPageFirstBuild)->Unit(benchmark::kMillisecond);

// The page is built and settled before the loop, so the figure holds only the reveal and its
// settle.
void BM_SpokenContentRevealDelayPageShown(benchmark::State& state) {
    if (!haveWidgets(state)) return;
    BenchServices services(kOwnWarningsOnly);
    SpokenBenchPage page;
    page.show();
    services.settle();
    for (auto _ : state) {
        spokenBenchReveal(services, QStringLiteral("ax_speech_delay"));
        if (!page.controller->model().speakAnnouncementsSheetVisible.get()) {
            state.SkipWithError("the sheet did not open");
            // The benchmark library requires the loop to be left at once after SkipWithError.
            break;
        }
        state.PauseTiming();
        spokenBenchClose(services, page);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_SpokenContentRevealDelayPageShown)->Unit(benchmark::kMillisecond);

void BM_SpokenContentRevealDelayPageNotBuilt(benchmark::State& state) {
    if (!haveWidgets(state)) return;
    BenchServices services(kOwnWarningsOnly);
    for (auto _ : state) {
        auto page = std::make_unique<SpokenBenchPage>();
        // There is no settle between show() and the reveal, so one settle has to deal with the new
        // page and the revealed key together.
        page->show();
        spokenBenchReveal(services, QStringLiteral("ax_speech_delay"));
        if (!page->controller->model().speakAnnouncementsSheetVisible.get()) {
            state.SkipWithError("the sheet did not open");
            break;
        }
        state.PauseTiming();
        // The shared keys are cleared before the page goes, so the page of the next iteration does
        // not start with a key already set.
        spokenBenchClose(services, *page);
        page.reset();
        services.settle();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_SpokenContentRevealDelayPageNotBuilt)->Unit(benchmark::kMillisecond);

void BM_SpokenContentAnnouncementsSheet1000Phrases(benchmark::State& state) {
    if (!haveWidgets(state)) return;
    BenchServices services(kOwnWarningsOnly);
    SpokenBenchPage page;
    spokenBenchShowOverThousandPhrases(services, page);
    for (auto _ : state) {
        // The sheet is opened straight through the model, without the navigation keys, so the
        // figure has no key lookup in it.
        page.controller->model().showSpeakAnnouncementsSheet();
        services.settle();
        state.PauseTiming();
        spokenBenchClose(services, page);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_SpokenContentAnnouncementsSheet1000Phrases)->Unit(benchmark::kMillisecond);

void BM_SpokenContentPhraseEditor1000Phrases(benchmark::State& state) {
    if (!haveWidgets(state)) return;
    BenchServices services(kOwnWarningsOnly);
    SpokenBenchPage page;
    spokenBenchShowOverThousandPhrases(services, page);
    auto& model = page.controller->model();
    // The announcements sheet is opened once and stays open, since the editor belongs on top of
    // it. Only the editor opens and closes in the loop, so the sheet's own cost stays out of the
    // figure.
    model.showSpeakAnnouncementsSheet();
    services.settle();
    for (auto _ : state) {
        model.showPhraseEditor();
        services.settle();
        state.PauseTiming();
        model.speakAnnouncementsPhraseEditSheetVisible = false;
        services.settle();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_SpokenContentPhraseEditor1000Phrases)->Unit(benchmark::kMillisecond);

} // namespace
