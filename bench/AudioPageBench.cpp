// Audio page figures, on test services with the system-sound switch offered:
//  - first build: the audio controller made as the registry makes it (it
//    reads the page, works out the headphone status and builds its own
//    page view) and the registry's page built around its model and shown;
//  - reveal: from revealElementForKey("AX_PLAY_SYSTEM_SOUNDS") to the audio
//    page on screen with the system-sounds row in view, the page built.
// The target for each is under one frame (16 ms).

#include "BenchSupport.h"
#include "Extension/BrivelPrefSettings.h"
#include "Framework/NavigationModel.h"
#include "Pages/Audio/BVPAudioViewController.h"
#include "Pages/Audio/BVPAudioViewVistra.h"
#include "Platform/PreferenceStore.h"
#include "Platform/Services.h"
#include "Vistra/Vistra.h"

#include <QApplication>
#include <benchmark/benchmark.h>

namespace {

using namespace Vistra;

const QString kAudioRevealedKey = QStringLiteral("AX_PLAY_SYSTEM_SOUNDS");

class AudioPageEnvironment : public BenchServices {
public:
    AudioPageEnvironment() : BenchServices(kOwnWarningsOnly) {
        Platform::Services::current().preferences().setValue(QStringLiteral("com.orvelle.brivel"),
                                                             QStringLiteral("ShouldShowSystemSoundCheckbox"), true);
    }
    ~AudioPageEnvironment() { NavigationModel::shared().setPanelNavigationPath({}); }
};

void BM_AudioPageFirstBuild(benchmark::State& state) {
    if (!haveWidgets(state)) return;
    AudioPageEnvironment environment;
    timePageFirstBuilds(
        state, environment, [] { return std::make_unique<BVPAudioViewController>(); },
        [](auto& owner) { return BVPAudioViewVistra::make(*owner.model()); });
}
BENCHMARK(BM_AudioPageFirstBuild)->Unit(benchmark::kMillisecond);

void BM_RevealAudioSystemSounds(benchmark::State& state) {
    if (!haveWidgets(state)) return;
    AudioPageEnvironment environment;
    BVPAudioViewController controller;
    QWidget* pageWidget = BVPAudioViewVistra::make(*controller.model());
    Binding<QVariantList> path(
        [] {
            QVariantList values;
            for (BVPPanel p : NavigationModel::shared().panelNavigationPath()) values << p.rawValue();
            return values;
        },
        [](const QVariantList&) {});
    auto destination = [pageWidget](const QVariant& value) {
        return value.toString() == BVPPanel(BVPPanel::audio).rawValue() ? View(Hosted(pageWidget)) : View();
    };
    auto window = std::make_unique<HostingWidget>(
        [path, destination] {
            return View(NavigationStack(path, Text(verbatim(QStringLiteral("Accessibility"))), destination));
        },
        std::vector<Platform::ObservableObject*>{&NavigationModel::shared()});
    window->resize(640, 720);
    window->show();
    BrivelPrefSettings settings(NavigationModel::shared());
    for (auto _ : state) {
        state.PauseTiming();
        NavigationModel::shared().setPanelNavigationPath({});
        environment.settle();
        state.ResumeTiming();
        settings.revealElementForKey(kAudioRevealedKey);
        environment.settle();
    }
    auto* row = window->findChild<QWidget*>(kAudioRevealedKey);
    if (!row || !row->isVisible() || NavigationModel::shared().elementKeyToReveal.get() != kAudioRevealedKey.toLower())
        state.SkipWithError("the row was not revealed");
    window.reset();
}
BENCHMARK(BM_RevealAudioSystemSounds)->Unit(benchmark::kMillisecond);

} // namespace
