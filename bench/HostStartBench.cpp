// Cold start of `brivel-settings --screenshot FILE` against a bare Qt window
// started the same way (brivel-bare-window): each is run in turn, the wall
// time from start to exit and the processor time the run used (user and
// system, all its threads) are measured, and the medians are compared. On a
// loaded machine the wall times wander with the load; the processor times
// much less.
//
//   brivel_start_bench [rounds [other-brivel-settings...]]      (default 15)
//
// Further brivel-settings executables (another build, say the one before a
// change) run in the same rounds, interleaved with the two, and are compared
// with the bare window the same way.
//
// Run it as scripts/run starts the window, under a session bus:
//   dbus-run-session -- build/bench/brivel_start_bench
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>
#include <algorithm>
#include <sys/resource.h>
#include <vector>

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

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const int rounds = argc > 1 ? std::max(1, QString::fromLocal8Bit(argv[1]).toInt()) : 15;
    QTextStream out(stdout);

    QTemporaryDir dir;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("BRIVEL_HOME"), dir.path() + QStringLiteral("/home"));
    env.insert(QStringLiteral("BRIVEL_SYSTEM_ROOT"), dir.path() + QStringLiteral("/system"));
    env.insert(QStringLiteral("BRIVEL_MANAGED"), dir.path() + QStringLiteral("/managed"));

    std::vector<Program> programs{{QStringLiteral("brivel-settings"), QStringLiteral(BRIVEL_SETTINGS_EXE), {}},
                                  {QStringLiteral("bare window"), QStringLiteral(BRIVEL_BARE_WINDOW_EXE), {}}};
    for (int i = 2; i < argc; ++i) {
        const QString path = QString::fromLocal8Bit(argv[i]);
        programs.push_back({path, path, {}, {}});
    }
    // One unmeasured run each warms the file cache, so every measured run starts alike.
    for (Program& p : programs) runOnce(p.path, dir.path() + QStringLiteral("/warm.png"), env);
    for (int round = 0; round < rounds; ++round) {
        for (Program& p : programs) {
            const Run run = runOnce(p.path, dir.path() + QStringLiteral("/shot.png"), env);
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
