/*
 * Exercises a notification centre that hands a post to its own observers at once and carries it to
 * other processes as a D-Bus signal. The other side is played either by a second connection inside
 * this process or by this executable started again as a peer. What comes in from the bus passes
 * two stages: the Qt event loop receives the signal, then the virtual scheduler runs the delivery,
 * so a wait for delivery has to drive both. Names used on the bus carry a random token, and the
 * peer gets that token through its environment.
 */
#include "Platform/DistributedNotificationCenter.h"

#include "Platform/Log.h"
#include "Platform/Scheduler.h"
#include "Platform/Services.h"
#include "Support/PeerProcess.h"
#include "Support/TestServices.h"

#include <QCoreApplication>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDateTime>
#include <QTemporaryDir>
#include <QTimer>
#include <QUuid>
#include <gtest/gtest.h>

#include "Support/QtPrinters.h"

using namespace Platform;
using Kind = DistributedNotificationCenter::Kind;

namespace {

// The parent test puts its token into the peer's environment under this name and the echo peer
// reads it back, so both sides build the same notification names.
const char* kTokenVariable = "BRIVEL_TEST_NOTIFICATION_TOKEN";
// The peer without a bus counts log texts that start with this, so it has to follow the wording of
// the logged warning; otherwise the count drops to 0.
const QString kNoBusWarning = QStringLiteral("No D-Bus session bus");

// Tests share one session bus with every other test process running at the
// same time, so each names its notifications uniquely.
QString uniqueName(const QString& token, const char* what) {
    // Token "ab12" with "ping" gives "com.orvelle.brivel.test.ab12.ping". Passing both values to
    // one arg() call fills the places in a single pass, so a percent sign in the first could not
    // be taken for a place.
    return QStringLiteral("com.orvelle.brivel.test.%1.%2").arg(token, QLatin1String(what));
}

// Id128 gives 32 hexadecimal digits without braces or hyphens, so the token fits into a dotted
// name as one plain segment.
QString newToken() { return QUuid::createUuid().toString(QUuid::Id128); }

// Records what a centre delivers, in order.
struct Recorder {
    // Copies, so a test can look at them after the delivery call has returned.
    std::vector<Notification> seen;
    void observe(NotificationCenter& center, const QString& name) {
        // The callback keeps a plain pointer to this recorder, which does not unregister itself:
        // it must stay at the same address, and no delivery may run once it is gone.
        center.addObserver(this, name, [this](const Notification& n) { seen.push_back(n); });
    }
    // Every name that carries this test's token (other tests share the bus).
    void observeAll(NotificationCenter& center, const QString& token) {
        // Registered without a name, so the callback runs whatever the name is and the token check
        // does the filtering. That is how a test notices deliveries it did not expect.
        center.addObserver(this, QString(), [this, token](const Notification& n) {
            if (n.name.contains(token)) seen.push_back(n);
        });
    }
    // Signed, so that tests can compare it with plain integer literals without a sign mismatch.
    int count() const { return int(seen.size()); }
};

// A second connection to the session bus has a unique name of its own: to the
// centre it is another process, without leaving this one.
class OtherConnection {
public:
    // The members are initialised in the order they are declared, so _name is ready when
    // connectToBus takes it. The name has to be new: Qt would return the existing connection for
    // one already in use.
    OtherConnection()
        : _name(QStringLiteral("other-") + newToken()),
          _bus(QDBusConnection::connectToBus(QDBusConnection::SessionBus, _name)) {}
    // This only makes Qt forget the name; the link closes when the last copy of the
    // QDBusConnection goes. Tests declare this object before the centres that use it, so those are
    // destroyed first.
    ~OtherConnection() { QDBusConnection::disconnectFromBus(_name); }
    QDBusConnection& bus() { return _bus; }

private:
    QString _name;
    QDBusConnection _bus;
};

// A round trip to the bus daemon: the daemon answers only after routing
// everything sent before it on this connection, and our copies of those
// signals are read before the answer, so afterwards one turn of the event
// loop has handed them all to their receivers.
void flushOwnPosts(QDBusConnection bus) {
    // The answer is thrown away. The question about our own unique name is asked because the call
    // blocks until the daemon replies.
    bus.interface()->serviceOwner(bus.baseService());
    // This turns only the Qt loop. An echo that was wrongly let through would still sit in the
    // virtual scheduler, so callers run that too before they count again.
    QCoreApplication::processEvents();
}

// Builds a signal with the path, interface and member a centre listens for, but without arguments.
// Tests add their own, past the checks post() makes. The kind decides only the interface; path and
// member are the same for both.
QDBusMessage rawSignal(Kind kind) {
    return QDBusMessage::createSignal(DistributedNotificationCenter::objectPath(),
                                      DistributedNotificationCenter::interfaceFor(kind),
                                      DistributedNotificationCenter::signalName());
}

class DistributedNotificationCenterTest : public ::testing::Test {
protected:
    // A fatal failure in SetUp makes googletest skip the test body, so no test runs against a dead
    // connection.
    void SetUp() override { ASSERT_TRUE(bus().isConnected()) << "these tests run under dbus-run-session"; }
    // Qt keeps one session connection per process, so centres built on this share a unique name
    // and count as the same sender.
    static QDBusConnection bus() { return QDBusConnection::sessionBus(); }

