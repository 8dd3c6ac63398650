/*
 * Tests the highlight drawn around a rectangle of the screen, from the window itself through the
 * service that places it to the connector that reaches the service over D-Bus. Callers give bounds
 * measured from the bottom of the main display, and the service turns them into desktop
 * coordinates. The connector's calls return no result: success is read from the agent's
 * HighlightFrame property, and failures come to an error handler run by the scheduler. Tests
 * therefore wait on the event loop or run the scheduler before they look.
 */
#include "Platform/DBusVisualsAgent.h"
#include "Platform/Simulated/RecordingVisualsAgent.h"
#include "Support/PeerProcess.h"
#include "Support/TestServices.h"
#include "Tools/VisualsAgent/HighlightWindow.h"
#include "Tools/VisualsAgent/VisualsAgentService.h"

#include <QDBusConnectionInterface>
#include <QDBusInterface>
#include <QGuiApplication>
#include <QProcess>
#include <QScreen>
#include <QUuid>
#include <gtest/gtest.h>

using namespace Platform;

namespace {

// Where the agent frames screen rectangle (x, y, w, h): flipped around the
// main display, on the desktop.
QRect desktopFrame(int x, int y, int w, int h) {
    const QRect primary = QGuiApplication::primaryScreen()->geometry();
    // y counts upwards to the rectangle's lower edge, while Qt wants the distance from the top to
    // the upper edge. On a display 800 high at the origin, y 50 and height 100 give a top of 650.
    return QRect(primary.x() + x, primary.y() + primary.height() - y - h, w, h);
}

// The session bus is shared, so a random part keeps test runs from claiming each other's name. The
// Id128 form has no braces, which a bus name does not allow.
QString uniqueAgentName(const char* what) {
    return QStringLiteral("%1.test_%2_%3")
        .arg(QString::fromLatin1(kVisualsAgentServiceName), QLatin1String(what),
             QUuid::createUuid().toString(QUuid::Id128));
}

} // namespace

TEST(HighlightWindow, FramesTheGivenRectangleWithoutTakingFocusOrClicks) {
    HighlightWindow window;
    window.showHighlight(QRect(100, 50, 300, 200));
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(window.geometry(), QRect(100, 50, 300, 200));
    EXPECT_EQ(window.frame(), QRect(100, 50, 300, 200));
    const Qt::WindowFlags flags = window.windowFlags();
    EXPECT_TRUE(flags.testFlag(Qt::FramelessWindowHint));
    EXPECT_TRUE(flags.testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_TRUE(flags.testFlag(Qt::WindowTransparentForInput));
    EXPECT_TRUE(flags.testFlag(Qt::WindowDoesNotAcceptFocus));
    // Only the border belongs to the window.
    EXPECT_TRUE(window.mask().contains(QPoint(2, 100)));
    // The mask is in the window's own coordinates: (150, 100) is the middle of the 300 by 200
    // window, (2, 100) lies just inside its left edge.
    EXPECT_FALSE(window.mask().contains(QPoint(150, 100)));

    // Shown again without hiding first: the same window takes the new rectangle.
    window.showHighlight(QRect(0, 0, 640, 480));
    EXPECT_EQ(window.frame(), QRect(0, 0, 640, 480));
    window.hideHighlight();
    EXPECT_FALSE(window.isVisible());
    EXPECT_TRUE(window.frame().isEmpty());
    window.showHighlight(QRect(10, 10, 200, 100));
    // An empty rectangle works as a hide, even with the highlight showing from the call before.
    window.showHighlight(QRect());
    EXPECT_FALSE(window.isVisible());
}

TEST(VisualsAgentService, ShowsScreenBoundsWhereTheyLieOnTheDesktop) {
    VisualsAgentService agent;
    agent.ShowDisplayHighlight(100, 50, 200, 100);
    EXPECT_EQ(agent.highlightFrame(), desktopFrame(100, 50, 200, 100));
    EXPECT_TRUE(agent.window().isVisible());
    agent.HideDisplayHighlight();
    EXPECT_TRUE(agent.highlightFrame().isEmpty());
    agent.ShowDisplayHighlight(0, 0, 0, 0);  // the zero rectangle of a failed lookup
    EXPECT_FALSE(agent.window().isVisible());
}

TEST(VisualsAgent, RoundTripOverTheSessionBus) {
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) GTEST_SKIP() << "no D-Bus session bus";
    const QString name = uniqueAgentName("agent");
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The agent needs no real display this way. It flips around its own main screen while
    // desktopFrame uses this process's, so the two must have the same size for the frames to
    // match.
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    process.setProcessEnvironment(env);
    // The agent's own messages appear in the test's output, which helps when it fails to start.
    process.setProcessChannelMode(QProcess::ForwardedChannels);
    process.start(QStringLiteral(BRIVEL_TEST_VISUALS_AGENT), {QStringLiteral("--bus-name"), name});
    ASSERT_TRUE(process.waitForStarted(5000));
    // A started process has not yet claimed its name; a call sent before that could fail as an
    // unknown service.
    ASSERT_TRUE(waitOnEventLoop([&] { return bus.interface()->isServiceRegistered(name).value(); }));

    ScopedTestServices services;
    QStringList errors;
    DBusVisualsAgent connector(bus);
    const auto agent = connector.connect(name, [&](const QString& error) { errors << error; });
    // Reads the agent's state past the connector under test. It is made after the name is
    // registered because QDBusInterface asks the service about itself when constructed.
    QDBusInterface remote(name, QString::fromLatin1(kVisualsAgentObjectPath),
                          QString::fromLatin1(kVisualsAgentInterface), bus);
    const auto frame = [&] { return remote.property("HighlightFrame").toRect(); };

    agent->showDisplayHighlightWithDisplayBounds(QRectF(100, 50, 200, 100));
    // The call returns before the agent has acted, so its property is asked again until the frame
    // matches or five seconds pass.
    EXPECT_TRUE(waitOnEventLoop([&] { return frame() == desktopFrame(100, 50, 200, 100); }, 5000,
                                &services.scheduler()));
    agent->hideDisplayHighlight();
    EXPECT_TRUE(waitOnEventLoop([&] { return frame().isEmpty(); }, 5000, &services.scheduler()));
    EXPECT_TRUE(errors.isEmpty()) << errors.join(QStringLiteral("; "));

    // If the agent does not end in time, the QProcess destructor kills it.
    process.terminate();
    process.waitForFinished(5000);
}

