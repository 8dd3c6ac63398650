// The classic commands customization sheet with 500 built-in commands (in
// three languages) and 1,000 custom ones: its first show, laid out and
// painted once; one search keystroke; the widest built-in phrase of every
// language. Targets: 100 ms, 16 ms, 50 ms.

#include "BenchSupport.h"
#include "VoiceControlBenchSupport.h"
#include "Pages/VoiceControl/BVPVoiceControlCommandCustomizationViewController.h"
#include "Platform/Dictation/DictationCommandCatalogue.h"
#include "Platform/Dictation/DictationServices.h"
#include "Platform/PreferenceStore.h"
#include "Platform/Services.h"

#include <QCoreApplication>
#include <QUuid>
#include <benchmark/benchmark.h>

namespace {

// Times three operations of one sheet controller, each over the same installed commands. Each
// benchmark stops at once when haveWidgets says no, then makes a CustomizationEnvironment before
// any sheet, so the commands are in place when a controller first looks for them. The first-show
// benchmark makes a new controller every round, while the other two keep one for the whole run. A
// sheet that was shown is ended through sheetDidEnd before its host window and the environment go
// away.
constexpr int kCustomizationBuiltIns = 500;
constexpr int kCustomizationCustoms = 1000;

class CustomizationEnvironment : public BenchServices {
public:
    CustomizationEnvironment() : BenchServices(kOwnWarningsOnly) {
        installVoiceControlBenchCommands(kCustomizationBuiltIns, kCustomizationCustoms, {"en_US", "fr_FR", "de_DE"});
        settle();
    }
};

// A fresh sheet each round: made, shown on its window, laid out and painted.
void BM_VoiceControlCustomizationFirstShow(benchmark::State& state) {
    if (!haveWidgets(state)) return;
    CustomizationEnvironment environment;
    QWidget host;
    host.resize(800, 600);
    host.show();
    // Handles the host window's own show events now, so that the first round does not pay for
    // them.
    QCoreApplication::processEvents();
    for (auto _ : state) {
        auto sheet = std::make_unique<BVPVoiceControlCommandCustomizationViewController>();
        sheet->showCommandsCustomizationSheetForWindow(&host);
        environment.settle();
        QCoreApplication::processEvents();
        benchmark::DoNotOptimize(sheet->window()->grab());
        // Ending and destroying the sheet, and the work that queues, stay out of the figure.
        state.PauseTiming();
        sheet->sheetDidEnd(sheet->window(), 0);
        sheet.reset();
        environment.settle();
        state.ResumeTiming();
    }
}

void BM_VoiceControlCustomizationSearchKeystroke(benchmark::State& state) {
    if (!haveWidgets(state)) return;
    CustomizationEnvironment environment;
    QWidget host;
    host.resize(800, 600);
    host.show();
    BVPVoiceControlCommandCustomizationViewController sheet;
    sheet.showCommandsCustomizationSheetForWindow(&host);
    environment.settle();
    QCoreApplication::processEvents();
    bool longer = false;
    for (auto _ : state) {
        // The text alternates "phrase ", "phrase 1", "phrase ", so each round sets a text that
        // differs from the one before it.
        sheet.searchField()->setText(longer ? QStringLiteral("phrase 1") : QStringLiteral("phrase "));
        longer = !longer;
        benchmark::DoNotOptimize(sheet.numberOfRowsInTableView());
    }
    sheet.sheetDidEnd(sheet.window(), 0);
}

void BM_VoiceControlCustomizationMinimumCommandWidth(benchmark::State& state) {
    if (!haveWidgets(state)) return;
    CustomizationEnvironment environment;
    BVPVoiceControlCommandCustomizationViewController sheet;
    for (auto _ : state) benchmark::DoNotOptimize(sheet.minimumCommandWidth());
}

} // namespace

// The count is fixed because untimed teardown does not count towards the time the library fills
// when it picks the number of rounds itself.
BENCHMARK(BM_VoiceControlCustomizationFirstShow)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_VoiceControlCustomizationSearchKeystroke)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_VoiceControlCustomizationMinimumCommandWidth)->Unit(benchmark::kMillisecond);