    // Queued deliveries run only when a test drives this, which lets it look at the moment between
    // a signal's arrival and its delivery. It outlives the centres, which are locals of the test
    // bodies.
    VirtualScheduler scheduler;
    // googletest makes a new fixture object for each test, so each gets a token of its own.
    QString token = newToken();
};

} // namespace

// The bus also routes a signal back to the connection that sent it. The count is therefore taken
// twice: 1 right after post(), with no loop turned, and still 1 after the echo has had its chance
// to arrive.
TEST_F(DistributedNotificationCenterTest, OwnPostIsDeliveredDuringThePostAndItsEchoIsDropped) {
    for (Kind kind : {Kind::Distributed, Kind::SystemWide}) {
        SCOPED_TRACE(kind == Kind::Distributed ? "distributed" : "system-wide");
        DistributedNotificationCenter center(kind, bus(), &scheduler);
        ASSERT_TRUE(center.isOnBus());
        Recorder recorder;
        recorder.observe(center, uniqueName(token, "changed"));

        center.post(uniqueName(token, "changed"));
        // Fatal, because the next line reads the first element.
        ASSERT_EQ(recorder.count(), 1);
        EXPECT_FALSE(recorder.seen[0].fromOtherProcess);

        flushOwnPosts(bus());
        scheduler.runUntilIdle();
        EXPECT_EQ(recorder.count(), 1) << "the copy that came back over the bus was delivered";
    }
}

TEST_F(DistributedNotificationCenterTest, PostsOfAnotherConnectionArriveOnTheMainQueue) {
    OtherConnection other;
    for (Kind kind : {Kind::Distributed, Kind::SystemWide}) {
        SCOPED_TRACE(kind == Kind::Distributed ? "distributed" : "system-wide");
        DistributedNotificationCenter center(kind, bus(), &scheduler);
        // Built on the second connection, so its signals carry a different unique name, which is
        // what makes the receiving centre set fromOtherProcess.
        DistributedNotificationCenter poster(kind, other.bus(), &scheduler);
        Recorder recorder;
        recorder.observe(center, uniqueName(token, "changed"));

        poster.post(uniqueName(token, "changed"));
        // The signal arrives on the event loop; delivery waits for the main queue.
        ASSERT_TRUE(waitOnEventLoop([&] { return scheduler.hasPending(); }));
        EXPECT_EQ(recorder.count(), 0);
        // With the scheduler passed in, the wait also runs queued work, and that takes the count
        // from 0 to 1.
        ASSERT_TRUE(waitOnEventLoop([&] { return recorder.count() == 1; }, 5000, &scheduler));
        EXPECT_TRUE(recorder.seen[0].fromOtherProcess);
        EXPECT_EQ(recorder.seen[0].name, uniqueName(token, "changed"));
    }
}

