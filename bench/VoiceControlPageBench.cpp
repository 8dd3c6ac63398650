// Voice-control page figures (targets in brackets): the page's first build
// with its controller made and read (16 ms); revealing an options-menu item
// on the built page (16 ms); a vocabulary reload of 10,000 phrases (16 ms);
// the vocabulary sheet's first build with 1,000 phrases (100 ms); importing
// a commands file of 1,000 entries (100 ms) and a vocabulary text file of
// 10,000 lines (200 ms).

#include "BenchSupport.h"
#include "Framework/NavigationModel.h"
#include "Pages/VoiceControl/BVPVoiceControlCommandImportWindowController.h"
#include "Pages/VoiceControl/BVPVoiceControlCommandPreferencesViewController.h"
#include "Pages/VoiceControl/BVPVoiceControlViewVistra.h"
#include "Pages/VoiceControl/VoiceControlVocabSheet.h"
#include "Platform/Dictation/DictationCommandFile.h"
#include "Platform/Dictation/DictationCommandKeys.h"
#include "Platform/Dictation/DictationServices.h"
#include "Platform/Dictation/VocabularyFile.h"
#include "Platform/PreferenceStore.h"
#include "Platform/Services.h"
#include "Vistra/HostingWidget.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

using Platform::Dictation::VoiceControlSettingsStore;

// Looks the store up through the current services on each call, so a benchmark must have made its
// BenchServices first.
VoiceControlSettingsStore& vcBenchStore() { return Platform::Services::current().dictation().voiceControlSettings(); }

// Gathers the phrases and hands them over in one addEntries call. The number in each text, "phrase
// 0" up to "phrase 999" for a count of 1,000, keeps them distinct.
void vcBenchAddPhrases(int count) {
    std::vector<Platform::Dictation::VocabularyEntry> entries;
    for (int i = 0; i < count; ++i) entries.push_back({QStringLiteral("phrase %1").arg(i), {}, "en_US", {}});
    vcBenchStore().addEntries(entries);
}

// Loads the view before handing the controller over, so callers can go straight to its model.
std::unique_ptr<BVPVoiceControlCommandPreferencesViewController> vcBenchController() {
    auto controller = std::make_unique<BVPVoiceControlCommandPreferencesViewController>();
    controller->loadView();
    return controller;
}

void BM_VoiceControlPageFirstBuild(benchmark::State& state) {
    if (!haveWidgets(state)) return;
    BenchServices environment(kOwnWarningsOnly);
    timePageFirstBuilds(state, environment, vcBenchController,
                        [](auto& controller) { return BVPVoiceControlViewVistra::make(*controller.model()); });
}
BENCHMARK(BM_VoiceControlPageFirstBuild)->Unit(benchmark::kMillisecond);

