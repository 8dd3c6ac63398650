// Audio page figures, on test services with the system-sound switch offered:
//  - first build: the audio controller made as the registry makes it (it
//    reads the page, works out the headphone status and builds its own
//    page view) and the registry's page built around its model and shown;
//  - reveal: from revealElementForKey("AX_PLAY_SYSTEM_SOUNDS") to the audio
//    page on screen with the system-sounds row in view, the page built.
// The target for each is under one frame (16 ms).

#include "BenchSupport.h"
#include "PaneWindowSupport.h"
#include "Extension/BrivelPrefSettings.h"
#include "Framework/NavigationModel.h"
#include "Pages/Audio/BVPAudioViewController.h"
#include "Pages/Audio/BVPAudioViewVistra.h"
#include "Platform/PreferenceStore.h"
#include "Platform/Services.h"
#include "Vistra/Vistra.h"

#include <QApplication>
#include <benchmark/benchmark.h>
#include <memory>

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
    PaneWindowWithPage shown(BVPPanel::audio, BVPAudioViewVistra::make(*controller.model()));
    timeRevealsInPaneWindow(state, environment, *shown.window, kAudioRevealedKey);
}
BENCHMARK(BM_RevealAudioSystemSounds)->Unit(benchmark::kMillisecond);

} // namespace