TEST_F(DistributedNotificationCenterTest, UserInfoRoundTripsThroughTheBus) {
    OtherConnection other;
    DistributedNotificationCenter center(Kind::Distributed, bus(), &scheduler);
    DistributedNotificationCenter poster(Kind::Distributed, other.bus(), &scheduler);
    Recorder recorder;
    recorder.observe(center, uniqueName(token, "info"));

    // Three maps inside each other. QtDBus hands nested containers over undecoded, as
    // QDBusArgument, so each level shows that the centre unpacks one step deeper.
    const QVariantMap nested{{"depth", QVariantMap{{"deeper", QVariantMap{{"leaf", true}}}}}};
    // The values sit at edges: 1 << 40 does not fit in 32 bits, 1 << 63 is one more than the
    // largest signed 64-bit number, 0.25 is exact in binary so equality holds, and the byte array
    // starts with a zero byte, which is why its length is given. Empty text, list and map must
    // come back as empty values of their type, not as missing keys.
    const QVariantMap info{
        {"bundleID", QStringLiteral("org.example.Editor")},
        {"unicode", QStringLiteral("Grüße, 世界 \u00A0")},
        {"empty", QString()},
        {"yes", true},
        {"no", false},
        {"int", -42},
        {"uint", 7u},
        {"long", qlonglong(1) << 40},
        {"ulong", qulonglong(1) << 63},
        {"real", 0.25},
        {"bytes", QByteArray("\x00\x01\xff", 3)},
        {"strings", QStringList{"a", "b"}},
        {"list", QVariantList{1, QStringLiteral("two"), QVariantList{3.5}, QVariantMap{{"k", 4}}}},
        {"emptyList", QVariantList()},
        {"emptyMap", QVariantMap()},
        {"nested", nested},
    };
    poster.post(uniqueName(token, "info"), info);
    ASSERT_TRUE(waitOnEventLoop([&] { return recorder.count() == 1; }, 5000, &scheduler));

    const QVariantMap received = recorder.seen[0].userInfo;
    // QMap returns its keys sorted, so this compares the sets of keys and catches one that was
    // lost or added; the loop below only visits keys that were sent.
    EXPECT_EQ(received.keys(), info.keys());
    for (auto it = info.begin(); it != info.end(); ++it) {
        SCOPED_TRACE(it.key().toStdString());
        // The type is compared on its own because QVariant equality converts between numbers: an
        // unsigned 7 that came back as a signed 7 would pass the next check.
        EXPECT_EQ(received.value(it.key()).typeId(), it.value().typeId());
        EXPECT_EQ(received.value(it.key()), it.value());
    }
}

TEST_F(DistributedNotificationCenterTest, UserInfoTheBusCannotCarryStaysLocalAndTheNameStillGoesOut) {
    OtherConnection other;
    DistributedNotificationCenter center(Kind::Distributed, bus(), &scheduler);
    DistributedNotificationCenter poster(Kind::Distributed, other.bus(), &scheduler);
    // The first watches the centre that posts, the second the one that hears the post over the
    // bus.
    Recorder here, there;
    here.observe(poster, uniqueName(token, "dated"));
    there.observe(center, uniqueName(token, "dated"));
    // The text could travel, the date cannot. The receiver ends up with an empty map, so one
    // unsuitable value holds back the whole user info and not just its own entry.
    const QVariantMap info{{"bundleID", QStringLiteral("x")}, {"when", QDateTime::currentDateTimeUtc()}};

    // In place before the post, since the message is logged while post() runs.
    LogCapture log;
    poster.post(uniqueName(token, "dated"), info);
    ASSERT_EQ(here.count(), 1);
    EXPECT_EQ(here.seen[0].userInfo, info);
    EXPECT_TRUE(log.containsPrefix(QStringLiteral("Notification ") + uniqueName(token, "dated")));

    ASSERT_TRUE(waitOnEventLoop([&] { return there.count() == 1; }, 5000, &scheduler));
    EXPECT_TRUE(there.seen[0].userInfo.isEmpty());
}

