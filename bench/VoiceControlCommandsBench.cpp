// The voice-control commands model and sheet with 500 built-in and 1,000
// custom commands: building the model, one search keystroke, one conflict
// check, and the sheet's first build. Targets: 50 ms, 16 ms, 16 ms, 200 ms.

#include "BenchSupport.h"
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

constexpr int kBenchBuiltInCommands = 500;
constexpr int kBenchCustomCommands = 1000;

// Test services holding the commands the figures are measured on.
class VoiceCommandsEnvironment : public BenchServices {
public:
    VoiceCommandsEnvironment() : BenchServices(kOwnWarningsOnly) {
        auto& dictation = Platform::Services::current().dictation();
        QVariantList groups;
        for (int g = 0; g < 10; ++g) {
            QVariantList commands;
            for (int c = 0; c < kBenchBuiltInCommands / 10; ++c) {
                const QString id = QStringLiteral("Bench.%1.%2").arg(g).arg(c);
                commands << QVariantMap{
                    {"Identifier", id},
                    {"Phrases", QVariantMap{{"en_US", QStringList{QStringLiteral("built in phrase %1 %2").arg(g).arg(c)}}}},
                    {"NewForDevice", c % 3 == 0}};
            }
            groups << QVariantMap{{"Identifier", QStringLiteral("Bench.Group.%1").arg(g)},
                                  {"Names", QVariantMap{{"en_US", QStringLiteral("Group %1").arg(g)}}},
                                  {"Commands", commands}};
        }
        const QVariantMap languages{{"en_US", QVariantMap{{"EngineType", 1}, {"Installed", true}}},
                                    {"fr_FR", QVariantMap{{"EngineType", 1}, {"Installed", true}}}};
        dictation.setCatalogue(*Platform::Dictation::DictationCommandCatalogue::fromPropertyList(
            QVariantMap{{"Languages", languages}, {"Groups", groups}}));
        QVariantMap table;
        for (int i = 0; i < kBenchCustomCommands; ++i)
            table.insert(QUuid::createUuid().toString(QUuid::WithoutBraces),
                         QVariantMap{{"Custom", true},
                                     {"Locale", "en_US"},
                                     {"CustomType", "URL"},
                                     {"CustomURLStrings", QStringList{"https://example.org"}},
                                     {"CustomCommands", QVariantMap{{"en_US", QStringList{QStringLiteral("custom phrase %1").arg(i % 700)}}}}});
        Platform::Services::current().preferences().setValue(Platform::Dictation::DictationPreferences::domain,
                                                             Platform::Dictation::DictationPreferences::commandTableKey,
                                                             table);
        dictation.preferences().setLocaleIdentifier("en_US");
        settle();
    }
};

void BM_VoiceControlCommandsModelConstruction(benchmark::State& state) {
    VoiceCommandsEnvironment environment;
    for (auto _ : state) {
        auto model = std::make_unique<VoiceControlCommandsModel>();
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
        for (QDialog* dialog : page.findChildren<QDialog*>())
            if (dialog->isVisible()) sheet = dialog;
        if (!sheet) {
            state.SkipWithError("the sheet did not open");
            break;
        }
        benchmark::DoNotOptimize(sheet->grab());
        state.PauseTiming();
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
BENCHMARK(BM_VoiceControlCommandsSheetFirstBuild)->Unit(benchmark::kMillisecond)->Iterations(5);
