#pragma once

#include <QObject>

namespace Platform {

// The application stopped being the active one, or is about to quit. Posted
// in-process (Services::localCenter()).
inline constexpr char kApplicationDidResignActiveNotification[] = "com.orvelle.application.didResignActive";
inline constexpr char kApplicationWillTerminateNotification[] = "com.orvelle.application.willTerminate";

// Posts the two notifications above from Qt's application state and its
// quit, one per installed services, started by the first page that follows
// them. Becoming active is ApplicationActivation's.
class ApplicationLifecycle : public QObject {
    Q_OBJECT
public:
    ApplicationLifecycle();
    static void start();
    // Post as the application would (scenarios, tests).
    static void postDidResignActive();
    static void postWillTerminate();
};

} // namespace Platform