TEST_F(DistributedNotificationCenterTest, MalformedSignalsAreDroppedAndLogged) {
    OtherConnection other;
    DistributedNotificationCenter distributed(Kind::Distributed, bus(), &scheduler);
    DistributedNotificationCenter system(Kind::SystemWide, bus(), &scheduler);
    Recorder fromDistributed, fromSystem;
    // Observing by token rather than by one exact name means that a bad signal that got through
    // under the name "bad" would be recorded as well.
    fromDistributed.observeAll(distributed, token);
    fromSystem.observeAll(system, token);

    // QtDBus can marshal these map types only once they are registered; without this the send()
    // below would fail and the cases would never reach the centre.
    qDBusRegisterMetaType<QMap<int, QDBusVariant>>();
    qDBusRegisterMetaType<QMap<QString, QString>>();
    // A D-Bus structure of a number and a text, put together by hand so that no C++ type has to be
    // registered for it.
    QDBusArgument structure;
    structure.beginStructure();
    structure << 1 << QStringLiteral("x");
    structure.endStructure();
    const QString name = uniqueName(token, "bad");

    struct Case {
        const char* what;
        Kind kind;
        QVariantList args;
    };
    // A distributed signal has exactly a text name and a map from text to variants; a system-wide
    // one has the name alone. Each case departs from the shape of its kind, so {name} is wrong as
    // a distributed signal though it would be right as a system-wide one. It follows that a
    // distributed post without user info still has to send an empty map.
    const std::vector<Case> cases{
        {"no arguments", Kind::Distributed, {}},
        {"a number for the name", Kind::Distributed, {42, QVariantMap()}},
        {"no user info", Kind::Distributed, {name}},
        {"an extra argument", Kind::Distributed, {name, QVariantMap(), 1}},
        {"user info of text values", Kind::Distributed, {name, QVariant::fromValue(QMap<QString, QString>{{"k", "v"}})}},
        {"a structure in the user info", Kind::Distributed, {name, QVariantMap{{"k", QVariant::fromValue(structure)}}}},
        {"an object path in the user info", Kind::Distributed,
         {name, QVariantMap{{"k", QVariant::fromValue(QDBusObjectPath("/x"))}}}},
        {"a dictionary keyed by numbers", Kind::Distributed,
         {name, QVariantMap{{"k", QVariant::fromValue(QMap<int, QDBusVariant>{{1, QDBusVariant(2)}})}}}},
        {"a system-wide signal with user info", Kind::SystemWide, {name, QVariantMap()}},
        {"a system-wide signal with a number", Kind::SystemWide, {42}},
    };
    LogCapture log;
    for (const Case& c : cases) {
        QDBusMessage message = rawSignal(c.kind);
        message.setArguments(c.args);
        // True means only that the message was queued for sending, not that anyone accepted it.
        ASSERT_TRUE(other.bus().send(message)) << c.what << ": " << other.bus().lastError().message().toStdString();
    }
    // Signals of one sender arrive in order: once these are here, so are the bad ones.
    DistributedNotificationCenter(Kind::Distributed, other.bus(), &scheduler).post(uniqueName(token, "good"));
    // One closing signal per kind, as each centre hears only its own interface. A temporary centre
    // will do, because post() has handed the signal to the connection before the centre is
    // destroyed.
    DistributedNotificationCenter(Kind::SystemWide, other.bus(), &scheduler).post(uniqueName(token, "good"));
    // Waits for more than 0 and not for exactly 1: a bad signal let through would raise a count to
    // 2, and the checks below should report that rather than a timeout.
    ASSERT_TRUE(waitOnEventLoop([&] { return fromDistributed.count() > 0 && fromSystem.count() > 0; }, 5000,
                                &scheduler));

    ASSERT_EQ(fromDistributed.count(), 1);
    EXPECT_EQ(fromDistributed.seen[0].name, uniqueName(token, "good"));
    ASSERT_EQ(fromSystem.count(), 1);
    EXPECT_EQ(fromSystem.seen[0].name, uniqueName(token, "good"));
    int dropped = 0;
    // Other senders on the shared bus may cause such messages too, so only this sender's are
    // counted. The space after the name matters: without it ":1.5" would also match ":1.57".
    const QString from = QStringLiteral(" from %1 ").arg(other.bus().baseService());
    for (const QString& text : log.texts())
        if (text.startsWith(QStringLiteral("Dropped a malformed")) && text.contains(from)) ++dropped;
    // One message per bad signal. The two centres listen on different interfaces, so none is
    // reported twice.
    EXPECT_EQ(dropped, int(cases.size()));
}

