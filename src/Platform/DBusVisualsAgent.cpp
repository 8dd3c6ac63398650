/*
 * Turns highlight requests into asynchronous D-Bus method calls on a named service. connect()
 * hands out a proxy with its own copy of the connection; the proxy rounds the bounds to integers,
 * sends the call without waiting and looks at the reply only for an error. Failures found before
 * sending and failures in the reply both go through report(), which posts to the main scheduler
 * instead of calling the handler directly.
 */
#include "Platform/DBusVisualsAgent.h"

#include "Platform/Scheduler.h"
#include "Platform/Lifeline.h"

#include <QDBusError>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QObject>
#include <algorithm>
#include <cmath>
#include <limits>

namespace Platform {

namespace {

int toWire(double value) {
    // NaN and the infinities go out as 0. The clamp comes before the cast because converting an
    // out-of-range double to int is undefined: 10.5 becomes 11, -10.5 becomes -11 and 1e12 becomes
    // 2147483647.
    if (!std::isfinite(value)) return 0;
    const double clamped = std::clamp(std::round(value), double(std::numeric_limits<int>::min()),
                                      double(std::numeric_limits<int>::max()));
    return int(clamped);
}

QString describe(const QDBusError& error) { return error.name() + QStringLiteral(": ") + error.message(); }

class DBusVisualsAgentProxy final : public VisualsAgentProxy {
public:
    DBusVisualsAgentProxy(QDBusConnection bus, QString service, VisualsAgentConnector::ErrorHandler onError)
        : _bus(std::move(bus)), _service(std::move(service)), _onError(std::move(onError)) {}

    void showDisplayHighlightWithDisplayBounds(const QRectF& bounds) override {
        call(QStringLiteral("ShowDisplayHighlight"), {toWire(bounds.x()), toWire(bounds.y()),
                                                      toWire(bounds.width()), toWire(bounds.height())});
    }
    void hideDisplayHighlight() override { call(QStringLiteral("HideDisplayHighlight"), {}); }

private:
    void call(const QString& method, const QVariantList& arguments) {
        if (!_bus.isConnected()) {
            // A closed connection may hold no error of its own; a Disconnected one then gives the
            // handler a name and a text.
            report(describe(_bus.lastError().isValid()
                                ? _bus.lastError()
                                : QDBusError(QDBusError::Disconnected, QStringLiteral("Not connected to D-Bus"))));
            return;
        }
        QDBusMessage message = QDBusMessage::createMethodCall(
            _service, QString::fromLatin1(kVisualsAgentObjectPath), QString::fromLatin1(kVisualsAgentInterface), method);
        message.setArguments(arguments);
        auto* watcher = new QDBusPendingCallWatcher(_bus.asyncCall(message), &_context);
        // The lambda holds a raw this, so _context must be the receiver: its destruction with the
        // proxy breaks the connection.
        QObject::connect(watcher, &QDBusPendingCallWatcher::finished, &_context, [this](QDBusPendingCallWatcher* w) {
            if (w->isError()) report(describe(w->error()));
            // Not deleted at once, as the watcher is still emitting this signal.
            w->deleteLater();
        });
    }

    void report(const QString& error) {
        if (!_onError) return;
        // Captures copies and no this, so the task touches no member of the proxy when it runs;
        // the token is tested at that moment, not when posting.
        Scheduler::main().post([alive = _lifeline.token(), onError = _onError, error] {
            if (alive) onError(error);
        });
    }

    QDBusConnection _bus;
    QString _service;
    VisualsAgentConnector::ErrorHandler _onError;
    QObject _context;  // owns the pending calls; replies after the proxy is gone are dropped
    Platform::Lifeline _lifeline;
};

} // namespace

DBusVisualsAgent::DBusVisualsAgent(const QDBusConnection& bus) : _bus(bus) {}

DBusVisualsAgent::DBusVisualsAgent() : _bus(QDBusConnection::sessionBus()) {}

std::shared_ptr<VisualsAgentProxy> DBusVisualsAgent::connect(const QString& serviceName, ErrorHandler onError) {
    return std::make_shared<DBusVisualsAgentProxy>(_bus, serviceName, std::move(onError));
}

} // namespace Platform
