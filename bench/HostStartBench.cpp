// Cold start of `brivel-settings --screenshot FILE` against a bare Qt window
// started the same way (brivel-bare-window): each is run in turn, the wall
// time from start to exit and the processor time the run used (user and
// system, all its threads) are measured, and the medians are compared. On a
// loaded machine the wall times wander with the load; the processor times
// much less.
//
//   brivel_start_bench [--map] [rounds [other-brivel-settings...]]   (default 15)
//
// With --map (built where the XCB development files are) both programs start
// as a user starts them, on the X display of DISPLAY (an Xvfb, say), and the
// time runs from start until the program maps its top-level window (the
// first MapNotify of a window whose _NET_WM_PID is the child's); the
// processor time is what the child's threads still running then had used. The child is
// then ended.
//
//   xvfb-run -a -s "-screen 0 1280x1024x24" dbus-run-session -- brivel_start_bench --map 21
//
// Further brivel-settings executables (another build, say the one before a
// change) run in the same rounds, interleaved with the two, and are compared
// with the bare window the same way.
//
// Run it as scripts/run starts the window, under a session bus:
//   dbus-run-session -- build/bench/brivel_start_bench
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>
#include <algorithm>
#include <sys/resource.h>
#include <vector>

#ifdef BRIVEL_START_BENCH_XCB
#include <poll.h>
#include <xcb/xcb.h>
#include <cstdlib>
#include <memory>
#endif

