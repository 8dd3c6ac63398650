#include "Vistra/AccessibilityBusGuard.h"

#include "Platform/Log.h"

#include <QAccessible>
#include <QCoreApplication>
#include <QDBusError>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QTimer>

namespace Vistra {
namespace {

const QLatin1String kPropertiesInterface("org.freedesktop.DBus.Properties");
// Where the toolkit's bridge connects and registers its adaptor.
const QLatin1String kAccessibilityConnection("a11y");
const QLatin1String kAccessiblePath("/org/a11y/atspi/accessible");
const QLatin1String kValueInterface("org.a11y.atspi.Value");

const QLatin1String kInterfacePrefix("org.a11y.atspi.");

// The accessible element an object path of the adaptor names: the path's
// last part is the element's id ("root" is the application).
QAccessibleInterface* elementAt(const QString& path) {
    const QString last = path.section(u'/', -1);
    if (last == QLatin1String("root")) return QAccessible::queryAccessibleInterface(qApp);
    bool ok = false;
    const uint id = last.toUInt(&ok);
    QAccessibleInterface* element = ok ? QAccessible::accessibleInterface(QAccessible::Id(id)) : nullptr;
    return element && element->isValid() ? element : nullptr;
}

// Guards the bus a turn after accessibility turns on: the bridge turns it on
// before it registers its adaptor.
struct GuardWhenActive : QAccessible::ActivationObserver {
    void accessibilityActiveChanged(bool active) override {
        if (!active || guarded) return;
        QTimer::singleShot(0, [this] {
            if (guarded) return;
            guarded = AccessibilityBusGuard::guard(QDBusConnection(kAccessibilityConnection), kAccessiblePath);
        });
    }
    bool guarded = false;
};

} // namespace

AccessibilityBusGuard::AccessibilityBusGuard(QDBusVirtualObject* adaptor) : QDBusVirtualObject(adaptor), _adaptor(adaptor) {}

bool AccessibilityBusGuard::guard(QDBusConnection connection, const QString& path) {
    if (!connection.isConnected()) return false;
    auto* adaptor = qobject_cast<QDBusVirtualObject*>(connection.objectRegisteredAt(path));
    if (!adaptor || dynamic_cast<AccessibilityBusGuard*>(adaptor)) return false;
    connection.unregisterObject(path, QDBusConnection::UnregisterTree);
    // Owned by the adaptor, so it goes with it.
    auto* guard = new AccessibilityBusGuard(adaptor);
    if (!connection.registerVirtualObject(path, guard, QDBusConnection::SubPath)) {
        BVLOG_ERROR() << "Accessibility: could not guard" << path << "; the adaptor answers unguarded";
        delete guard;
        connection.registerVirtualObject(path, adaptor, QDBusConnection::SubPath);
        return false;
    }
    return true;
}

void AccessibilityBusGuard::installWhenAccessibilityStarts() {
    static GuardWhenActive observer;
    static const bool installed = (QAccessible::installActivationObserver(&observer), true);
    (void)installed;
    if (QAccessible::isActive()) observer.accessibilityActiveChanged(true);
}

QStringList AccessibilityBusGuard::interfacesOf(QAccessibleInterface* element) {
    if (!element || !element->isValid()) return {};
    QStringList carried{kInterfacePrefix + QLatin1String("Accessible")};
    const bool application = element->role() == QAccessible::Application;
    carried << kInterfacePrefix + QLatin1String(application ? "Application" : "Component");
    if (element->actionInterface() || element->valueInterface()) carried << kInterfacePrefix + QLatin1String("Action");
    if (element->textInterface()) carried << kInterfacePrefix + QLatin1String("Text");
    if (element->editableTextInterface()) carried << kInterfacePrefix + QLatin1String("EditableText");
    if (element->valueInterface()) carried << kInterfacePrefix + QLatin1String("Value");
    if (element->tableInterface()) carried << kInterfacePrefix + QLatin1String("Table");
    if (element->tableCellInterface()) carried << kInterfacePrefix + QLatin1String("TableCell");
    if (element->imageInterface()) carried << kInterfacePrefix + QLatin1String("Image");
    return carried;
}

QString AccessibilityBusGuard::introspect(const QString& path) const {
    return _adaptor ? _adaptor->introspect(path) : QString();
}

QDBusMessage AccessibilityBusGuard::ownAnswer(const QDBusMessage& message) {
    if (message.interface() != kPropertiesInterface) return {};
    // Get and Set name an interface and a property; GetAll only an interface.
    if (message.arguments().size() < 2)
        return message.createErrorReply(
            QDBusError::NotSupported,
            QStringLiteral("%1 with these arguments is not supported here; ask for each property with Get")
                .arg(message.member()));
    const bool get = message.member() == QLatin1String("Get");
    if (!get && message.member() != QLatin1String("Set")) return {};
    // An interface the element does not carry: the adaptor checks too little
    // before it calls into the element (a list row is asked its table's row
    // count through a table it does not have), so only questions the element
    // can answer reach it.
    QAccessibleInterface* element = elementAt(message.path());
    const QString asked = message.arguments().value(0).toString();
    if (!interfacesOf(element).contains(asked))
        return message.createErrorReply(QDBusError::UnknownInterface,
                                        QStringLiteral("%1 is not an interface of %2").arg(asked, message.path()));
    // The value as shown.
    if (get && asked == kValueInterface && message.arguments().value(1).toString() == QLatin1String("Text")) {
        const QString shown = element->text(QAccessible::Value);
        return message.createReply(QVariant::fromValue(QDBusVariant(
            shown.isEmpty() ? QString::number(element->valueInterface()->currentValue().toDouble()) : shown)));
    }
    return {};
}

bool AccessibilityBusGuard::handleMessage(const QDBusMessage& message, const QDBusConnection& connection) {
    const QDBusMessage answer = ownAnswer(message);
    if (answer.type() == QDBusMessage::InvalidMessage) return _adaptor && _adaptor->handleMessage(message, connection);
    return !message.isReplyRequired() || connection.send(answer);
}

} // namespace Vistra
