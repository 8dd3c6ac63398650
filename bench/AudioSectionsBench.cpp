// Audio page sections, on test services:
//  - reveals: from revealElementForKey("AX_HEADPHONES.<address>") with two
//    earbuds paired to that pair's sheet open, and from
//    revealElementForKey("AX_BG_SOUND_SELECT_HEADER") to the sound sheet open
//    (page built beforehand; the reveal opens it as search does);
//  - catalogue: a server report of 500 sounds handed to the controller, the
//    entries rebuilt and the open sound sheet redrawn;
//  - progress: one progress report of a download (the post to the main
//    queue, the rebuild and the redraw of the open sheet);
//  - earbud refresh: the headphone list rebuilt from 20 paired earbuds.
// The target for each is under one frame (16 ms); the progress report is
// reported as it comes.

#include "BenchSupport.h"
#include "PaneWindowSupport.h"
#include "Extension/BrivelPrefSettings.h"
#include "Framework/NavigationModel.h"
#include "Pages/Audio/BVPAudioViewController.h"
#include "Pages/Audio/BVPAudioViewVistra.h"
#include "Platform/Simulated/SimulatedBackgroundSoundServer.h"
#include "Platform/Simulated/SimulatedBackgroundSoundSettings.h"
#include "Platform/Simulated/SimulatedTunePipSettingManager.h"
#include "Vistra/HostingWidget.h"
#include "Vistra/Inspector.h"
#include "Vistra/Vistra.h"

#include <benchmark/benchmark.h>
#include <memory>

