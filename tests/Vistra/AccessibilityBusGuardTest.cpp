#include "VistraFixture.h"

#include "Vistra/AccessibilityBusGuard.h"

#include <QAccessible>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QDBusVirtualObject>
#include <QStringList>
#include <gtest/gtest.h>

// The toolkit's accessibility adaptor reads an interface and a property name
// from every Properties call, and offers no value as shown; the guard in
// front of it answers both, so a GetAll from an inspector cannot end the
// pane and a screen reader hears "7 s" where the screen shows it.

using namespace Vistra;

namespace {

const QString kPath = QStringLiteral("/brivel/test/accessible");
const QString kProperties = QStringLiteral("org.freedesktop.DBus.Properties");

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

// A recording adaptor on the (private) session bus, and a peer connection
// that asks it as a screen reader would.
class AdaptorOnTheBus {
public:
    AdaptorOnTheBus() {
        EXPECT_TRUE(own.isConnected()) << "the tests run on a private session bus";
        EXPECT_TRUE(own.registerVirtualObject(kPath, adaptor, QDBusConnection::SubPath));
    }
    ~AdaptorOnTheBus() {
        own.unregisterObject(kPath, QDBusConnection::UnregisterTree);
        delete adaptor;
        QDBusConnection::disconnectFromBus(peer.name());
    }

    QDBusMessage ask(const QString& node, const QString& interface, const QString& member,
                     const QVariantList& arguments) {
        QDBusMessage call = QDBusMessage::createMethodCall(own.baseService(), kPath + u'/' + node, interface, member);
        call.setArguments(arguments);
        return peer.call(call, QDBus::BlockWithGui, 5000);
    }

    QDBusConnection own = QDBusConnection::sessionBus();
    QDBusConnection peer = QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("guard-peer"));
    RecordingAdaptor* adaptor = new RecordingAdaptor;
};

} // namespace

TEST(AccessibilityBusGuardTest, PropertiesCallsWithoutAPropertyNameAreRefusedAndTheRestPassThrough) {
    AdaptorOnTheBus bus;
    ASSERT_TRUE(AccessibilityBusGuard::guard(bus.own, kPath));
    EXPECT_FALSE(AccessibilityBusGuard::guard(bus.own, kPath)) << "guarded once";
    EXPECT_FALSE(AccessibilityBusGuard::guard(bus.own, QStringLiteral("/brivel/test/nothing")));

    const QString root = QStringLiteral("root");
    for (const QString& iface : {QStringLiteral("org.a11y.atspi.Accessible"), QStringLiteral("org.a11y.atspi.Value")}) {
        const QDBusMessage reply = bus.ask(root, kProperties, QStringLiteral("GetAll"), {iface});
        EXPECT_EQ(reply.type(), QDBusMessage::ErrorMessage) << iface.toStdString();
        EXPECT_EQ(reply.errorName(), QStringLiteral("org.freedesktop.DBus.Error.NotSupported"));
    }
    EXPECT_EQ(bus.ask(root, kProperties, QStringLiteral("Get"), {}).type(), QDBusMessage::ErrorMessage);
    EXPECT_TRUE(bus.adaptor->reached.isEmpty()) << bus.adaptor->reached.join(u',').toStdString();

    // Whole calls, introspection included, reach the adaptor unchanged; the
    // shown value asked of a node that has no value is refused.
    const QDBusMessage get = bus.ask(root, kProperties, QStringLiteral("Get"),
                                     {QStringLiteral("org.a11y.atspi.Accessible"), QStringLiteral("Name")});
    EXPECT_EQ(get.type(), QDBusMessage::ReplyMessage);
    EXPECT_EQ(get.arguments().value(0).toString(), QStringLiteral("answered"));
    EXPECT_EQ(bus.ask(root, QStringLiteral("org.a11y.atspi.Accessible"), QStringLiteral("GetChildAtIndex"), {0}).type(),
              QDBusMessage::ReplyMessage);
    EXPECT_EQ(bus.ask(root, QStringLiteral("org.freedesktop.DBus.Introspectable"), QStringLiteral("Introspect"), {})
                  .type(),
              QDBusMessage::ReplyMessage);
    EXPECT_EQ(bus.ask(root, kProperties, QStringLiteral("Get"),
                      {QStringLiteral("org.a11y.atspi.Value"), QStringLiteral("Text")})
                  .type(),
              QDBusMessage::ErrorMessage);
    EXPECT_EQ(bus.adaptor->reached, QStringList({kProperties + QStringLiteral(".Get"),
                                                 QStringLiteral("org.a11y.atspi.Accessible.GetChildAtIndex"),
                                                 QStringLiteral("org.freedesktop.DBus.Introspectable.Introspect")}));
}