TEST(VisualsAgent, AMissingAgentReachesOnlyTheErrorHandler) {
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) GTEST_SKIP() << "no D-Bus session bus";
    ScopedTestServices services;
    QStringList errors;
    DBusVisualsAgent connector(bus);
    const auto agent = connector.connect(uniqueAgentName("missing"), [&](const QString& e) { errors << e; });
    agent->showDisplayHighlightWithDisplayBounds(QRectF(0, 0, 10, 10));
    agent->hideDisplayHighlight();
    // Connecting to a missing name reports nothing by itself; the two calls fail one by one and
    // give one error each. The ASSERT also guards errors.first() below.
    ASSERT_TRUE(waitOnEventLoop([&] { return errors.size() == 2; }, 5000, &services.scheduler()));
    EXPECT_TRUE(errors.first().startsWith(QStringLiteral("org.freedesktop.DBus.Error.ServiceUnknown"))) << errors.first();
}

TEST(VisualsAgent, WithoutABusCallsReportAnErrorOnTheMainQueue) {
    ScopedTestServices services;
    QStringList errors;
    // Looking up a connection name that was never registered gives a disconnected connection, so
    // this test needs no bus.
    DBusVisualsAgent connector(QDBusConnection(QStringLiteral("brivel-test-no-such-connection")));
    const auto agent = connector.connect(QString::fromLatin1(kVisualsAgentServiceName),
                                         [&](const QString& e) { errors << e; });
    agent->hideDisplayHighlight();
    // The failure is not reported from inside the call, so a caller's handler does not run while
    // the caller is still busy with it.
    EXPECT_TRUE(errors.isEmpty());
    services.scheduler().runUntilIdle();
    ASSERT_EQ(errors.size(), 1);
    EXPECT_FALSE(errors.first().isEmpty());
}

TEST(VisualsAgent, RecordingAgentKeepsCallsAndScriptedFailures) {
    ScopedTestServices services;
    // The cast throws if the test services hold another kind of agent, which ends the test before
    // the reference is used.
    auto& recorder = dynamic_cast<RecordingVisualsAgent&>(services.services().visualsAgent());
    QStringList errors;
    auto agent = recorder.connect(QString::fromLatin1(kVisualsAgentServiceName), [&](const QString& e) { errors << e; });
    agent->showDisplayHighlightWithDisplayBounds(QRectF(1, 2, 3, 4));
    agent->hideDisplayHighlight();
    // Stops the test before the entries are indexed if a call was not recorded.
    ASSERT_EQ(recorder.calls().size(), 2u);
    EXPECT_EQ(recorder.calls()[0].kind, RecordingVisualsAgent::Call::Show);
    EXPECT_EQ(recorder.calls()[0].bounds, QRectF(1, 2, 3, 4));
    EXPECT_EQ(recorder.lastCall()->kind, RecordingVisualsAgent::Call::Hide);
    EXPECT_EQ(recorder.connectedServices(), QStringList{QString::fromLatin1(kVisualsAgentServiceName)});

    // The failure also applies to an agent connected before it was set. As with the real
    // connector, it arrives through the scheduler and not within the call.
    recorder.setFailure(QStringLiteral("org.freedesktop.DBus.Error.ServiceUnknown: gone"));
    agent->hideDisplayHighlight();
    EXPECT_TRUE(errors.isEmpty());
    services.scheduler().runUntilIdle();
    EXPECT_EQ(errors, QStringList{QStringLiteral("org.freedesktop.DBus.Error.ServiceUnknown: gone")});
}
