#pragma once

// What the benchmarks share: test services on a temporary folder for a
// benchmark's life, and the check that widgets can be made.

#include "Platform/Scheduler.h"
#include "Platform/Services.h"
#include "Platform/Simulated/ScriptedBackEnds.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QWidget>
#include <QLoggingCategory>
#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <memory>

// Installs test services on a temporary folder and applies logFilterRules
// (so log lines are not timed); both are undone when it goes.
class BenchServices {
public:
    explicit BenchServices(const QString& logFilterRules)
        : _previous(Platform::Services::install(Platform::Services::makeForTest(_dir.path()))) {
        Platform::installScriptedBackEnds(Platform::Services::current());
        QLoggingCategory::setFilterRules(logFilterRules);
    }
    ~BenchServices() {
        QLoggingCategory::setFilterRules(QString());
        Platform::Services::install(std::move(_previous));
    }
    BenchServices(const BenchServices&) = delete;
    BenchServices& operator=(const BenchServices&) = delete;

    // Runs what the test scheduler has queued, timers included.
    void settle() { Platform::Services::current().virtualScheduler()->runUntilIdle(); }

    // The main queue run a task at a time, each timed (milliseconds): the
    // longest turn is how long input would wait at worst.
    struct Turns {
        double longestMs = 0;
        double totalMs = 0;
    };
    Turns settleTimingTurns() {
        Platform::VirtualScheduler& scheduler = *Platform::Services::current().virtualScheduler();
        Turns turns;
        for (;;) {
            const auto start = std::chrono::steady_clock::now();
            if (!scheduler.runOneDueNow()) break;
            const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
            turns.longestMs = std::max(turns.longestMs, ms);
            turns.totalMs += ms;
        }
        return turns;
    }

private:
    QTemporaryDir _dir;
    std::shared_ptr<Platform::Services> _previous;
};

// Writes count application desktop entries ("App <n>") into the user's
// applications folder of the current services.
inline void writeBenchApplicationEntries(int count) {
    const QString folder = Platform::Services::current().paths().dataHome + QStringLiteral("/applications");
    QDir().mkpath(folder);
    for (int i = 0; i < count; ++i) {
        QFile file(folder + QStringLiteral("/org.example.App%1.desktop").arg(i));
        if (!file.open(QIODevice::WriteOnly)) continue;
        file.write(QStringLiteral("[Desktop Entry]\nType=Application\nName=App %1\nIcon=app%1\nExec=app%1\n")
                       .arg(i)
                       .toUtf8());
    }
}

// Only warnings of our own categories: the widget benchmarks' logging.
inline const QString kOwnWarningsOnly = QStringLiteral("com.orvelle.*=false\ncom.orvelle.*.warning=true");

// Whether the process has a QApplication; skips the benchmark when not.
inline bool haveWidgets(benchmark::State& state) {
    if (qobject_cast<QApplication*>(QCoreApplication::instance())) return true;
    state.SkipWithError("needs a QApplication (run with QT_QPA_PLATFORM=offscreen)");
    return false;
}

// Times a page's first build: makeOwner() makes what the page shows (its
// controller or model) and makePage(owner) builds the page, which is shown at
// 640×720 until the scheduler is idle. Both go again untimed.
template <class MakeOwner, class MakePage>
void timePageFirstBuilds(benchmark::State& state, BenchServices& environment, MakeOwner makeOwner,
                         MakePage makePage) {
    for (auto _ : state) {
        auto owner = makeOwner();
        std::unique_ptr<QWidget> page(makePage(*owner));
        page->resize(640, 720);
        page->show();
        environment.settle();
        benchmark::DoNotOptimize(page.get());
        state.PauseTiming();
        page.reset();
        owner.reset();
        environment.settle();
        state.ResumeTiming();
    }
}
