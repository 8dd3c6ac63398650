#include "Platform/Authorizer.h"

#include "Platform/Log.h"

#include <QCoreApplication>
#include <QProcess>
#include <QStandardPaths>

namespace Platform {

namespace {
constexpr const char* kWriterAction = "com.orvelle.brivel.privileged-writer";

// The rights the pane asks for, each granted through the writer's action.
bool authorizerKnowsRight(const QString& right) {
    return right == QLatin1String("system.preferences.accessibility") || right == QLatin1String("com.orvelle.brivel");
}

// pkcheck's exit code, or -1 when it is missing, does not start or crashes.
int runPkcheck(bool allowInteraction) {
    const QString pkcheck = QStandardPaths::findExecutable(QStringLiteral("pkcheck"));
    if (pkcheck.isEmpty()) return -1;
    QStringList args{QStringLiteral("--action-id"), QString::fromLatin1(kWriterAction), QStringLiteral("--process"),
                     QString::number(QCoreApplication::applicationPid())};
    if (allowInteraction) args << QStringLiteral("--allow-user-interaction");
    QProcess process;
    process.start(pkcheck, args);
    if (!process.waitForFinished(allowInteraction ? -1 : 5000)) return -1;
    return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
}
} // namespace

bool PolkitAuthorizer::isAuthenticated() const { return runPkcheck(false) == 0; }

bool PolkitAuthorizer::canAuthorize() const {
    return !QStandardPaths::findExecutable(QStringLiteral("pkcheck")).isEmpty() &&
           !QStandardPaths::findExecutable(QStringLiteral("pkexec")).isEmpty();
}

// pkcheck answers 0 authorised, 1 not authorised, 2 not authorised for want
// of an authentication agent, 3 the user dismissed the dialog, 127 the
// authority could not be reached (no polkit daemon, no system bus).
Authorizer::Result PolkitAuthorizer::resultOfPkcheck(int exitCode) {
    switch (exitCode) {
    case 0: return Result::Granted;
    case 1: return Result::Refused;
    case 2: return Result::NoAgent;
    case 3: return Result::Cancelled;
    // Anything else (not run, could not be run, a crash) means no answer was
    // asked for, which is not a refusal.
    default: return Result::NoService;
    }
}

Authorizer::Result PolkitAuthorizer::requestRight(const QString& right) {
    if (!authorizerKnowsRight(right)) {
        BVLOG_ERROR() << "BrivelPrefs: no action grants the right " << right;
        return Result::Refused;
    }
    if (!canAuthorize()) {
        BVLOG_ERROR() << "BrivelPrefs: right " << right << " cannot be asked for: pkcheck or pkexec is not installed";
        return Result::NoService;
    }
    const int code = runPkcheck(true);
    const Result result = resultOfPkcheck(code);
    if (result == Result::Granted) return result;
    if (result == Result::Cancelled) BVLOG_INFO() << "BrivelPrefs: right " << right << " cancelled by the user";
    else BVLOG_ERROR() << "BrivelPrefs: right " << right << " not granted (pkcheck " << code << ")";
    return result;
}

} // namespace Platform
