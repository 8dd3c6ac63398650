// Cold start of `brivel-settings --screenshot FILE` against a bare Qt window
// started the same way (brivel-bare-window): each is run in turn, the wall
// time from start to exit is measured, and the medians are compared.
//
//   brivel_start_bench [rounds]      (default 15)
//
// Run it as scripts/run starts the window, under a session bus:
//   dbus-run-session -- build/bench/brivel_start_bench
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>
#include <algorithm>
#include <vector>

namespace {

struct Program {
    QString name;
    QString path;
    std::vector<double> ms;
};

double runOnce(const QString& path, const QString& png, const QProcessEnvironment& env) {
    QProcess process;
    process.setProcessEnvironment(env);
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    QElapsedTimer timer;
    timer.start();
    process.start(path, {QStringLiteral("--screenshot"), png});
    if (!process.waitForFinished(120000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return -1;
    return timer.nsecsElapsed() / 1e6;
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
    env.insert(QStringLiteral("BRIVEL_MANAGED"), dir.path() + QStringLiteral("/managed"));

    std::vector<Program> programs{{QStringLiteral("brivel-settings"), QStringLiteral(BRIVEL_SETTINGS_EXE), {}},
                                  {QStringLiteral("bare window"), QStringLiteral(BRIVEL_BARE_WINDOW_EXE), {}}};
    // One unmeasured run each warms the file cache, so every measured run starts alike.
    for (Program& p : programs) runOnce(p.path, dir.path() + QStringLiteral("/warm.png"), env);
    for (int round = 0; round < rounds; ++round) {
        for (Program& p : programs) {
            const double ms = runOnce(p.path, dir.path() + QStringLiteral("/shot.png"), env);
            if (ms < 0) {
                out << p.name << " failed\n";
                return 1;
            }
            p.ms.push_back(ms);
        }
    }
    for (const Program& p : programs) {
        out << QStringLiteral("%1: median %2 ms, min %3 ms, max %4 ms over %5 runs\n")
                   .arg(p.name, -16)
                   .arg(median(p.ms), 0, 'f', 1)
                   .arg(*std::min_element(p.ms.begin(), p.ms.end()), 0, 'f', 1)
                   .arg(*std::max_element(p.ms.begin(), p.ms.end()), 0, 'f', 1)
                   .arg(p.ms.size());
    }
    out << QStringLiteral("ratio (median brivel-settings / median bare window): %1\n")
               .arg(median(programs[0].ms) / median(programs[1].ms), 0, 'f', 2);
    return 0;
}
