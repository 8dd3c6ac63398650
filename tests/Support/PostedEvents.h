#pragma once

#include <QCoreApplication>
#include <QEvent>

// Tests run the pane's timers and main-queue hops on the virtual scheduler,
// never Qt's event loop, so Qt's own posted events (layout requests, update
// requests, widgets deleted later) pile up over a long test, and each new one
// is compared against the pile. A test that builds many pages in a row
// delivers them between pages, as the event loop would between user actions.
inline void deliverPostedEvents() {
    QCoreApplication::sendPostedEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
