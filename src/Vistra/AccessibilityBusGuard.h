#pragma once

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVirtualObject>
#include <QPointer>
#include <QString>
#include <QStringList>

class QAccessibleInterface;

namespace Vistra {

// Stands in front of the toolkit's adaptor on the accessibility bus. The
// adaptor of the Qt release the pane is built with reads a second argument
// of every org.freedesktop.DBus.Properties call, so a GetAll (one argument),
// which inspectors and screen-reader scripts send, reads past the message's
// arguments and ends the process. The guard answers a Properties call that
// lacks its interface or property name with a "not supported" error.
// A Get or Set of an interface the object does not carry (a table's row
// count asked of a list row, any interface of an object that is gone) is
// answered with an "unknown interface" error: the adaptor would call
// through an interface the element lacks.
// It also answers the Value interface's Text property, the value as the
// screen shows it ("5 seconds", "70%"), which that adaptor does not offer:
// without it a screen reader hears only the bare number. Every other message
// and introspection passes on unchanged.
class AccessibilityBusGuard : public QDBusVirtualObject {
public:
    // Puts a guard in front of the sub-path object registered at path on
    // connection. False when no such object is there or it is guarded
    // already.
    static bool guard(QDBusConnection connection, const QString& path);

    // Guards the accessibility bus once the toolkit's bridge has registered
    // its adaptor (it connects after start, when the bus answers, and again
    // never). Call once, after the application object exists.
    static void installWhenAccessibilityStarts();

    // The accessibility interfaces ("org.a11y.atspi.Table", …) whose
    // properties the adaptor may be asked for on element: those it has the
    // toolkit's interface for. Empty for no element or one that is gone.
    static QStringList interfacesOf(QAccessibleInterface* element);

    // What the guard answers to message itself (an error, or the value as
    // shown); an invalid message when it passes message on to the adaptor.
    static QDBusMessage ownAnswer(const QDBusMessage& message);

    QString introspect(const QString& path) const override;
    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override;

private:
    explicit AccessibilityBusGuard(QDBusVirtualObject* adaptor);

    QPointer<QDBusVirtualObject> _adaptor;
};

} // namespace Vistra
