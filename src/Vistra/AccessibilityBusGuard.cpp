#include "Vistra/AccessibilityBusGuard.h"

#include "Platform/Log.h"

#include <QAccessible>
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

// The accessible element an object path of the adaptor names: the path's
// last part is the element's id ("root" is the application).
QAccessibleInterface* elementAt(const QString& path) {
    bool ok = false;
    const uint id = path.section(u'/', -1).toUInt(&ok);
    return ok ? QAccessible::accessibleInterface(QAccessible::Id(id)) : nullptr;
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

QString AccessibilityBusGuard::introspect(const QString& path) const {
    return _adaptor ? _adaptor->introspect(path) : QString();
}

bool AccessibilityBusGuard::handleMessage(const QDBusMessage& message, const QDBusConnection& connection) {
    // Get and Set name an interface and a property; GetAll only an interface.
    if (message.interface() == kPropertiesInterface && message.arguments().size() < 2) {
        if (!message.isReplyRequired()) return true;
        return connection.send(message.createErrorReply(
            QDBusError::NotSupported,
            QStringLiteral("%1 with these arguments is not supported here; ask for each property with Get")
                .arg(message.member())));
    }
    // The value as shown, for an element that has a value.
    if (message.interface() == kPropertiesInterface && message.member() == QLatin1String("Get") &&
        message.arguments().value(0).toString() == kValueInterface &&
        message.arguments().value(1).toString() == QLatin1String("Text")) {
        QAccessibleInterface* element = elementAt(message.path());
        if (element && element->isValid() && element->valueInterface()) {
            const QString shown = element->text(QAccessible::Value);
            return connection.send(message.createReply(QVariant::fromValue(QDBusVariant(
                shown.isEmpty() ? QString::number(element->valueInterface()->currentValue().toDouble()) : shown))));
        }
    }
    return _adaptor && _adaptor->handleMessage(message, connection);
}

} // namespace Vistra
