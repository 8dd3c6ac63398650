// Hearing-devices page figures, on test services with the page's gate open,
// a reachable paired pair offering every control and the simulated server
// answering on the calling thread:
//  - first build: the controller made as the registry makes it and the page
//    built around its model and shown, until the paired device's controls
//    (every section) are on screen;
//  - reveal: from revealElementForKey("AX_HEARING_AIDS_TREBLE") to the page on
//    screen with the treble row in view;
//  - a nearby list of 100 devices: entries rebuilt and the page updated;
//  - a burst of 1,000 property updates: each posted to the main queue,
//    written to the device and refreshed into the paired entry, no page
//    shown (the figure is per update).
// The target for the first three is under one frame (16 ms).

#include "BenchSupport.h"
#include "PaneWindowSupport.h"
#include "Extension/BrivelPrefSettings.h"
#include "Framework/NavigationModel.h"
#include "Pages/HearingDevices/BVPHearingAidsViewController.h"
#include "Pages/HearingDevices/BVPHearingAidsViewVistra.h"
#include "Platform/FeatureFlagService.h"
#include "Platform/Services.h"
#include "Platform/Simulated/SimulatedHearingAids.h"
#include "Vistra/Vistra.h"

#include <QApplication>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

using namespace Vistra;

const QString kHearingRevealedKey = QStringLiteral("AX_HEARING_AIDS_TREBLE");

class HearingDevicesEnvironment : public BenchServices {
public:
    HearingDevicesEnvironment() : BenchServices(kOwnWarningsOnly) {
        Platform::FeatureFlagService& flags = Platform::Services::current().featureFlags();
        flags.simulateCapability(QStringLiteral("LowEnergyAudioHearingAidsV2"), true);
        flags.simulateEnabled(QStringLiteral("Accessibility"), QStringLiteral("Jyx_HearingAids"), true);
        server().delivery.mode = Platform::ScriptedDelivery::Mode::CallingThread;
        Platform::SimulatedHearingAidSettings::shared().updateDelivery.mode =
            Platform::ScriptedDelivery::Mode::CallingThread;
        Platform::SimulatedHearingAidSettings::shared().setPairedHearingAids(QVariantMap{{"Name", "Sol"}});
        server().setHearingAidReachable(true);
        server().setNearbyDevices({Platform::HearingAidDevice::examplePair(QStringLiteral("HA-1"), QStringLiteral("Sol"))});
    }
    ~HearingDevicesEnvironment() { NavigationModel::shared().setPanelNavigationPath({}); }
    static Platform::SimulatedHearingAidServer& server() { return Platform::SimulatedHearingAidServer::shared(); }
};

// A controller with its page shown and the paired device listed.
struct HearingShownPage {
    explicit HearingShownPage(HearingDevicesEnvironment& environment)
        : controller(std::make_unique<BVPHearingAidsViewController>()),
          page(BVPHearingAidsViewVistra::make(*controller->model())) {
        page->resize(640, 720);
        page->show();
        environment.settle();
    }
    ~HearingShownPage() { page.reset(); }
    std::unique_ptr<BVPHearingAidsViewController> controller;
    std::unique_ptr<QWidget> page;
};

void BM_HearingDevicesPageFirstBuild(benchmark::State& state) {
    if (!haveWidgets(state)) return;
    HearingDevicesEnvironment environment;
    timePageFirstBuilds(
        state, environment, [] { return std::make_unique<BVPHearingAidsViewController>(); },
        [](auto& owner) { return BVPHearingAidsViewVistra::make(*owner.model()); });
}
BENCHMARK(BM_HearingDevicesPageFirstBuild)->Unit(benchmark::kMillisecond);

void BM_RevealHearingTreble(benchmark::State& state) {
    if (!haveWidgets(state)) return;
    HearingDevicesEnvironment environment;
    BVPHearingAidsViewController controller;
    PaneWindowWithPage shown(BVPPanel::hearingAids, BVPHearingAidsViewVistra::make(*controller.model()));
    timeRevealsInPaneWindow(state, environment, *shown.window, kHearingRevealedKey);
}
BENCHMARK(BM_RevealHearingTreble)->Unit(benchmark::kMillisecond);

// The server reports 100 devices again (the same identifiers, so the rows
// stay), or, with sameDevices false, another 100 each time (every row new).
void hearingNearbyLists(benchmark::State& state, bool sameDevices) {
    if (!haveWidgets(state)) return;
    HearingDevicesEnvironment environment;
    Platform::SimulatedHearingAidSettings::shared().setPairedHearingAids(QVariant());
    HearingShownPage shown(environment);
    Platform::HearingAidDevices devices[2];
    for (int list = 0; list < 2; ++list)
        for (int i = 0; i < 100; ++i) {
            auto d = Platform::HearingAidDevice::examplePair(
                sameDevices ? QStringLiteral("N%1").arg(i) : QStringLiteral("N%1-%2").arg(list).arg(i),
                QStringLiteral("Pair %1 %2").arg(i).arg(list));
            d->paired = false;
            devices[list] << d;
        }
    int turn = 0;
    for (auto _ : state) {
        HearingDevicesEnvironment::server().setNearbyDevices(devices[turn++ % 2]);
        environment.settle();
    }
    if (shown.controller->model()->availableHearingAids->size() != 100) state.SkipWithError("the list was not shown");
}
void BM_HearingNearbyListOf100(benchmark::State& state) { hearingNearbyLists(state, true); }
BENCHMARK(BM_HearingNearbyListOf100)->Unit(benchmark::kMillisecond);
void BM_HearingNearbyListOf100New(benchmark::State& state) { hearingNearbyLists(state, false); }
BENCHMARK(BM_HearingNearbyListOf100New)->Unit(benchmark::kMillisecond);

void BM_HearingPropertyUpdateBurst(benchmark::State& state) {
    if (!haveWidgets(state)) return;
    HearingDevicesEnvironment environment;
    // The controller with its paired device listed; no page is shown, so the
    // figure is the post, the device write and the entry's refresh.
    BVPHearingAidsViewController controller;
    controller.viewDidAppear();
    environment.settle();
    if (!controller.currentHearingDevice()) state.SkipWithError("no paired device");
    const QString key = QString::number(Platform::HearingProperty::leftMixedVolume);
    int round = 0;
    for (auto _ : state) {
        for (int i = 0; i < 1000; ++i)
            HearingDevicesEnvironment::server().reportPropertyUpdate(
                {{QStringLiteral("HA-1"), QVariantMap{{key, double((round * 1000 + i) % 100) / 100.0}}}});
        environment.settle();
        ++round;
    }
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_HearingPropertyUpdateBurst)->Unit(benchmark::kMillisecond);

} // namespace
