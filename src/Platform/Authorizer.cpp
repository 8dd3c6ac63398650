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

// pkcheck: 0 authorised, 1 not authorised, 2 challenge (dialog dismissed).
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

Authorizer::Result PolkitAuthorizer::requestRight(const QString& right) {
    if (!authorizerKnowsRight(right)) {
        BVLOG_ERROR() << "BrivelPrefs: no action grants the right " << right;
        return Result::Refused;
    }
    const int code = runPkcheck(true);
    if (code == 0) return Result::Granted;
    BVLOG_DEBUG() << "BrivelPrefs: right " << right << " not granted (" << code << ")";
    return code == 2 ? Result::Cancelled : Result::Refused;
}

} // namespace Platform
