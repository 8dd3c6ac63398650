// The voice-control commands model and sheet with 500 built-in and 1,000
// custom commands: building the model, one search keystroke, one conflict
// check, and the sheet's first build. Targets: 50 ms, 16 ms, 16 ms, 200 ms.

#include "BenchSupport.h"
#include "VoiceControlBenchSupport.h"
#include "Pages/VoiceControl/VoiceControlCommandSheetView.h"
#include "Pages/VoiceControl/VoiceControlCommandsModel.h"
#include "Platform/Dictation/DictationCommandCatalogue.h"
#include "Platform/Dictation/DictationServices.h"
#include "Platform/PreferenceStore.h"
#include "Platform/Services.h"
#include "Vistra/HostingWidget.h"
#include "Vistra/Vistra.h"

#include <QDialog>
#include <QUuid>
#include <benchmark/benchmark.h>

namespace {

// Divided evenly over the ten groups, 50 commands each; keep it a multiple of ten or the remainder
// is dropped.
constexpr int kBenchBuiltInCommands = 500;
// More than the 700 distinct phrases, so 300 phrases are stored twice.
constexpr int kBenchCustomCommands = 1000;

// Test services holding the commands the figures are measured on.
class VoiceCommandsEnvironment : public BenchServices {
public:
    // The base class puts the test services in place before the commands are written to them.
    // Models are created after this object so that they find the commands.
    VoiceCommandsEnvironment() : BenchServices(kOwnWarningsOnly) {
        installVoiceControlBenchCommands(kBenchBuiltInCommands, kBenchCustomCommands, {"en_US", "fr_FR"});
        settle();
    }
};

void BM_VoiceControlCommandsModelConstruction(benchmark::State& state) {
    VoiceCommandsEnvironment environment;
    for (auto _ : state) {
        auto model = std::make_unique<VoiceControlCommandsModel>();
        // Reading the groups puts any work needed to produce them inside the timing.
        benchmark::DoNotOptimize(model->groups->size());
        state.PauseTiming();
        model.reset();  // the model goes outside the timing
        environment.settle();
        state.ResumeTiming();
    }
}

void BM_VoiceControlCommandsSearchKeystroke(benchmark::State& state) {
    VoiceCommandsEnvironment environment;
    VoiceControlCommandsModel model;
    bool longer = false;
    for (auto _ : state) {
        // The text alternates between "phrase " and "phrase 1", so each pass is a real change of
        // the search, as a typed or deleted character would be.
        model.searchString = longer ? QStringLiteral("phrase 1") : QStringLiteral("phrase ");
        longer = !longer;
        benchmark::DoNotOptimize(model.groups->size());
    }
}

void BM_VoiceControlCommandsRecheckConflicts(benchmark::State& state) {
    VoiceCommandsEnvironment environment;
    VoiceControlCommandsModel model;
    for (auto _ : state) model.recheckConflicts();
}

// From the page asking for the sheet to the sheet open, laid out and painted once.
void BM_VoiceControlCommandsSheetFirstBuild(benchmark::State& state) {
    if (!haveWidgets(state)) return;
    VoiceCommandsEnvironment environment;
    // Stands in for the page's model: one flag that opens and closes the sheet. It is declared
    // before the page, whose builder refers to it.
    class Presenter : public Platform::ObservableObject {
    public:
        Platform::Published<bool> showing{this, false};
    } presenter;
    Vistra::HostingWidget page(
        [&presenter] {
            return Vistra::Button("Commands…", [] {})
                .sheet(Vistra::bind(presenter.showing), [] { return VoiceControlCommandSheetView(); });
        },
        {&presenter});
    page.resize(500, 300);
    page.show();
    environment.settle();
    QCoreApplication::processEvents();
    for (auto _ : state) {
        presenter.showing = true;
        environment.settle();
        QCoreApplication::processEvents();
        QDialog* sheet = nullptr;
        // Dialogs that are hidden but still children of the page are found as well, so only a
        // visible one counts as the open sheet.
        for (QDialog* dialog : page.findChildren<QDialog*>())
            if (dialog->isVisible()) sheet = dialog;
        if (!sheet) {
            state.SkipWithError("the sheet did not open");
            break;
        }
        // grab() renders the widget into a pixmap, which brings layout and painting into the timed
        // part.
        benchmark::DoNotOptimize(sheet->grab());
        state.PauseTiming();
        // The sheet is closed and pending events are handled with the clock stopped, so the next
        // pass starts from a closed sheet.
        presenter.showing = false;
        environment.settle();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
}

} // namespace

BENCHMARK(BM_VoiceControlCommandsModelConstruction)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_VoiceControlCommandsSearchKeystroke)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_VoiceControlCommandsRecheckConflicts)->Unit(benchmark::kMillisecond);
// A fixed count of five replaces the library's own choice, which would repeat this slow step until
// enough time had passed.
BENCHMARK(BM_VoiceControlCommandsSheetFirstBuild)->Unit(benchmark::kMillisecond)->Iterations(5);
