/*
 * Counts beep requests per installed services and sounds them only in a widget application off the
 * offscreen platform.
 */
#include "Platform/AlertBeep.h"

#include "Platform/ServicesBound.h"

#include <QApplication>
#include <QGuiApplication>
#include <atomic>

namespace {
struct AlertBeepCounter {
    std::atomic<int> count{0};
};
} // namespace

namespace Platform {

void playAlertBeep() {
    // Counted before the display test, so silent runs count too.
    ++perServices<AlertBeepCounter>().count;
    if (qobject_cast<QApplication*>(QCoreApplication::instance()) &&
        QGuiApplication::platformName() != QLatin1String("offscreen"))
        QApplication::beep();
}

int alertBeepCount() { return perServices<AlertBeepCounter>().count.load(); }

} // namespace Platform
