#include "Platform/Services.h"
#include "Platform/Support/BVCaptionAppearance.h"
#include "Support/PeerProcess.h"
#include "Support/TestServices.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QProcessEnvironment>
#include <gtest/gtest.h>

using Platform::Services;

// Another process changes a caption style: its system-wide post reaches
// this process over the session bus and is relayed as the in-process
// notification that pages observe.
namespace {
const bool captionWriterPeer = registerPeerMode(QStringLiteral("captionAppearanceWriter"), [] {
    auto services = Services::makeReal();
    Services::install(services);
    const QString id = BVCaptionAppearance::activeProfileID().value_or(QString());
    BVCaptionAppearance::setActiveProfileID(id == QString::fromLatin1(BVCaptionAppearance::defaultProfileID)
                                                ? BVCaptionAppearance::profileIDs()->last()
                                                : QString::fromLatin1(BVCaptionAppearance::defaultProfileID));
    // A round trip to the bus daemon: it answers after routing the signal.
    QDBusConnection bus = QDBusConnection::sessionBus();
    return bus.interface()->serviceOwner(bus.baseService()).isValid() ? 0 : 1;
});
} // namespace

TEST(CaptionAppearanceAcrossProcesses, AnotherProcessesPostIsRelayedInProcess) {
    ASSERT_TRUE(QDBusConnection::sessionBus().isConnected()) << "this test runs under dbus-run-session";
    ScopedTestServices env(Services::TestCenters::SessionBus);
    BVCaptionAppearance::resetToDefaults();
    const auto before = BVCaptionAppearance::activeProfileID();
    int relayed = 0;
    const auto subscription = BVCaptionAppearance::observeChanges([&relayed] { ++relayed; });

    QProcessEnvironment extra;
    extra.insert("BRIVEL_HOME", env.services().paths().preferenceHome);
    extra.insert("BRIVEL_MANAGED", env.services().paths().managedRoot);
    auto peer = startPeer(QStringLiteral("captionAppearanceWriter"), extra);
    ASSERT_TRUE(waitOnEventLoop([&] { return relayed > 0; }, 10000, &env.scheduler()));
    EXPECT_TRUE(peer->waitForFinished(5000));
    EXPECT_EQ(peer->exitCode(), 0);
    EXPECT_EQ(relayed, 1);
    EXPECT_NE(BVCaptionAppearance::activeProfileID(), before);  // the other process's write reads here
}
