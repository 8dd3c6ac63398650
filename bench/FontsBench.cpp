// Text size: one step of the global slider with every row that follows the
// global size writing it (the store's global entry, each follower's keys, the
// notifications and the observers they wake), on a model with its five
// applications, its areas and 100 content-size applications; and making that
// model over 2,000 desktop entries in three folders, 100 of them with
// dynamic type, LargeTextCorbix on (the display page opening).

#include "BenchSupport.h"
#include "Pages/FontsSettings/BVPFontsViewModel.h"
#include "Platform/FeatureFlagService.h"
#include "Platform/Services.h"

#include <QDir>
#include <QFile>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

class FontsBenchEnvironment : public BenchServices {
public:
    FontsBenchEnvironment() : BenchServices(kOwnWarningsOnly) {
        Platform::Services& services = Platform::Services::current();
        services.featureFlags().simulateEnabled("Accessibility", "LargeTextCorbix", true);
        services.featureFlags().simulateEnabled("Accessibility", "LargeMenus", true);
        for (const char* sandboxed : {"com.orvelle.mail", "com.orvelle.Notes"})
            QDir().mkpath(services.paths().home + "/Library/Containers/" + sandboxed + "/Data/Library/Preferences");
        const QStringList folders{services.paths().dataHome + "/applications",
                                  services.paths().dataDirs.first() + "/applications",
                                  services.paths().dataDirs.last() + "/applications"};
        for (int i = 0; i < 2000; ++i) {
            const QString folder = folders[i % folders.size()];
            QDir().mkpath(folder);
            const QString id = QStringLiteral("org.example.App%1").arg(i, 4, 10, QLatin1Char('0'));
            QFile file(folder + "/" + id + ".desktop");
            if (!file.open(QIODevice::WriteOnly)) continue;
            QByteArray text = "[Desktop Entry]\nType=Application\nName=Application " + QByteArray::number(i) +
                              "\nName[de]=Anwendung " + QByteArray::number(i) + "\nExec=" + id.toUtf8() +
                              " %U\nIcon=" + id.toUtf8() + "\nComment=An application, with a comma\n";
            if (i % 20 == 0) text += "X-Brivel-DynamicType=true\n";
            file.write(text);
        }
    }
};

void BM_FontsGlobalSliderStep(benchmark::State& state) {
    FontsBenchEnvironment environment;
    BVPFontsViewModel model;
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
    BVPFontsViewModel first;  // the process's first model: the name cache filled
    for (auto _ : state) {
        BVPFontsViewModel model;
        benchmark::DoNotOptimize(model.supportedBundles().size());
    }
}
BENCHMARK(BM_FontsModelCreation)->Unit(benchmark::kMillisecond);

} // namespace
