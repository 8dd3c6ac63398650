#pragma once

#include "Platform/VisualsAgent.h"

#include <QDBusConnection>

namespace Platform {

// Reaches the agent over a D-Bus connection (the session bus). Calls go out
// asynchronously; the bus starts the agent when it knows how to.
class DBusVisualsAgent final : public VisualsAgentConnector {
public:
    explicit DBusVisualsAgent(const QDBusConnection& bus);
    // On the session bus.
    DBusVisualsAgent();

    std::shared_ptr<VisualsAgentProxy> connect(const QString& serviceName, ErrorHandler onError) override;

private:
    QDBusConnection _bus;
};

} // namespace Platform