TEST_F(VistraTest, OnTheGuardedBusASliderReadsItsValueAsShown) {
    hostDelaySlider();
    QAccessibleInterface* slider = QAccessible::queryAccessibleInterface(inspect().row("DELAY").control());
    ASSERT_TRUE(slider && slider->valueInterface());

    AdaptorOnTheBus bus;
    ASSERT_TRUE(AccessibilityBusGuard::guard(bus.own, kPath));
    const QDBusMessage text =
        bus.ask(QString::number(QAccessible::uniqueId(slider)), kProperties, QStringLiteral("Get"),
                {QStringLiteral("org.a11y.atspi.Value"), QStringLiteral("Text")});
    ASSERT_EQ(text.type(), QDBusMessage::ReplyMessage) << text.errorMessage().toStdString();
    EXPECT_EQ(text.arguments().value(0).value<QDBusVariant>().variant().toString(), QStringLiteral("7 s"));
    EXPECT_TRUE(bus.adaptor->reached.isEmpty());
}

// A row of a list carries a table cell but no table: asked the table's row
// count, the adaptor would call through the table it lacks. Every property
// question for an interface an object does not carry (or of an object that
// is gone) is answered with an error; the element's own pass on.
TEST_F(VistraTest, OnTheGuardedBusPropertiesOfInterfacesAnObjectLacksAreRefused) {
    host([] {
        std::vector<Vistra::View> rows;
        for (const QString id : {"a", "b"}) rows.push_back(Vistra::Text(Vistra::verbatim(id)).id(id));
        return Vistra::List(std::move(rows)).navigationKey("LIST");
    });
    auto* list = _host->findChild<QWidget*>("LIST");
    ASSERT_NE(list, nullptr);
    QAccessibleInterface* table = QAccessible::queryAccessibleInterface(list);
    ASSERT_TRUE(table && table->tableInterface() && table->childCount() > 0);
    QAccessibleInterface* row = table->child(0);
    ASSERT_TRUE(row && !row->tableInterface());
    const QString rowNode = QString::number(QAccessible::uniqueId(row));
    const QString tableNode = QString::number(QAccessible::uniqueId(table));

    AdaptorOnTheBus bus;
    ASSERT_TRUE(AccessibilityBusGuard::guard(bus.own, kPath));
    const auto get = [&](const QString& node, const char* iface, const char* property) {
        return bus.ask(node, kProperties, QStringLiteral("Get"),
                       {QStringLiteral("org.a11y.atspi.") + QLatin1String(iface), QLatin1String(property)});
    };
    const struct {
        QString node;
        const char* iface;
        const char* property;
    } refused[] = {
        {rowNode, "Table", "NRows"},
        {rowNode, "Text", "CharacterCount"},
        {rowNode, "EditableText", "CharacterCount"},
        {rowNode, "Selection", "NSelectedChildren"},
        {rowNode, "Application", "ToolkitName"},
        {tableNode, "Value", "CurrentValue"},
        {QStringLiteral("root"), "Table", "NRows"},
        {QStringLiteral("root"), "Component", "Nothing"},
        {QStringLiteral("4294967295"), "Accessible", "Name"},   // no such object
        {QStringLiteral("unknown"), "Accessible", "Name"},
    };
    for (const auto& ask : refused) {
        SCOPED_TRACE(ask.node.toStdString() + ' ' + ask.iface + '.' + ask.property);
        const QDBusMessage reply = get(ask.node, ask.iface, ask.property);
        EXPECT_EQ(reply.type(), QDBusMessage::ErrorMessage);
        EXPECT_EQ(reply.errorName(), QStringLiteral("org.freedesktop.DBus.Error.UnknownInterface"));
    }
    const QDBusMessage set = bus.ask(rowNode, kProperties, QStringLiteral("Set"),
                                     {QStringLiteral("org.a11y.atspi.Value"), QStringLiteral("CurrentValue"),
                                      QVariant::fromValue(QDBusVariant(1.0))});
    EXPECT_EQ(set.errorName(), QStringLiteral("org.freedesktop.DBus.Error.UnknownInterface"));
    EXPECT_TRUE(bus.adaptor->reached.isEmpty()) << bus.adaptor->reached.join(u',').toStdString();

    // What the objects carry is asked of the adaptor.
    EXPECT_EQ(get(tableNode, "Table", "NRows").type(), QDBusMessage::ReplyMessage);
    EXPECT_EQ(get(rowNode, "Accessible", "Name").type(), QDBusMessage::ReplyMessage);
    EXPECT_EQ(get(QStringLiteral("root"), "Application", "ToolkitName").type(), QDBusMessage::ReplyMessage);
    EXPECT_EQ(bus.adaptor->reached.size(), 3);
}
