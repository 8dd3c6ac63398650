// The classic command editor refreshing its controls for a command with
// several action types (menu, web address, three files, paste text), as a
// creation window shows it. Target: 5 ms.
// The application lists of voice control over 1,000 desktop entries: the
// main thread's longest turn while they fill (one frame, 16 ms).

#include "BenchSupport.h"
#include "Pages/VoiceControl/BVPVoiceControlCommandEditingViewController.h"
#include "Pages/VoiceControl/VoiceControlCommandSheetView.h"
#include "Platform/Dictation/DictationServices.h"
#include "Platform/Localization.h"
#include "Vistra/HostingWidget.h"
#include "Vistra/Inspector.h"

#include <QCoreApplication>
#include <QUrl>
#include <QVariantMap>
#include <benchmark/benchmark.h>

namespace {

void BM_VoiceControlEditorRefreshControls(benchmark::State& state) {
    if (!haveWidgets(state)) return;
    BenchServices environment(kOwnWarningsOnly);
    BVPVoiceControlCommandEditingViewController editor;
    QVariantList payload{QVariantMap{{"CustomPasteBoardType", QStringLiteral("text/plain")},
                                     {"CustomPasteBoardData", QByteArray("Kind regards")}}};
    editor.setUpViewForCreationWindowForAppPID(
        QCoreApplication::applicationPid(),
        {{6, {QUrl("https://example.org/a")}},
         {5, {QUrl::fromLocalFile("/tmp/a.txt"), QUrl::fromLocalFile("/tmp/b.txt"), QUrl::fromLocalFile("/tmp/c.txt")}},
         {4, payload},
         {1, {QStringLiteral("Edit"), QStringLiteral("Paste and Match Style")}}});
    editor.view()->resize(520, 420);
    editor.view()->show();
    environment.settle();
    for (auto _ : state) {
        editor.updateControlStates();
        benchmark::DoNotOptimize(editor.actionPopUpButton()->text());
    }
}

// Each round: the commands sheet (the built-in catalogue) made and shown
// with a new custom command chosen (its application picker showing), and
// the classic editor set up and shown, while the applications folder holds
// 1,000 entries; then the main queue's turns until both lists are whole.
// Every step on the main thread is timed on its own: longest_main_turn_ms
// is the longest over every round (how long a keystroke or click waits at
// worst); background_ms the reading off it.
void BM_VoiceControlApplicationListsThousandEntries(benchmark::State& state) {
    if (!haveWidgets(state)) return;
    BenchServices services(kOwnWarningsOnly);
    Platform::Services::current().dictation().preferences().setLocaleIdentifier("en_US");  // the built-in catalogue
    writeBenchApplicationEntries(1000);
    services.settle();
    Platform::VirtualScheduler& scheduler = *Platform::Services::current().virtualScheduler();
    double longestTurn = 0;
    double background = 0;
    const auto timed = [&longestTurn](const auto& step) {
        const auto start = std::chrono::steady_clock::now();
        step();
        longestTurn = std::max(longestTurn,
                               std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    };
    for (auto _ : state) {
        scheduler.holdBackgroundWork(true);
        std::unique_ptr<VoiceControlCommandSheetView::State> sheet;
        timed([&sheet] { sheet = std::make_unique<VoiceControlCommandSheetView::State>(); });
        timed([&sheet] { VoiceControlCommandSheetView::addCustomCommand(*sheet->commandsModel); });
        Vistra::HostingWidget window([&sheet] { return VoiceControlCommandSheetView::content(*sheet); },
                                     std::vector<Platform::ObservableObject*>{sheet.get()});
        window.resize(760, 480);
        timed([&window] { window.show(); });
        longestTurn = std::max(longestTurn, services.settleTimingTurns().longestMs);
        BVPVoiceControlCommandEditingViewController editor;
        timed([&editor] {
            editor.setUpViewForPreferencesWindow();
            editor.view()->show();
        });
        longestTurn = std::max(longestTurn, services.settleTimingTurns().longestMs);
        scheduler.holdBackgroundWork(false);
        const auto start = std::chrono::steady_clock::now();
        scheduler.runHeldBackgroundWork();
        background += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        longestTurn = std::max(longestTurn, services.settleTimingTurns().longestMs);
        const QString picker = Platform::localized("CommandManager.whenUsingApplication");
        if (editor.appPopUpButton()->count() < 1000 || Vistra::Inspector(window).rowWithText(picker).options().size() < 1000)
            state.SkipWithError("not every application was listed");
    }
    state.counters["longest_main_turn_ms"] = longestTurn;
    state.counters["background_ms"] = benchmark::Counter(background, benchmark::Counter::kAvgIterations);
}

} // namespace

BENCHMARK(BM_VoiceControlEditorRefreshControls)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_VoiceControlApplicationListsThousandEntries)->Unit(benchmark::kMillisecond);
