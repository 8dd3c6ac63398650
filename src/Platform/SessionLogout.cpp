/*
 * Asks the log-in manager over the system bus to terminate the caller's session, without blocking.
 * logOut sends the call and leaves a watcher to wait for the reply; the watcher turns it into a
 * text, hands that to done and deletes itself.
 */
#include "Platform/SessionLogout.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>

namespace Platform {

namespace {

// The log-in manager's object for the caller's own session.
constexpr char kSessionLogoutService[] = "org.freedesktop.login1";
constexpr char kSessionLogoutPath[] = "/org/freedesktop/login1/session/auto";
constexpr char kSessionLogoutInterface[] = "org.freedesktop.login1.Session";

class BusSessionLogout final : public SessionLogout {
public:
    void logOut(std::function<void(const QString& error)> done) override {
        QDBusConnection bus = QDBusConnection::systemBus();
        if (!bus.isConnected()) {
            // On this path done runs before logOut returns, so a caller must have its state ready
            // before the call.
            if (done) done(QStringLiteral("no system bus: %1").arg(bus.lastError().message()));
            return;
        }
        const QDBusMessage call =
            QDBusMessage::createMethodCall(QString::fromLatin1(kSessionLogoutService), QString::fromLatin1(kSessionLogoutPath),
                                           QString::fromLatin1(kSessionLogoutInterface), QStringLiteral("Terminate"));
        auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(call));
        QObject::connect(watcher, &QDBusPendingCallWatcher::finished, watcher,
                         [done = std::move(done)](QDBusPendingCallWatcher* finished) {
                             // The void reply type checks only for success or error. The watcher
                             // is still emitting its signal here, so it is deleted later from the
                             // event loop rather than at once.
                             const QDBusPendingReply<> reply = *finished;
                             finished->deleteLater();
                             if (!done) return;
                             done(reply.isError() ? reply.error().name() + QStringLiteral(": ") + reply.error().message()
                                                  : QString());
                         });
    }
};

} // namespace

std::unique_ptr<SessionLogout> SessionLogout::makeReal() { return std::make_unique<BusSessionLogout>(); }

} // namespace Platform