TEST_F(DistributedNotificationCenterTest, SystemWideAndDistributedNotificationsAreSeparate) {
    OtherConnection other;
    DistributedNotificationCenter distributed(Kind::Distributed, bus(), &scheduler);
    DistributedNotificationCenter system(Kind::SystemWide, bus(), &scheduler);
    Recorder onDistributed, onSystem;
    // The same name on both kinds, so that the kind alone can keep them apart.
    const QString name = uniqueName(token, "both");
    onDistributed.observe(distributed, name);
    onSystem.observe(system, name);

    distributed.post(name);
    EXPECT_EQ(onDistributed.count(), 1);
    EXPECT_EQ(onSystem.count(), 0);
    // The user info is dropped for local observers too, so they see the same as a receiver on the
    // bus.
    system.post(name, {{"ignored", 1}});
    EXPECT_EQ(onSystem.count(), 1);
    EXPECT_TRUE(onSystem.seen[0].userInfo.isEmpty()) << "system-wide notifications carry a plain name";
    flushOwnPosts(bus());
    scheduler.runUntilIdle();
    EXPECT_EQ(onDistributed.count(), 1);
    EXPECT_EQ(onSystem.count(), 1);

    DistributedNotificationCenter(Kind::Distributed, other.bus(), &scheduler).post(name, {{"k", 1}});
    DistributedNotificationCenter(Kind::SystemWide, other.bus(), &scheduler).post(name, {{"k", 1}});
    // Waiting for the system-wide count is enough: that signal was sent last by the same
    // connection, so the distributed one has been delivered before it.
    ASSERT_TRUE(waitOnEventLoop([&] { return onSystem.count() == 2; }, 5000, &scheduler));
    EXPECT_EQ(onDistributed.count(), 2);
    EXPECT_EQ(onSystem.count(), 2);
    EXPECT_EQ(onDistributed.seen[1].userInfo, (QVariantMap{{"k", 1}}));
    EXPECT_TRUE(onSystem.seen[1].userInfo.isEmpty());
}

TEST_F(DistributedNotificationCenterTest, APairMadeTogetherHearsPostsSentAsSoonAsItIsMade) {
    // Both centres' match rules are in place when makePair returns, though it
    // waits for the daemon only once.
    OtherConnection other;
    DistributedNotificationCenter otherDistributed(Kind::Distributed, other.bus(), &scheduler);
    DistributedNotificationCenter otherSystem(Kind::SystemWide, other.bus(), &scheduler);
    const QString name = uniqueName(token, "pair");
    Recorder onDistributed, onSystem;
    auto pair = DistributedNotificationCenter::makePair(bus(), &scheduler);
    // Posted before anyone observes. Nothing is lost, because the signals reach the centres only
    // when the event loop turns, in the wait below, and the observers are registered by then.
    otherDistributed.post(name, {{"k", 2}});
    otherSystem.post(name);
    // Fatal, because the lines below follow both pointers.
    ASSERT_TRUE(pair.distributed && pair.systemWide);
    EXPECT_EQ(pair.distributed->kind(), Kind::Distributed);
    EXPECT_EQ(pair.systemWide->kind(), Kind::SystemWide);
    EXPECT_TRUE(pair.distributed->isOnBus());
    EXPECT_TRUE(pair.systemWide->isOnBus());
    onDistributed.observe(*pair.distributed, name);
    onSystem.observe(*pair.systemWide, name);
    ASSERT_TRUE(waitOnEventLoop([&] { return onDistributed.count() == 1 && onSystem.count() == 1; }, 5000, &scheduler));
    EXPECT_EQ(onDistributed.seen[0].userInfo, (QVariantMap{{"k", 2}}));
    EXPECT_TRUE(onSystem.seen[0].fromOtherProcess);
}

