#include "Vistra/AccessibilityBusGuard.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVirtualObject>
#include <QStringList>
#include <gtest/gtest.h>

// The toolkit's accessibility adaptor reads an interface and a property name
// from every Properties call; the guard in front of it answers the calls that
// lack them, so a GetAll from an inspector cannot end the pane.

namespace {
using Vistra::AccessibilityBusGuard;

const QString kPath = QStringLiteral("/brivel/test/accessible");

// Stands for the toolkit's adaptor: answers what reaches it and notes it.
class RecordingAdaptor : public QDBusVirtualObject {
public:
    QString introspect(const QString&) const override { return {}; }
    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override {
        reached << message.interface() + u'.' + message.member();
        return connection.send(message.createReply(QVariant(QStringLiteral("answered"))));
    }
    QStringList reached;
};

class AccessibilityBusGuardTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(own.isConnected()) << "the tests run on a private session bus";
        ASSERT_TRUE(own.registerVirtualObject(kPath, adaptor, QDBusConnection::SubPath));
        ASSERT_TRUE(peer.isConnected());
    }
    void TearDown() override {
        own.unregisterObject(kPath, QDBusConnection::UnregisterTree);
        delete adaptor;
        QDBusConnection::disconnectFromBus(peer.name());
    }

    // A call from another connection, as a screen reader's would come.
    QDBusMessage ask(const QString& interface, const QString& member, const QVariantList& arguments) {
        QDBusMessage call = QDBusMessage::createMethodCall(own.baseService(), kPath + QStringLiteral("/root"),
                                                           interface, member);
        call.setArguments(arguments);
        return peer.call(call, QDBus::BlockWithGui, 5000);
    }

    QDBusConnection own = QDBusConnection::sessionBus();
    QDBusConnection peer = QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("guard-peer"));
    RecordingAdaptor* adaptor = new RecordingAdaptor;
};

TEST_F(AccessibilityBusGuardTest, PropertiesCallsWithoutAPropertyNameAreRefusedAndTheRestPassThrough) {
    ASSERT_TRUE(AccessibilityBusGuard::guard(own, kPath));
    EXPECT_FALSE(AccessibilityBusGuard::guard(own, kPath)) << "guarded once";
    EXPECT_FALSE(AccessibilityBusGuard::guard(own, QStringLiteral("/brivel/test/nothing")));

    const QString properties = QStringLiteral("org.freedesktop.DBus.Properties");
    for (const QString& iface : {QStringLiteral("org.a11y.atspi.Accessible"), QStringLiteral("org.a11y.atspi.Value")}) {
        const QDBusMessage reply = ask(properties, QStringLiteral("GetAll"), {iface});
        EXPECT_EQ(reply.type(), QDBusMessage::ErrorMessage) << iface.toStdString();
        EXPECT_EQ(reply.errorName(), QStringLiteral("org.freedesktop.DBus.Error.NotSupported"));
    }
    EXPECT_EQ(ask(properties, QStringLiteral("Get"), {}).type(), QDBusMessage::ErrorMessage);
    EXPECT_TRUE(adaptor->reached.isEmpty()) << adaptor->reached.join(u',').toStdString();

    // Whole calls, introspection included, reach the adaptor unchanged.
    const QDBusMessage get = ask(properties, QStringLiteral("Get"),
                                 {QStringLiteral("org.a11y.atspi.Accessible"), QStringLiteral("Name")});
    EXPECT_EQ(get.type(), QDBusMessage::ReplyMessage);
    EXPECT_EQ(get.arguments().value(0).toString(), QStringLiteral("answered"));
    EXPECT_EQ(ask(QStringLiteral("org.a11y.atspi.Accessible"), QStringLiteral("GetChildAtIndex"), {0}).type(),
              QDBusMessage::ReplyMessage);
    EXPECT_EQ(ask(QStringLiteral("org.freedesktop.DBus.Introspectable"), QStringLiteral("Introspect"), {}).type(),
              QDBusMessage::ReplyMessage);
    EXPECT_EQ(adaptor->reached, QStringList({properties + QStringLiteral(".Get"),
                                             QStringLiteral("org.a11y.atspi.Accessible.GetChildAtIndex"),
                                             QStringLiteral("org.freedesktop.DBus.Introspectable.Introspect")}));
}

} // namespace
