// Round trip of a distributed notification between two processes: this one
// posts a ping on the session bus, a peer (this executable re-run) observes it
// and answers with a pong, and the time until the pong is delivered here is
// one sample. Run under dbus-run-session.
#include "Platform/DistributedNotificationCenter.h"
#include "Platform/Scheduler.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QProcess>
#include <QTimer>
#include <QUuid>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <memory>
#include <vector>

using namespace Platform;
using Kind = DistributedNotificationCenter::Kind;

namespace {

// Set in the peer's environment to the token that names the notifications.
constexpr const char* kPeerVariable = "BRIVEL_BENCH_NOTIFICATION_PEER";

QString notificationName(const QString& token, const char* what) {
    return QStringLiteral("com.orvelle.brivel.bench.%1.%2").arg(token, QLatin1String(what));
}

// Runs the event loop until done() or the deadline passes. The caller keeps a
// timer ticking so that a wait with nothing arriving still ends.
bool waitFor(const std::function<bool()>& done, int timeoutMs) {
    const QDeadlineTimer deadline(timeoutMs);
    while (!done()) {
        if (deadline.hasExpired()) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    }
    return true;
}

// The event loop carries the bus: the running application, or one made for
// this benchmark when none runs.
std::unique_ptr<QCoreApplication> applicationIfNone() {
    static int argc = 1;
    static char name[] = "brivel_bench";
    static char* argv[] = {name, nullptr};
    if (QCoreApplication::instance()) return nullptr;
    return std::make_unique<QCoreApplication>(argc, argv);
}

// The answering side: each ping goes back as a pong with the same user info,
// until the quit notification (or two minutes, so it never lingers).
void BM_NotificationPeer(benchmark::State& state) {
    const QString token = qEnvironmentVariable(kPeerVariable);
    const auto application = applicationIfNone();
    QtScheduler scheduler;
    DistributedNotificationCenter center(Kind::Distributed, QDBusConnection::sessionBus(), &scheduler);
    QEventLoop loop;
    center.addObserver(&center, notificationName(token, "ping"), [&](const Notification& n) {
        center.post(notificationName(token, "pong"), n.userInfo);
    });
    center.addObserver(&loop, notificationName(token, "quit"), [&](const Notification&) { loop.quit(); });
    for (auto _ : state) {
        center.post(notificationName(token, "ready"));
        QTimer::singleShot(120'000, &loop, &QEventLoop::quit);
        loop.exec();
    }
}

// Registered only in the peer, which the round-trip benchmark starts with
// --benchmark_filter selecting it.
const bool peerRegistered = [] {
    if (qEnvironmentVariableIsSet(kPeerVariable))
        benchmark::RegisterBenchmark("NotificationPeer", BM_NotificationPeer)->Iterations(1);
    return true;
}();

double percentile(std::vector<double> samples, double p) {
    std::sort(samples.begin(), samples.end());
    return samples[std::size_t(p * double(samples.size() - 1) + 0.5)];
}

void BM_DistributedNotificationRoundTrip(benchmark::State& state) {
    const auto application = applicationIfNone();
    const QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) return state.SkipWithError("no session bus: run under dbus-run-session");

    const QString token = QUuid::createUuid().toString(QUuid::Id128);
    QTimer tick;
    tick.start(100);
    QtScheduler scheduler;
    DistributedNotificationCenter center(Kind::Distributed, bus, &scheduler);
    bool ready = false;
    qlonglong answered = 0;
    center.addObserver(&ready, notificationName(token, "ready"), [&](const Notification&) { ready = true; });
    center.addObserver(&answered, notificationName(token, "pong"), [&](const Notification& n) {
        answered = n.userInfo.value(QStringLiteral("sequence")).toLongLong();
    });

    QProcess peer;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QString::fromLatin1(kPeerVariable), token);
    peer.setProcessEnvironment(env);
    peer.setStandardOutputFile(QProcess::nullDevice());
    peer.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    peer.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--benchmark_filter=^NotificationPeer/")});
    if (!waitFor([&] { return ready; }, 10'000)) return state.SkipWithError("the peer did not start");

    std::vector<double> samples;
    qlonglong sequence = 0;
    for (auto _ : state) {
        ++sequence;
        const auto start = std::chrono::steady_clock::now();
        center.post(notificationName(token, "ping"), {{QStringLiteral("sequence"), sequence}});
        if (!waitFor([&] { return answered == sequence; }, 2000)) {
            state.SkipWithError("no answer within 2 s");
            break;
        }
        const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
        state.SetIterationTime(elapsed.count());
        samples.push_back(elapsed.count() * 1e6);
    }

    center.post(notificationName(token, "quit"));
    if (!peer.waitForFinished(5000)) {
        peer.kill();
        peer.waitForFinished(1000);
    }
    if (samples.empty()) return;
    state.counters["median_us"] = percentile(samples, 0.5);
    state.counters["p90_us"] = percentile(samples, 0.9);
    state.counters["p99_us"] = percentile(samples, 0.99);
}
// A fixed count, so the peer is started once.
BENCHMARK(BM_DistributedNotificationRoundTrip)->UseManualTime()->Iterations(2000)->Unit(benchmark::kMicrosecond);

} // namespace