TEST_F(DistributedNotificationCenterTest, DeliveryQueuedForADestroyedCentreIsDropped) {
    OtherConnection other;
    // On the heap, so the test can destroy it at a chosen moment: after the signal has arrived and
    // before the delivery has run.
    auto center = std::make_unique<DistributedNotificationCenter>(Kind::Distributed, bus(), &scheduler);
    Recorder recorder;
    recorder.observe(*center, uniqueName(token, "late"));
    DistributedNotificationCenter(Kind::Distributed, other.bus(), &scheduler).post(uniqueName(token, "late"));
    // The scheduler is not passed here, so the delivery stays queued while the centre is
    // destroyed.
    ASSERT_TRUE(waitOnEventLoop([&] { return scheduler.hasPending(); }));
    center.reset();
    scheduler.runUntilIdle();
    EXPECT_EQ(recorder.count(), 0);
}

TEST_F(DistributedNotificationCenterTest, WithoutAConnectedBusPostsStayInProcess) {
    // A QDBusConnection made from a name nobody connected is a valid object that reports itself as
    // not connected. Nothing leaves the process, so a plain name without a token will do.
    DistributedNotificationCenter center(Kind::Distributed, QDBusConnection(QStringLiteral("never-connected")),
                                         &scheduler);
    EXPECT_FALSE(center.isOnBus());
    Recorder recorder;
    recorder.observe(center, QStringLiteral("n"));
    center.post(QStringLiteral("n"), {{"k", 1}});
    ASSERT_EQ(recorder.count(), 1);
    EXPECT_EQ(recorder.seen[0].userInfo, (QVariantMap{{"k", 1}}));
}

// ---- Across processes: this executable re-run as the other process.

