/*
 * Lets a test executable start itself again as a helper process. Modes are kept in a table by
 * name; startPeer puts a name in the child's environment, and runPeerModeIfAsked looks it up there
 * and runs it. waitOnEventLoop lets the parent wait for the child's effects.
 */
#include "Support/PeerProcess.h"

#include "Platform/Scheduler.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QHash>
#include <QTimer>

namespace {
constexpr const char* kPeerVariable = "BRIVEL_TEST_PEER";

// A function-local static is built on first use, so registrations during static initialisation
// work in whatever order source files are initialised.
QHash<QString, PeerMode>& peerModes() {
    static QHash<QString, PeerMode> modes;
    return modes;
}
} // namespace

bool registerPeerMode(const QString& name, PeerMode mode) {
    peerModes().insert(name, std::move(mode));
    return true;
}

std::optional<int> runPeerModeIfAsked() {
    const QString name = qEnvironmentVariable(kPeerVariable);
    if (name.isEmpty()) return std::nullopt;
    const auto mode = peerModes().value(name);
    // An unregistered name yields an empty function.
    if (!mode) {
        qCritical("No peer mode named %s", qPrintable(name));
        return 2;
    }
    return mode();
}

std::unique_ptr<QProcess> startPeer(const QString& mode, const QProcessEnvironment& extra) {
    auto process = std::make_unique<QProcess>();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(extra);
    // Inserted last, so extra cannot override the mode.
    env.insert(QString::fromLatin1(kPeerVariable), mode);
    process->setProcessEnvironment(env);
    process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process->start(QCoreApplication::applicationFilePath(), {});
    return process;
}

bool waitOnEventLoop(const std::function<bool()>& done, int timeoutMs, Platform::VirtualScheduler* scheduler) {
    const QDeadlineTimer deadline(timeoutMs);
    QTimer tick;  // wakes the loop when nothing else does
    // Without this, WaitForMoreEvents could block past the deadline.
    tick.start(10);
    for (;;) {
        if (scheduler) scheduler->runUntilIdle();
        if (done()) return true;
        if (deadline.hasExpired()) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    }
}