namespace {

struct Run {
    double wallMs = -1;
    double cpuMs = -1;
};

struct Program {
    QString name;
    QString path;
    std::vector<double> ms;
    std::vector<double> cpuMs;
};

// Processor time of the children waited for so far.
double childrenCpuMs() {
    rusage usage{};
    getrusage(RUSAGE_CHILDREN, &usage);
    const auto ms = [](const timeval& t) { return t.tv_sec * 1e3 + t.tv_usec / 1e3; };
    return ms(usage.ru_utime) + ms(usage.ru_stime);
}

Run runOnce(const QString& path, const QString& png, const QProcessEnvironment& env) {
    QProcess process;
    process.setProcessEnvironment(env);
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    const double cpuBefore = childrenCpuMs();
    QElapsedTimer timer;
    timer.start();
    process.start(path, {QStringLiteral("--screenshot"), png});
    if (!process.waitForFinished(120000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return {};
    const double wallMs = timer.nsecsElapsed() / 1e6;
    return {wallMs, childrenCpuMs() - cpuBefore};
}

#ifdef BRIVEL_START_BENCH_XCB
// Processor time a running process's threads have used so far (from the
// scheduler's nanosecond counters; threads already ended are not counted).
double processCpuMs(qint64 pid) {
    double ns = 0;
    const QString tasks = QStringLiteral("/proc/%1/task").arg(pid);
    for (const QString& task : QDir(tasks).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile file(tasks + QLatin1Char('/') + task + QStringLiteral("/schedstat"));
        if (file.open(QIODevice::ReadOnly)) ns += file.readAll().split(' ').value(0).toDouble();
    }
    return ns / 1e6;
}

// Watches the root window of DISPLAY for top-level windows being mapped.
class MapWatch {
public:
    MapWatch() : _connection(xcb_connect(nullptr, nullptr)) {
        if (xcb_connection_has_error(_connection)) return;
        _root = xcb_setup_roots_iterator(xcb_get_setup(_connection)).data->root;
        const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_change_window_attributes(_connection, _root, XCB_CW_EVENT_MASK, &mask);
        const char name[] = "_NET_WM_PID";
        std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> atom(
            xcb_intern_atom_reply(_connection, xcb_intern_atom(_connection, 0, sizeof name - 1, name), nullptr),
            &std::free);
        if (atom) _pidAtom = atom->atom;
        xcb_flush(_connection);
        _ok = _pidAtom != XCB_ATOM_NONE;
    }
    ~MapWatch() { xcb_disconnect(_connection); }
    bool ok() const { return _ok; }

    // Waits until a window of `pid` is mapped; false when the process ends or
    // nothing is mapped within the time limit.
    bool waitForMap(const QProcess& process, int limitMs) {
        QElapsedTimer waited;
        waited.start();
        pollfd fd{xcb_get_file_descriptor(_connection), POLLIN, 0};
        while (waited.elapsed() < limitMs && process.state() == QProcess::Running) {
            while (xcb_generic_event_t* event = xcb_poll_for_event(_connection)) {
                const bool mapped = (event->response_type & 0x7f) == XCB_MAP_NOTIFY &&
                                    ownedBy(reinterpret_cast<xcb_map_notify_event_t*>(event)->window, process.processId());
                std::free(event);
                if (mapped) return true;
            }
            poll(&fd, 1, 50);
        }
        return false;
    }

private:
    bool ownedBy(xcb_window_t window, qint64 pid) {
        std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> reply(
            xcb_get_property_reply(_connection,
                                   xcb_get_property(_connection, 0, window, _pidAtom, XCB_ATOM_CARDINAL, 0, 1), nullptr),
            &std::free);
        return reply && xcb_get_property_value_length(reply.get()) == 4 &&
               *static_cast<const uint32_t*>(xcb_get_property_value(reply.get())) == static_cast<uint32_t>(pid);
    }

    xcb_connection_t* _connection;
    xcb_window_t _root = XCB_WINDOW_NONE;
    xcb_atom_t _pidAtom = XCB_ATOM_NONE;
    bool _ok = false;
};

Run runUntilMapped(MapWatch& watch, const QString& path, const QProcessEnvironment& env) {
    QProcess process;
    process.setProcessEnvironment(env);
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    QElapsedTimer timer;
    timer.start();
    process.start(path, {});
    if (!process.waitForStarted(10000)) return {};
    Run run;
    if (watch.waitForMap(process, 120000)) {
        run.wallMs = timer.nsecsElapsed() / 1e6;
        run.cpuMs = processCpuMs(process.processId());
    }
    process.terminate();
    if (!process.waitForFinished(10000)) {
        process.kill();
        process.waitForFinished(10000);
    }
    return run;
}
#endif

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    const bool map = args.value(0) == QStringLiteral("--map");
    if (map) args.removeFirst();
    const int rounds = !args.isEmpty() ? std::max(1, args.takeFirst().toInt()) : 15;
    QTextStream out(stdout);

    QTemporaryDir dir;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
#ifdef BRIVEL_START_BENCH_XCB
    std::unique_ptr<MapWatch> watch;
    if (map) {
        // The bare window falls back to offscreen when no platform is named.
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        watch = std::make_unique<MapWatch>();
        if (!watch->ok()) {
            out << "--map needs an X display in DISPLAY (for example under xvfb-run)\n";
            return 1;
        }
    } else {
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    }
#else
    if (map) {
        out << "--map needs a build with the XCB development files\n";
        return 1;
    }
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
#endif
    env.insert(QStringLiteral("BRIVEL_HOME"), dir.path() + QStringLiteral("/home"));
    env.insert(QStringLiteral("BRIVEL_SYSTEM_ROOT"), dir.path() + QStringLiteral("/system"));
    env.insert(QStringLiteral("BRIVEL_MANAGED"), dir.path() + QStringLiteral("/managed"));

    std::vector<Program> programs{{QStringLiteral("brivel-settings"), QStringLiteral(BRIVEL_SETTINGS_EXE), {}},
                                  {QStringLiteral("bare window"), QStringLiteral(BRIVEL_BARE_WINDOW_EXE), {}}};
    for (const QString& path : args) programs.push_back({path, path, {}, {}});
    const auto runProgram = [&](const Program& p, const QString& png) {
#ifdef BRIVEL_START_BENCH_XCB
        if (watch) return runUntilMapped(*watch, p.path, env);
#endif
        return runOnce(p.path, png, env);
    };
    // One unmeasured run each warms the file cache, so every measured run starts alike.
    for (Program& p : programs) runProgram(p, dir.path() + QStringLiteral("/warm.png"));
    for (int round = 0; round < rounds; ++round) {
        for (Program& p : programs) {
            const Run run = runProgram(p, dir.path() + QStringLiteral("/shot.png"));
            if (run.wallMs < 0) {
                out << p.name << " failed\n";
                return 1;
            }
            p.ms.push_back(run.wallMs);
            p.cpuMs.push_back(run.cpuMs);
        }
    }
    for (const Program& p : programs) {
        out << QStringLiteral("%1: median %2 ms, min %3 ms, max %4 ms over %5 runs\n")
                   .arg(p.name, -16)
                   .arg(median(p.ms), 0, 'f', 1)
                   .arg(*std::min_element(p.ms.begin(), p.ms.end()), 0, 'f', 1)
                   .arg(*std::max_element(p.ms.begin(), p.ms.end()), 0, 'f', 1)
                   .arg(p.ms.size());
        out << QStringLiteral("%1  processor time: median %2 ms, min %3 ms\n")
                   .arg(QString(), -16)
                   .arg(median(p.cpuMs), 0, 'f', 1)
                   .arg(*std::min_element(p.cpuMs.begin(), p.cpuMs.end()), 0, 'f', 1);
    }
    const Program& bare = programs[1];
    for (const Program& p : programs) {
        if (&p == &bare) continue;
        out << QStringLiteral("ratio (median %1 / median bare window): %2\n")
                   .arg(p.name)
                   .arg(median(p.ms) / median(bare.ms), 0, 'f', 2);
        out << QStringLiteral("processor-time ratio (medians): %1\n")
                   .arg(median(p.cpuMs) / median(bare.cpuMs), 0, 'f', 2);
    }
    return 0;
}