namespace {

using Platform::ScriptedDelivery;

class AudioSectionsEnvironment : public BenchServices {
public:
    AudioSectionsEnvironment() : BenchServices(kOwnWarningsOnly) {
        Platform::SimulatedTunePipSettingManager::shared().delivery.mode = ScriptedDelivery::Mode::CallingThread;
        Platform::SimulatedBackgroundSoundServer::shared().delivery.mode = ScriptedDelivery::Mode::CallingThread;
        Platform::SimulatedBackgroundSoundSettings::shared().updateDelivery.mode = ScriptedDelivery::Mode::CallingThread;
    }
    ~AudioSectionsEnvironment() { NavigationModel::shared().setPanelNavigationPath({}); }
};

QString audioBenchAddress(int i) { return QStringLiteral("AA:BB:CC:DD:%1:%2").arg(i / 100, 2, 10, QLatin1Char('0')).arg(i % 100, 2, 10, QLatin1Char('0')); }

// The audio page built around the controller's model, in a window whose
// navigation stack shows it as the host does, on the audio page.
struct AudioBenchPage {
    BVPAudioViewController controller;
    PaneWindowWithPage shown{BVPPanel::audio, BVPAudioViewVistra::make(*controller.model())};
    explicit AudioBenchPage(AudioSectionsEnvironment& environment) {
        NavigationModel::shared().setPanelNavigationPath({BVPPanel(BVPPanel::audio)});
        environment.settle();
    }
};

void closeAudioBenchSheets(AudioBenchPage& audio, AudioSectionsEnvironment& environment) {
    audio.controller.model()->headphoneSheetHeadphones = nullptr;
    audio.controller.model()->backgroundSoundsSheetVisible = false;
    NavigationModel::shared().setPanelNavigationPath({});  // the reveal comes from elsewhere, as from search
    environment.settle();
}

void BM_RevealOneEarbudsSheet(benchmark::State& state) {
    if (!haveWidgets(state)) return;
    AudioSectionsEnvironment environment;
    for (int i = 0; i < 2; ++i)
        Platform::SimulatedTunePipSettingManager::shared().pair(audioBenchAddress(i), QStringLiteral("Earbuds %1").arg(i));
    AudioBenchPage audio(environment);
    BrivelPrefSettings settings(NavigationModel::shared());
    const QString key = QStringLiteral("AX_HEADPHONES.") + audioBenchAddress(1);
    for (auto _ : state) {
        state.PauseTiming();
        closeAudioBenchSheets(audio, environment);
        state.ResumeTiming();
        settings.revealElementForKey(key);
        environment.settle();
    }
    if (!Vistra::Inspector(*audio.shown.page).sheet().isOpen()) state.SkipWithError("the earbuds' sheet did not open");
}
BENCHMARK(BM_RevealOneEarbudsSheet)->Unit(benchmark::kMillisecond);

void BM_RevealBackgroundSoundSheet(benchmark::State& state) {
    if (!haveWidgets(state)) return;
    AudioSectionsEnvironment environment;
    AudioBenchPage audio(environment);
    BrivelPrefSettings settings(NavigationModel::shared());
    for (auto _ : state) {
        state.PauseTiming();
        closeAudioBenchSheets(audio, environment);
        state.ResumeTiming();
        settings.revealElementForKey(QStringLiteral("AX_BG_SOUND_SELECT_HEADER"));
        environment.settle();
    }
    if (!Vistra::Inspector(*audio.shown.page).sheet().isOpen()) state.SkipWithError("the sound sheet did not open");
}
BENCHMARK(BM_RevealBackgroundSoundSheet)->Unit(benchmark::kMillisecond);

std::vector<Platform::BackgroundSoundAsset> audioBenchAssets(int count, int generation) {
    std::vector<Platform::BackgroundSoundAsset> assets;
    for (int i = 0; i < count; ++i)
        assets.push_back({QStringLiteral("Sound%1").arg(i), 1 + i % 16, 1000000 + i, (i + generation) % 3 == 0, false});
    return assets;
}

void BM_BackgroundSoundCatalogueOf500(benchmark::State& state) {
    if (!haveWidgets(state)) return;
    AudioSectionsEnvironment environment;
    AudioBenchPage audio(environment);
    audio.controller.model()->openBackgroundSoundsSheet();
    environment.settle();
    int generation = 0;
    for (auto _ : state) {
        Platform::SimulatedBackgroundSoundServer::shared().setAssets(audioBenchAssets(500, ++generation));
        environment.settle();
    }
    if (audio.controller.model()->backgroundListEntries->size() != 500) state.SkipWithError("the catalogue was not shown");
}
BENCHMARK(BM_BackgroundSoundCatalogueOf500)->Unit(benchmark::kMillisecond);

void BM_BackgroundSoundProgressReport(benchmark::State& state) {
    if (!haveWidgets(state)) return;
    AudioSectionsEnvironment environment;
    auto& server = Platform::SimulatedBackgroundSoundServer::shared();
    server.setAssets(audioBenchAssets(16, 1));
    AudioBenchPage audio(environment);
    audio.controller.model()->openBackgroundSoundsSheet();
    environment.settle();
    double progress = 0;
    for (auto _ : state) {
        progress = progress >= 0.9 ? 0.1 : progress + 0.1;
        server.report({{QStringLiteral("Sound1"), progress}});
        environment.settle();
    }
}
BENCHMARK(BM_BackgroundSoundProgressReport)->Unit(benchmark::kMicrosecond);

void BM_EarbudRefreshOf20(benchmark::State& state) {
    AudioSectionsEnvironment environment;
    auto& manager = Platform::SimulatedTunePipSettingManager::shared();
    for (int i = 0; i < 20; ++i) manager.pair(audioBenchAddress(i), QStringLiteral("Earbuds %1").arg(i));
    BVPAudioViewController controller;
    environment.settle();
    for (auto _ : state) {
        controller._updateTunePipSettings();
        environment.settle();
    }
    if (controller.model()->getHeadphoneList().size() != 20) state.SkipWithError("the earbuds were not listed");
}
BENCHMARK(BM_EarbudRefreshOf20)->Unit(benchmark::kMillisecond);

} // namespace
