// Preference store figures: reading a 1,000-key domain from its file, reading
// one key through the cache, writing one key (re-read under the lock, write,
// fsync, rename, notify), and a write group of seven small files.
#include "Platform/NotificationCenter.h"
#include "Platform/PreferenceStore.h"
#include "Platform/PropertyList.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace Platform;

namespace {

const QString kDomain = QStringLiteral("com.orvelle.bench");

QVariant sampleValue(int i) {
    switch (i % 5) {
    case 0: return i % 2 == 0;
    case 1: return qlonglong(i) * 1000;
    case 2: return i / 7.0;
    case 3: return QStringLiteral("value number %1").arg(i);
    default: return QVariantMap{{QStringLiteral("enabled"), true}, {QStringLiteral("level"), i}};
    }
}

// A domain of 1,000 keys in a temporary preference home, with one observer
// on the store's centre.
class Fixture {
public:
    Fixture() : _store({_dir.path(), _dir.path() + QStringLiteral("/managed"), _dir.path(), QStringLiteral("bench")}, &_center) {
        QVariantMap values;
        for (int i = 0; i < 1000; ++i) values.insert(QStringLiteral("key%1").arg(i, 4, 10, QLatin1Char('0')), sampleValue(i));
        QDir().mkpath(_dir.path() + QStringLiteral("/Preferences"));
        QFile file(_store.filePath(kDomain));
        file.open(QIODevice::WriteOnly);
        file.write(*PropertyList::write(values));
        _fileSize = file.size();
        _center.addObserver(this, PreferenceStore::defaultNotificationName(kDomain), [this](const Notification&) { ++posts; });
    }
    PreferenceStore& store() { return _store; }
    qint64 fileSize() const { return _fileSize; }
    int posts = 0;

private:
    QTemporaryDir _dir;
    NotificationCenter _center;
    PreferenceStore _store;
    qint64 _fileSize = 0;
};

void BM_ReadDomainFromFile(benchmark::State& state) {
    Fixture f;
    for (auto _ : state) {
        f.store().synchronize(kDomain);
        benchmark::DoNotOptimize(f.store().value(kDomain, QStringLiteral("key0500")));
    }
    state.counters["fileBytes"] = double(f.fileSize());
}
BENCHMARK(BM_ReadDomainFromFile)->Unit(benchmark::kMicrosecond);

void BM_ReadKeyCached(benchmark::State& state) {
    Fixture f;
    f.store().value(kDomain, QStringLiteral("key0500"));
    for (auto _ : state) benchmark::DoNotOptimize(f.store().value(kDomain, QStringLiteral("key0500")));
}
BENCHMARK(BM_ReadKeyCached)->Unit(benchmark::kMicrosecond);

void BM_WriteOneKey(benchmark::State& state) {
    Fixture f;
    qlonglong n = 0;
    for (auto _ : state) f.store().setValue(kDomain, QStringLiteral("key0500"), ++n);
    if (f.posts != n) state.SkipWithError("a write did not notify");
}
BENCHMARK(BM_WriteOneKey)->Unit(benchmark::kMicrosecond);

void BM_WriteSameValue(benchmark::State& state) {
    Fixture f;
    f.store().setValue(kDomain, QStringLiteral("key0500"), 1);
    for (auto _ : state) f.store().setValue(kDomain, QStringLiteral("key0500"), 1);
}
BENCHMARK(BM_WriteSameValue)->Unit(benchmark::kMicrosecond);

// One key in each of seven domains in one write group: seven replaces and
// syncs (side by side) and seven notices.
void BM_WriteGroupOfSevenFiles(benchmark::State& state) {
    Fixture f;
    QStringList domains;
    for (int i = 0; i < 7; ++i) domains << QStringLiteral("com.orvelle.bench.group%1").arg(i);
    qlonglong n = 0;
    for (auto _ : state) {
        PreferenceStore::WriteGroup group(f.store());
        ++n;
        for (const QString& domain : std::as_const(domains)) f.store().setValue(domain, QStringLiteral("key"), n);
        if (!group.commit().isEmpty()) {
            state.SkipWithError("a file of the group was not written");
            break;
        }
    }
}
BENCHMARK(BM_WriteGroupOfSevenFiles)->Unit(benchmark::kMicrosecond);

} // namespace
