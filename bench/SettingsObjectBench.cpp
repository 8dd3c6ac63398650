// The settings object's initialiser, which builds its search map
// (navigationTargets, from every page's raw value, its "AX_FEATURE_" key and
// its navigation keys, all lower-cased). It runs once, while the host builds
// the pane, so it adds directly to start-up. The page registry it creates on
// first use is made before timing starts.
#include "BenchSupport.h"
#include "Extension/BrivelPrefClass.h"
#include "Extension/BrivelPrefSettings.h"
#include "Framework/NavigationModel.h"
#include "Platform/FeatureFlagService.h"
#include "Platform/Services.h"

#include <benchmark/benchmark.h>

namespace {

// Services on a temporary folder, installed for the benchmark's life; the
// initialiser's log lines are switched off so they are not timed.
class SettingsObjectEnvironment : public BenchServices {
public:
    explicit SettingsObjectEnvironment(bool largeMenus) : BenchServices(QStringLiteral("com.orvelle.brivel*.info=false")) {
        Platform::Services::current().featureFlags().setEnabled(QStringLiteral("Accessibility"),
                                                                QStringLiteral("LargeMenus"), largeMenus);
        BrivelPrefClass::shared();
    }
};

void BM_SettingsObjectInit(benchmark::State& state) {
    SettingsObjectEnvironment environment(state.range(0) != 0);
    NavigationModel navigation;
    qsizetype keys = 0;
    for (auto _ : state) {
        BrivelPrefSettings settings(navigation);
        keys = settings.navigationTargets().size();
        benchmark::DoNotOptimize(keys);
    }
    state.counters["keys"] = double(keys);
}
// 0: LargeMenus off; 1: on (the display page also lists its menu-options keys).
BENCHMARK(BM_SettingsObjectInit)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

} // namespace
