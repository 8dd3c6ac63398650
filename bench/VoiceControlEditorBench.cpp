// The classic command editor refreshing its controls for a command with
// several action types (menu, web address, three files, paste text), as a
// creation window shows it. Target: 5 ms.

#include "BenchSupport.h"
#include "Pages/VoiceControl/BVPVoiceControlCommandEditingViewController.h"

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

} // namespace

BENCHMARK(BM_VoiceControlEditorRefreshControls)->Unit(benchmark::kMillisecond);