namespace {

// Answers each ping with a pong carrying the same user info, on the centre it
// came from, until told to quit (or a minute passes, so it never lingers).
const bool echoPeer = registerPeerMode(QStringLiteral("notificationEcho"), [] {
    const QString token = qEnvironmentVariable(kTokenVariable);
    auto services = Services::makeReal();
    Services::install(services);
    for (NotificationCenter* center : {&services->distributedCenter(), &services->systemCenter()}) {
        // The centre's own address serves as the observer key. It is captured by value, so each
        // handler answers on the centre it was registered with.
        center->addObserver(center, uniqueName(token, "ping"), [center, token](const Notification& n) {
            if (n.fromOtherProcess) center->post(uniqueName(token, "pong"), n.userInfo);
        });
        // Ends exec() with code 0, which the parent checks.
        center->addObserver(center, uniqueName(token, "quit"), [](const Notification&) { QCoreApplication::quit(); });
    }
    // Sent last, once both centres have their observers: the parent may send its pings as soon as
    // it sees this, and an earlier "ready" could let one go unheard.
    services->distributedCenter().post(uniqueName(token, "ready"));
    // Code 3 tells running out of time apart from the 0 of a requested quit.
    QTimer::singleShot(60'000, [] { QCoreApplication::exit(3); });
    return QCoreApplication::exec();
});

// Real services where no session bus can be reached: reports how many
// warnings were logged and where posts went.
const bool noBusPeer = registerPeerMode(QStringLiteral("notificationNoBus"), [] {
    // Must exist before the services are made, since the warnings are logged while they are being
    // created.
    LogCapture log;
    auto services = Services::makeReal();
    int warnings = 0;
    for (const QString& text : log.texts())
        if (text.startsWith(kNoBusWarning)) ++warnings;
    // The first adds up the value of "k" and the second counts calls, so distributed=1 shows that
    // the post arrived and that its user info came with it.
    int distributed = 0, system = 0;
    services->distributedCenter().addObserver(&distributed, QStringLiteral("n"), [&](const Notification& n) {
        distributed += n.userInfo.value("k").toInt();
    });
    services->systemCenter().addObserver(&system, QStringLiteral("n"), [&](const Notification&) { ++system; });
    services->distributedCenter().post(QStringLiteral("n"), {{"k", 1}});
    services->systemCenter().post(QStringLiteral("n"));
    // The parent compares the whole of standard output with this line, so nothing else may be
    // printed there.
    std::printf("warnings=%d distributed=%d system=%d\n", warnings, distributed, system);
    return 0;
});

// The peers run on real services: their files go to a temporary folder.
QProcessEnvironment peerEnvironment(const QTemporaryDir& home) {
    QProcessEnvironment env;
    // Only the path is copied. QTemporaryDir deletes the folder when it is destroyed, so the
    // caller has to keep it until the peer has ended.
    env.insert(QStringLiteral("BRIVEL_HOME"), home.path() + QStringLiteral("/brivel"));
    env.insert(QStringLiteral("BRIVEL_MANAGED"), home.path() + QStringLiteral("/managed"));
    return env;
}

// Bounds the wait: five seconds for a normal end, then a kill and one more second to collect the
// process. A killed peer shows up in the callers' checks of its exit. For a peer that has already
// ended waitForFinished also returns false, and the kill then does nothing.
void finish(QProcess& peer) {
    if (!peer.waitForFinished(5000)) {
        peer.kill();
        peer.waitForFinished(1000);
    }
}

} // namespace

TEST(DistributedNotificationCenterAcrossProcesses, AnotherProcessAnswersOnBothCentres) {
    ScopedTestServices env(Services::TestCenters::SessionBus);
    ASSERT_TRUE(QDBusConnection::sessionBus().isConnected()) << "these tests run under dbus-run-session";
    const QString token = newToken();
    NotificationCenter& distributed = env.services().distributedCenter();
    NotificationCenter& system = env.services().systemCenter();
    Recorder ready, distributedPongs, systemPongs;
    // The observers are registered before the peer starts, so its "ready" cannot be missed.
    ready.observe(distributed, uniqueName(token, "ready"));
    distributedPongs.observe(distributed, uniqueName(token, "pong"));
    systemPongs.observe(system, uniqueName(token, "pong"));

    QTemporaryDir home;
    QProcessEnvironment peerEnv = peerEnvironment(home);
    peerEnv.insert(QString::fromLatin1(kTokenVariable), token);
    auto peer = startPeer(QStringLiteral("notificationEcho"), peerEnv);
    ASSERT_TRUE(waitOnEventLoop([&] { return ready.count() == 1; }, 10'000, &env.scheduler()))
        << "the peer did not start";
    EXPECT_TRUE(ready.seen[0].fromOtherProcess);

    const QVariantMap info{{"bundleID", QStringLiteral("org.example.Editor")}, {"size", 3}};
    distributed.post(uniqueName(token, "ping"), info);
    // Sent without user info, as this kind carries only a name.
    system.post(uniqueName(token, "ping"));
    ASSERT_TRUE(waitOnEventLoop([&] { return distributedPongs.count() == 1 && systemPongs.count() == 1; }, 5000,
                                &env.scheduler()));
    EXPECT_TRUE(distributedPongs.seen[0].fromOtherProcess);
    EXPECT_EQ(distributedPongs.seen[0].userInfo, info);
    EXPECT_TRUE(systemPongs.seen[0].fromOtherProcess);

    // The peer listens for this on both centres, so sending it on one is enough.
    distributed.post(uniqueName(token, "quit"));
    finish(*peer);
    EXPECT_EQ(peer->exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(peer->exitCode(), 0);
}

TEST(DistributedNotificationCenterAcrossProcesses, WithoutASessionBusBothCentresDeliverInProcessAfterOneWarning) {
    QTemporaryDir home;
    QProcessEnvironment peerEnv = peerEnvironment(home);
    // An address where no bus listens, so the peer's connection fails and both of its centres have
    // to do without one.
    peerEnv.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), QStringLiteral("unix:path=/nonexistent/brivel-test-bus"));
    auto peer = startPeer(QStringLiteral("notificationNoBus"), peerEnv);
    finish(*peer);
    EXPECT_EQ(peer->exitCode(), 0);
    // Two centres without a bus, yet one warning between them. trimmed() removes the line end that
    // printf wrote.
    EXPECT_EQ(QString::fromUtf8(peer->readAllStandardOutput()).trimmed(),
              QStringLiteral("warnings=1 distributed=1 system=1"));
}
