#pragma once

#include <QObject>

namespace Platform {

// Posts kApplicationWillBecomeActiveNotification (HearingNotifications.h) on
// the local centre each time the application turns active again, from Qt's
// application state. One per installed services, started by the first page
// that follows activation.
class ApplicationActivation : public QObject {
    Q_OBJECT
public:
    ApplicationActivation();
    // Starts following the application state under the installed services.
    static void start();
    // Posts the notification as the application state would (scenarios, tests).
    static void postWillBecomeActive();
};

} // namespace Platform
