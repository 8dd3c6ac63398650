// The classic commands customization sheet with 500 built-in commands (in
// three languages) and 1,000 custom ones: its first show, laid out and
// painted once; one search keystroke; the widest built-in phrase of every
// language. Targets: 100 ms, 16 ms, 50 ms.

#include "BenchSupport.h"
#include "Pages/VoiceControl/BVPVoiceControlCommandCustomizationViewController.h"
#include "Platform/Dictation/DictationCommandCatalogue.h"
#include "Platform/Dictation/DictationServices.h"
#include "Platform/PreferenceStore.h"
#include "Platform/Services.h"

#include <QCoreApplication>
#include <QUuid>
#include <benchmark/benchmark.h>

namespace {

constexpr int kCustomizationBuiltIns = 500;
constexpr int kCustomizationCustoms = 1000;

class CustomizationEnvironment : public BenchServices {
public:
    CustomizationEnvironment() : BenchServices(kOwnWarningsOnly) {
        auto& dictation = Platform::Services::current().dictation();
        QVariantList groups;
        for (int g = 0; g < 10; ++g) {
            QVariantList commands;
            for (int c = 0; c < kCustomizationBuiltIns / 10; ++c)
                commands << QVariantMap{
                    {"Identifier", QStringLiteral("Bench.%1.%2").arg(g).arg(c)},
                    {"Phrases", QVariantMap{{"en_US", QStringList{QStringLiteral("built in phrase %1 %2").arg(g).arg(c)}},
                                            {"fr_FR", QStringList{QStringLiteral("phrase intégrée %1 %2").arg(g).arg(c)}},
                                            {"de_DE", QStringList{QStringLiteral("eingebaute Phrase %1 %2").arg(g).arg(c)}}}}};
            groups << QVariantMap{{"Identifier", QStringLiteral("Bench.Group.%1").arg(g)},
                                  {"Names", QVariantMap{{"en_US", QStringLiteral("Group %1").arg(g)}}},
                                  {"Commands", commands}};
        }
        QVariantMap languages;
        for (const char* locale : {"en_US", "fr_FR", "de_DE"})
            languages.insert(QString::fromLatin1(locale), QVariantMap{{"EngineType", 1}, {"Installed", true}});
        dictation.setCatalogue(*Platform::Dictation::DictationCommandCatalogue::fromPropertyList(
            QVariantMap{{"Languages", languages}, {"Groups", groups}}));
        QVariantMap table;
        for (int i = 0; i < kCustomizationCustoms; ++i)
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

// A fresh sheet each round: made, shown on its window, laid out and painted.
void BM_VoiceControlCustomizationFirstShow(benchmark::State& state) {
    if (!haveWidgets(state)) return;
    CustomizationEnvironment environment;
    QWidget host;
    host.resize(800, 600);
    host.show();
    QCoreApplication::processEvents();
    for (auto _ : state) {
        auto sheet = std::make_unique<BVPVoiceControlCommandCustomizationViewController>();
        sheet->showCommandsCustomizationSheetForWindow(&host);
        environment.settle();
        QCoreApplication::processEvents();
        benchmark::DoNotOptimize(sheet->window()->grab());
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

BENCHMARK(BM_VoiceControlCustomizationFirstShow)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_VoiceControlCustomizationSearchKeystroke)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_VoiceControlCustomizationMinimumCommandWidth)->Unit(benchmark::kMillisecond);
