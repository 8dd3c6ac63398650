// Text size: one step of the global slider with every row that follows the
// global size writing it (the store's global entry, each follower's keys, the
// notifications and the observers they wake), on a model with its five
// applications, its areas and 100 content-size applications; and making that
// model over 2,000 desktop entries in three folders, 100 of them with
// dynamic type, LargeTextCorbix on (the display page opening); and revealing
// the text-size slider, its sheet built with about 20 application rows.

#include "BenchSupport.h"
#include "Framework/NavigationModel.h"
#include "Pages/Display/BVPDisplayViewController.h"
#include "Pages/Display/BVPDisplayViewModel.h"
#include "Pages/Display/BVPDisplayViewVistra.h"
#include "Vistra/HostingWidget.h"
#include "Vistra/Inspector.h"
#include "Pages/FontsSettings/BVPFontsViewModel.h"
#include "Platform/FeatureFlagService.h"
#include "Platform/Services.h"

#include <QDir>
#include <QFile>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <memory>

namespace {

class FontsBenchEnvironment : public BenchServices {
public:
    // entries desktop entries in three folders, every dynamicEvery-th with dynamic type.
    explicit FontsBenchEnvironment(int entries = 2000, int dynamicEvery = 20) : BenchServices(kOwnWarningsOnly) {
        Platform::Services& services = Platform::Services::current();
        services.featureFlags().simulateEnabled("Accessibility", "LargeTextCorbix", true);
        services.featureFlags().simulateEnabled("Accessibility", "LargeMenus", true);
        for (const char* sandboxed : {"com.orvelle.mail", "com.orvelle.Notes"})
            QDir().mkpath(services.paths().home + "/Library/Containers/" + sandboxed + "/Data/Library/Preferences");
        const QStringList folders{services.paths().dataHome + "/applications",
                                  services.paths().dataDirs.first() + "/applications",
                                  services.paths().dataDirs.last() + "/applications"};
        for (int i = 0; i < entries; ++i) {
            const QString folder = folders[i % folders.size()];
            QDir().mkpath(folder);
            const QString id = QStringLiteral("org.example.App%1").arg(i, 4, 10, QLatin1Char('0'));
            QFile file(folder + "/" + id + ".desktop");
            if (!file.open(QIODevice::WriteOnly)) continue;
            QByteArray text = "[Desktop Entry]\nType=Application\nName=Application " + QByteArray::number(i) +
                              "\nName[de]=Anwendung " + QByteArray::number(i) + "\nExec=" + id.toUtf8() +
                              " %U\nIcon=" + id.toUtf8() + "\nComment=An application, with a comma\n";
            if (i % dynamicEvery == 0) text += "X-Brivel-DynamicType=true\n";
            file.write(text);
        }
    }
    ~FontsBenchEnvironment() {
        NavigationModel::shared().elementKeyToReveal = QString();
        NavigationModel::shared().elementKeyToRevealMain = QString();
    }
};

void BM_FontsGlobalSliderStep(benchmark::State& state) {
    FontsBenchEnvironment environment;
    BVPFontsViewModel model;
    environment.settle();  // the application rows listed
    state.counters["rows"] = double(model.supportedBundles().size());
    state.counters["following"] = double(model.bundlesFollowingGlobal().size());
    double index = 6;
    for (auto _ : state) {
        index = index == 6 ? 7 : 6;
        model.setGlobalFontSizeIndex(index);
    }
}
BENCHMARK(BM_FontsGlobalSliderStep)->Unit(benchmark::kMillisecond);

void BM_FontsModelCreation(benchmark::State& state) {
    FontsBenchEnvironment environment;
    Platform::VirtualScheduler& scheduler = *Platform::Services::current().virtualScheduler();
    {
        BVPFontsViewModel first;  // the process's first model: the name cache filled
        environment.settle();
    }
    // Each round's time is the whole: the model made, the applications
    // listed (a background job) and their rows added on the main queue. The
    // counters are the main thread's share: making the model, and its
    // longest turn over every round (how long the window waits at worst).
    double making = 0;
    double longestTurn = 0;
    std::size_t rows = 0;
    for (auto _ : state) {
        scheduler.holdBackgroundWork(true);
        auto start = std::chrono::steady_clock::now();
        BVPFontsViewModel model;
        const double made = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        making += made;
        longestTurn = std::max(longestTurn, made);
        scheduler.holdBackgroundWork(false);
        scheduler.runHeldBackgroundWork();
        longestTurn = std::max(longestTurn, environment.settleTimingTurns().longestMs);
        rows = model.supportedBundles().size();
    }
    state.counters["rows"] = double(rows);
    state.counters["making_ms"] = benchmark::Counter(making, benchmark::Counter::kAvgIterations);
    state.counters["longest_main_turn_ms"] = longestTurn;
}
BENCHMARK(BM_FontsModelCreation)->Unit(benchmark::kMillisecond);

// The display page shown; each round reveals the text-size slider, which
// opens the text-size sheet with its application rows (about 20: the
// applications of the handler family and the dynamic-type entries).
void BM_RevealTextSizeSlider(benchmark::State& state) {
    if (!haveWidgets(state)) return;
    FontsBenchEnvironment environment(42, 3);
    Platform::Services::current().featureFlags().simulateEnabled("Accessibility", "CustomFonts", true);
    BVPDisplayViewController controller;
    std::unique_ptr<Vistra::HostingWidget> page(BVPDisplayViewVistra::make(controller.model()));
    page->resize(640, 720);
    page->show();
    environment.settle();
    state.counters["rows"] = double(controller.model().fontsViewModel->supportedBundles().size());
    NavigationModel& nav = NavigationModel::shared();
    const QString key = QStringLiteral("AX_FONT_SIZE_SLIDER");
    bool shown = true;
    for (auto _ : state) {
        nav.elementKeyToRevealMain = key.toLower();
        nav.elementKeyToReveal = key.toLower();
        environment.settle();
        state.PauseTiming();
        Vistra::Inspector inspect(*page);
        shown = shown && inspect.sheet().row(key).isShown();
        inspect.sheet().cancel();
        NavigationModel::shared().elementKeyToReveal = QString();
        NavigationModel::shared().elementKeyToRevealMain = QString();
        environment.settle();
        state.ResumeTiming();
    }
    if (!shown) state.SkipWithError("the slider was not revealed");
}
BENCHMARK(BM_RevealTextSizeSlider)->Unit(benchmark::kMillisecond);

} // namespace
