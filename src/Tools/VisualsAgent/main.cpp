// brivel-visuals-agent: the accessibility visuals agent of the user's
// session. Registers its name on the session bus and frames the display the
// settings pane points at.
#include "Platform/VisualsAgent.h"
#include "Tools/VisualsAgent/VisualsAgentService.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDBusConnection>
#include <QDBusError>
#include <cstdio>

// A failure to reach the bus, register the object or take the name is reported on stderr and
// returns 1 before the event loop starts.
int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("brivel-visuals-agent"));
    // The process has to outlive its window, since it goes on answering calls while no frame is
    // shown.
    QApplication::setQuitOnLastWindowClosed(false);

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Accessibility visuals agent"));
    parser.addHelpOption();
    const QCommandLineOption busName(QStringLiteral("bus-name"),
                                     QStringLiteral("Name to take on the session bus (tests use a name of their own)."),
                                     QStringLiteral("name"), QString::fromLatin1(Platform::kVisualsAgentServiceName));
    parser.addOption(busName);
    // Ends the process itself on --help or an unknown option, before the bus is touched.
    parser.process(app);

    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        std::fprintf(stderr, "brivel-visuals-agent: no session bus: %s\n", qPrintable(bus.lastError().message()));
        return 1;
    }
    // Made after app because it holds a widget, and destroyed before it on return.
    VisualsAgentService service;
    if (!bus.registerObject(QString::fromLatin1(Platform::kVisualsAgentObjectPath), &service,
                            QDBusConnection::ExportAllSlots | QDBusConnection::ExportAllProperties)) {
        std::fprintf(stderr, "brivel-visuals-agent: could not register its object\n");
        return 1;
    }
    // The name comes after the object, so a client that sees the name appear can already call it.
    // If another process owns the name, this one exits.
    if (!bus.registerService(parser.value(busName))) {
        std::fprintf(stderr, "brivel-visuals-agent: could not take the name %s: %s\n",
                     qPrintable(parser.value(busName)), qPrintable(bus.lastError().message()));
        return 1;
    }
    return app.exec();
}
