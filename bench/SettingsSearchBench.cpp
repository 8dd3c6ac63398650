// The host's search: what the window does on every keystroke in its search
// field, building the index of every page and every page's search keys
// (titles looked up in the strings tables) and matching the query against
// it. It must stay well under one frame (16 ms).
#include "BenchSupport.h"
#include "Extension/BrivelPrefClass.h"
#include "Host/Lib/SettingsSearch.h"

#include <benchmark/benchmark.h>

namespace {

const char* const kSearchBenchQueries[] = {"hover text", "contrast", "text size", "AX_REDUCE_TRANSPARENCY", "z", "xyzzy"};

class SettingsSearchEnvironment : public BenchServices {
public:
    SettingsSearchEnvironment() : BenchServices(QStringLiteral("com.orvelle.brivel*.info=false")) {
        BrivelPrefClass::shared();
    }
};

// Index and query, as one keystroke does.
void BM_SettingsSearchKeystroke(benchmark::State& state) {
    SettingsSearchEnvironment environment;
    const QString query = QString::fromLatin1(kSearchBenchQueries[state.range(0)]);
    std::size_t found = 0;
    std::size_t entries = 0;
    for (auto _ : state) {
        const Host::SettingsSearch search = Host::SettingsSearch::build();
        found = search.matches(query).size();
        entries = search.entries().size();
        benchmark::DoNotOptimize(found);
    }
    state.SetLabel(query.toStdString());
    state.counters["entries"] = double(entries);
    state.counters["matches"] = double(found);
}
BENCHMARK(BM_SettingsSearchKeystroke)->DenseRange(0, 5)->Unit(benchmark::kMicrosecond);

// The query alone, over an index already built.
void BM_SettingsSearchQuery(benchmark::State& state) {
    SettingsSearchEnvironment environment;
    const Host::SettingsSearch search = Host::SettingsSearch::build();
    const QString query = QString::fromLatin1(kSearchBenchQueries[state.range(0)]);
    for (auto _ : state) benchmark::DoNotOptimize(search.matches(query).size());
    state.SetLabel(query.toStdString());
}
BENCHMARK(BM_SettingsSearchQuery)->DenseRange(0, 5)->Unit(benchmark::kMicrosecond);

} // namespace
