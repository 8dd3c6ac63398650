/*
 * Turns Qt's application-state signal into a notification on the local centre; start() creates the
 * object that listens by asking perServices for it.
 */
#include "Platform/ApplicationActivation.h"

#include "Platform/HearingNotifications.h"
#include "Platform/NotificationCenter.h"
#include "Platform/Services.h"
#include "Platform/ServicesBound.h"

#include <QGuiApplication>

namespace Platform {

ApplicationActivation::ApplicationActivation() {
    auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    // Without a GUI application nothing is connected, so the application object has to exist
    // before start() is called.
    if (!app) return;
    connect(app, &QGuiApplication::applicationStateChanged, this, [](Qt::ApplicationState state) {
        if (state == Qt::ApplicationActive) postWillBecomeActive();
    });
}

void ApplicationActivation::start() { perServices<ApplicationActivation>(); }

void ApplicationActivation::postWillBecomeActive() {
    Services::current().localCenter().post(QString::fromLatin1(kApplicationWillBecomeActiveNotification));
}

} // namespace Platform

#include "moc_ApplicationActivation.cpp"