void BM_VoiceControlRevealOptionsItem(benchmark::State& state) {
    if (!haveWidgets(state)) return;
    BenchServices environment(kOwnWarningsOnly);
    auto controller = vcBenchController();
    // Declared after the controller and so destroyed before it, because the page is built around
    // the controller's model.
    std::unique_ptr<QWidget> page(BVPVoiceControlViewVistra::make(*controller->model()));
    page->resize(640, 720);
    page->show();
    environment.settle();
    NavigationModel& nav = NavigationModel::shared();
    for (auto _ : state) {
        // Setting the key only asks for the reveal; the settle that follows runs the work it
        // queued, so both belong to the timed part.
        nav.elementKeyToReveal = QStringLiteral("ax_voice_option_commands_export");
        environment.settle();
        state.PauseTiming();
        // Clears the key outside the timing, so that the next round sets it afresh instead of
        // assigning the value it already holds. The settle keeps the work of clearing out of the
        // next round.
        nav.elementKeyToReveal = QString();
        environment.settle();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_VoiceControlRevealOptionsItem)->Unit(benchmark::kMillisecond);

void BM_VoiceControlVocabularyReload(benchmark::State& state) {
    BenchServices environment(kOwnWarningsOnly);
    vcBenchAddPhrases(10000);
    BVPVoiceControlViewModel model;
    // Finishes whatever making the model queued, so the first round times its own reload and not
    // that one as well.
    environment.settle();
    for (auto _ : state) {
        model.updateVocabularyEntries();
        environment.settle();
    }
    // Reports how many phrases the model ended up with, so a figure taken over a shorter list than
    // the 10,000 added can be recognised.
    state.counters["phrases"] = double(model.vocabularyEntries.get().size());
}
BENCHMARK(BM_VoiceControlVocabularyReload)->Unit(benchmark::kMillisecond);

void BM_VoiceControlVocabSheetFirstBuild(benchmark::State& state) {
    if (!haveWidgets(state)) return;
    BenchServices environment(kOwnWarningsOnly);
    vcBenchAddPhrases(1000);
    timePageFirstBuilds(
        state, environment,
        [&environment] {
            // The model is settled before it is handed on, so the sheet is built from a model
            // whose queued work has already run.
            auto model = std::make_unique<BVPVoiceControlViewModel>();
            environment.settle();
            return model;
        },
        [](auto& model) {
            // The widget's closure refers to the model without owning it, so the model must
            // outlive the widget.
            return new Vistra::HostingWidget([&model] { return Vistra::View(VoiceControlVocabSheet{model}); });
        });
}
BENCHMARK(BM_VoiceControlVocabSheetFirstBuild)->Unit(benchmark::kMillisecond);

void BM_VoiceControlCommandsImport(benchmark::State& state) {
    if (!haveWidgets(state)) return;
    BenchServices environment(kOwnWarningsOnly);
    // Commands as an export writes them, each with its language.
    QVariantMap table;
    // Entry 7 has the key "command-7", pastes "text 7" and is spoken as "say 7". The keys are
    // distinct, so the map really holds 1,000 entries, the number each round is checked against.
    for (int i = 0; i < 1000; ++i)
        table.insert(QStringLiteral("command-%1").arg(i),
                     QVariantMap{{Platform::Dictation::kCommandLocaleKey, "en_US"},
                                 {Platform::Dictation::kCommandCustomTypeKey, "PasteText"},
                                 {Platform::Dictation::kCommandCustomPasteTextKey, QStringLiteral("text %1").arg(i)},
                                 {Platform::Dictation::kCommandCustomCommandsKey,
                                  QVariantMap{{"en_US", QStringList{QStringLiteral("say %1").arg(i)}}}}});
    QTemporaryDir dir;
    const QString path = QDir(dir.path()).filePath("commands.voicecommands");
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(*Platform::Dictation::DictationCommandFile::encode(table, QDateTime::currentDateTimeUtc(), std::nullopt));
    // Closing flushes the file, so the import reads all of it from the path.
    file.close();
    QWidget window;
    for (auto _ : state) {
        BVPVoiceControlCommandImportWindowController::defaultController().importFile(&window, path, {});
        environment.settle();
        // Checking the result and putting everything back for the next round are not part of the
        // import's time.
        state.PauseTiming();
        // An import that stores nothing is no figure of an import.
        if (const qsizetype stored = BVPVoiceControlCommandImportWindowController::storedCustomCommandCount();
            stored != table.size()) {
            state.SkipWithError(QStringLiteral("the import stored %1 of %2 commands")
                                    .arg(stored)
                                    .arg(table.size())
                                    .toStdString()
                                    .c_str());
            // SkipWithError only marks the run as failed and does not leave the loop by itself.
            break;
        }
        // Message boxes left open by the import would pile up from round to round. topLevelWidgets
        // returns a list of its own, so deleting a widget does not disturb the iteration.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->inherits("QMessageBox")) delete w;
        // Each round has to start without custom commands. Otherwise the stored count could match
        // the table because of an earlier round's import.
        Platform::Services::current().dictation().preferences().deleteAllCustomCommands();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_VoiceControlCommandsImport)->Unit(benchmark::kMillisecond);

void BM_VoiceControlVocabularyTextImport(benchmark::State& state) {
    BenchServices environment(kOwnWarningsOnly);
    QByteArray lines;
    // Writes one phrase to a line, from "phrase number 0" to "phrase number 9999", with no
    // duplicates among them.
    for (int i = 0; i < 10000; ++i) lines += "phrase number " + QByteArray::number(i) + "\n";
    QTemporaryDir dir;
    const QString path = QDir(dir.path()).filePath("vocabulary.txt");
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(lines);
    file.close();
    for (auto _ : state) {
        const auto outcome = Platform::Dictation::VocabularyFile::importFile(path, vcBenchStore());
        benchmark::DoNotOptimize(outcome.added);
        state.PauseTiming();
        // Empties the store for the active language and then removes the saved vocabulary
        // preference, both untimed, so that the next round adds the phrases anew instead of
        // meeting those already there.
        vcBenchStore().removeAllEntries(vcBenchStore().activeLocaleIdentifier());
        Platform::Services::current().preferences().remove(VoiceControlSettingsStore::domain,
                                                           VoiceControlSettingsStore::vocabularyKey);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_VoiceControlVocabularyTextImport)->Unit(benchmark::kMillisecond);

} // namespace
