#include "Platform/CurrentInputEvent.h"

#include <QCoreApplication>
#include <QEvent>
#include <QMetaObject>
#include <QObject>
#include <QPointer>

namespace Platform {

namespace {

bool currentInputEventCounts(QEvent::Type type) {
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::TouchBegin:
    case QEvent::TouchEnd:
    case QEvent::TabletPress:
    case QEvent::TabletRelease:
        return true;
    default:
        return false;
    }
}

// Sees every event of the main thread before its receiver; remembers the
// last spontaneous input event until the loop's next turn.
class CurrentInputEventTracker final : public QObject {
public:
    explicit CurrentInputEventTracker(QObject* parent) : QObject(parent) {}
    std::optional<InputEventSource> current;

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->spontaneous() && currentInputEventCounts(event->type())) {
            current = InputEventSource{};
            const std::uint64_t generation = ++_generation;
            QMetaObject::invokeMethod(
                this, [this, generation] {
                    if (_generation == generation) current.reset();
                },
                Qt::QueuedConnection);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::uint64_t _generation = 0;
};

// Installed on the application the first time it is asked for while one
// exists; it goes with the application.
CurrentInputEventTracker* currentInputEventTracker() {
    static QPointer<CurrentInputEventTracker> tracker;
    if (!tracker) {
        QCoreApplication* application = QCoreApplication::instance();
        if (!application) return nullptr;
        tracker = new CurrentInputEventTracker(application);
        application->installEventFilter(tracker);
    }
    return tracker;
}

} // namespace

QtCurrentInputEvent::QtCurrentInputEvent() { currentInputEventTracker(); }

std::optional<InputEventSource> QtCurrentInputEvent::event() const {
    const CurrentInputEventTracker* tracker = currentInputEventTracker();
    return tracker ? tracker->current : std::nullopt;
}

std::int64_t CurrentInputEvent::thisProcessId() { return QCoreApplication::applicationPid(); }

} // namespace Platform
