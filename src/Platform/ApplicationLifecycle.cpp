/*
 * Turns Qt's application state and coming quit into posts on the local notification center of
 * whichever services are current at that moment. start() creates the object that makes the
 * connections; the static posts work without it.
 */
#include "Platform/ApplicationLifecycle.h"

#include "Platform/NotificationCenter.h"
#include "Platform/Services.h"
#include "Platform/ServicesBound.h"

#include <QCoreApplication>
#include <QGuiApplication>

namespace Platform {

ApplicationLifecycle::ApplicationLifecycle() {
    auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    // Without a QGuiApplication nothing is connected, so only direct calls post.
    if (!app) return;
    connect(app, &QGuiApplication::applicationStateChanged, this, [](Qt::ApplicationState state) {
        if (state != Qt::ApplicationActive) postDidResignActive();
    });
    connect(app, &QCoreApplication::aboutToQuit, this, [] { postWillTerminate(); });
}

void ApplicationLifecycle::start() { perServices<ApplicationLifecycle>(); }

void ApplicationLifecycle::postDidResignActive() {
    Services::current().localCenter().post(QString::fromLatin1(kApplicationDidResignActiveNotification));
}

void ApplicationLifecycle::postWillTerminate() {
    Services::current().localCenter().post(QString::fromLatin1(kApplicationWillTerminateNotification));
}

} // namespace Platform

#include "moc_ApplicationLifecycle.cpp"
