/*
 * Delivers key events to registered listeners on a worker thread, one event at a time and in the
 * order they were queued. While a listener captures the keyboard, an application-wide filter turns
 * Qt key events into tap events and queues them. A capturing listener can swallow an event, and
 * postAndWait brings that verdict back to its caller. _mutex guards the queue and the
 * registrations, _dispatchMutex is held while listeners are called, and _mainMutex guards verdicts
 * and requests for the main thread. Listeners may need the main thread while it waits for them, so
 * both postAndWait and unregisterListener run such requests as they wait.
 */
#include "Platform/EventTap.h"

#include "Platform/KeyNames.h"
#include "Platform/Scheduler.h"

#include <QCoreApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QObject>
#include <QThread>
#include <algorithm>
#include <future>
#include <chrono>

namespace Platform {

namespace {

// The modifier keys by their X keyboard code: side flag, general flag and key code.
struct EventTapModifierKey {
    // Compared with the native scan code of the Qt key event.
    quint32 scanCode;
    std::uint32_t deviceFlag;
    std::uint32_t flag;
    std::uint16_t keyCode;
};
// Within each pair the left key must come first: deviceFlags takes the first entry of a general
// flag as its left side.
constexpr EventTapModifierKey kEventTapModifierKeys[] = {
    {50, TapDeviceFlags::LeftShift, KeyFlags::Shift, 56},       {62, TapDeviceFlags::RightShift, KeyFlags::Shift, 60},
    {37, TapDeviceFlags::LeftControl, KeyFlags::Control, 59},   {105, TapDeviceFlags::RightControl, KeyFlags::Control, 62},
    {64, TapDeviceFlags::LeftOption, KeyFlags::Option, 58},     {108, TapDeviceFlags::RightOption, KeyFlags::Option, 61},
    {133, TapDeviceFlags::LeftCommand, KeyFlags::Command, 55},  {134, TapDeviceFlags::RightCommand, KeyFlags::Command, 54},
};

// Posts the pane's own key events to the tap and swallows them, while a
// listener captures keyboard events.
class EventTapApplicationFilter : public QObject {
public:
    explicit EventTapApplicationFilter(InProcessEventTap& tap) : _tap(tap) {}

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        const QEvent::Type type = event->type();
        if (type == QEvent::ShortcutOverride) {
            event->accept();  // no shortcut fires while keys are captured
            return true;
        }
        if (type != QEvent::KeyPress && type != QEvent::KeyRelease) return false;
        // Taken where it first arrives: accepted and filtered, it goes no
        // further (not to the window's widgets, nor to parents).
        auto* key = static_cast<QKeyEvent*>(event);
        key->accept();
        // Queued without waiting for a verdict, so the main thread is not held up; the key is
        // swallowed here whatever the listeners answer.
        _tap.post(tapEventFor(*key, type == QEvent::KeyPress));
        return true;
    }

private:
    // Modifier keys become modifiersChanged events for both press and release; other keys become
    // keyDown or keyUp.
    TapEvent tapEventFor(const QKeyEvent& key, bool down) {
        const std::uint32_t flags = KeyNames::flagsForModifiers(key.modifiers());
        for (const EventTapModifierKey& m : kEventTapModifierKeys) {
            if (m.scanCode != key.nativeScanCode()) continue;
            // Updated before deviceFlags is called, so the event already shows the new state. With
            // both Shift keys down, releasing the left one leaves the right one's flag.
            if (down) _sides |= m.deviceFlag;
            else _sides &= ~m.deviceFlag;
            return TapEvent::modifiersChanged(m.keyCode, flags, deviceFlags(flags));
        }
        // A modifier key whose scan code is not in the table is still reported as a change, with
        // key code 0 and without a record of its side.
        if (KeyNames::flagForModifierKey(key.key()) != 0)
            return TapEvent::modifiersChanged(0, flags, deviceFlags(flags));
        // 0xFFFF is given for a key that has no key code; its text still reaches the listeners.
        const std::uint16_t code = KeyNames::keyCodeForEvent(key).value_or(0xFFFF);
        TapEvent event = down ? TapEvent::keyDown(code, key.text(), flags, deviceFlags(flags))
                              : TapEvent::keyUp(code, key.text(), flags, deviceFlags(flags));
        event.isRepeat = key.isAutoRepeat();
        return event;
    }
    // The sides seen pressed; a modifier held without a side seen (pressed
    // before the capture began) counts as the left one.
    std::uint32_t deviceFlags(std::uint32_t flags) {
        // The general flags decide and _sides only refines them. With Shift in flags, a recorded
        // right Shift gives RightShift and no record gives LeftShift; without Shift in flags, a
        // recorded side adds nothing.
        std::uint32_t out = 0;
        for (std::uint32_t flag : {KeyFlags::Shift, KeyFlags::Control, KeyFlags::Option, KeyFlags::Command}) {
            std::uint32_t sides = 0, left = 0;
            for (const EventTapModifierKey& m : kEventTapModifierKeys) {
                if (m.flag != flag) continue;
                sides |= _sides & m.deviceFlag;
                if (!left) left = m.deviceFlag;
            }
            if (flags & flag) out |= sides ? sides : left;
        }
        return out;
    }

    InProcessEventTap& _tap;
    // Belongs to one capture: a new filter starts with no sides recorded.
    std::uint32_t _sides = 0;
};

} // namespace

TapEvent TapEvent::keyDown(std::uint16_t keyCode, const QString& characters, std::uint32_t modifierFlags,
                           std::uint32_t deviceFlags) {
    TapEvent event;
    event.type = TapEventType::KeyDown;
    event.keyCode = keyCode;
    event.characters = characters;
    event.modifierFlags = modifierFlags;
    event.deviceFlags = deviceFlags;
    return event;
}

TapEvent TapEvent::keyUp(std::uint16_t keyCode, const QString& characters, std::uint32_t modifierFlags,
                         std::uint32_t deviceFlags) {
    TapEvent event = keyDown(keyCode, characters, modifierFlags, deviceFlags);
    event.type = TapEventType::KeyUp;
    return event;
}

TapEvent TapEvent::modifiersChanged(std::uint16_t keyCode, std::uint32_t modifierFlags, std::uint32_t deviceFlags) {
    TapEvent event = keyDown(keyCode, {}, modifierFlags, deviceFlags);
    event.type = TapEventType::ModifiersChanged;
    return event;
}

InProcessEventTap::InProcessEventTap() = default;

namespace {
// False also when there is no application object.
bool eventTapManagerOnMain() {
    QCoreApplication* app = QCoreApplication::instance();
    return app && QThread::currentThread() == app->thread();
}
} // namespace

InProcessEventTap::~InProcessEventTap() {
    {
        std::lock_guard lock(_mutex);
        // The worker finishes the event it is delivering and leaves the rest in the queue. After
        // the join no other thread works on the queue, so the loop below reads it without the
        // lock.
        _stopping = true;
    }
    _wake.notify_all();
    if (_worker.joinable()) _worker.join();
    // Nobody is left to swallow what is still queued.
    for (const QueuedEvent& queued : _queue) settle(queued.verdict, true);
}


// Registering a listener again replaces its kinds and mode but keeps its place in the calling
// order.
void InProcessEventTap::registerListener(EventTapListener* listener, EventTapKind::Mask kinds, bool listenOnly) {
    {
        std::lock_guard lock(_mutex);
        auto it = std::find_if(_registrations.begin(), _registrations.end(),
                               [&](const Registration& r) { return r.listener == listener; });
        if (it != _registrations.end()) *it = {listener, kinds, listenOnly};
        else _registrations.push_back({listener, kinds, listenOnly});
    }
    // Called after the lock is released, because it goes through hasCapturingListener, which takes
    // _mutex itself.
    updateApplicationFilter();
}

// Once this returns, the listener is not being called and will not be called again, unless this
// runs inside that very call. The worker checks the registrations again while it holds
// _dispatchMutex, so after the removal, taking that mutex once is enough to outwait a call.
void InProcessEventTap::unregisterListener(EventTapListener* listener) {
    {
        std::lock_guard lock(_mutex);
        std::erase_if(_registrations, [&](const Registration& r) { return r.listener == listener; });
    }
    // Wait out a call under way, unless this is that call. On the main
    // thread the call may be waiting for the main thread: serve it meanwhile.
    if (std::this_thread::get_id() != _workerId) {
        // Held just to the end of this block, as getting it is the whole point. Waiting in short
        // tries on the main thread lets a listener blocked in runOnMainAndWait finish and release
        // the mutex.
        std::unique_lock dispatch(_dispatchMutex, std::defer_lock);
        if (eventTapManagerOnMain()) {
            while (!dispatch.try_lock_for(std::chrono::milliseconds(1))) runMainRequests();
        } else {
            dispatch.lock();
        }
    }
    updateApplicationFilter();
}

// Listen-only registrations do not count, so they alone never cause keys to be taken from the
// application.
bool InProcessEventTap::hasCapturingListener(EventTapKind::Mask kind) const {
    std::lock_guard lock(_mutex);
    return std::any_of(_registrations.begin(), _registrations.end(),
                       [&](const Registration& r) { return (r.kinds & kind) && !r.listenOnly; });
}

void InProcessEventTap::post(const TapEvent& event) { enqueue({event, nullptr}); }

void InProcessEventTap::enqueue(QueuedEvent queued) {
    {
        std::lock_guard lock(_mutex);
        _queue.push_back(std::move(queued));
        // The thread starts with the first event. The new worker needs _mutex before it can do
        // anything, so _workerId is set before a listener can be called and unregisterListener can
        // compare with it.
        if (!_worker.joinable()) {
            _worker = std::thread([this] { run(); });
            _workerId = _worker.get_id();
        }
    }
    _wake.notify_all();
}

void InProcessEventTap::waitUntilDelivered() {
    std::unique_lock lock(_mutex);
    // An event being delivered has already left the queue, so _dispatching is checked too. A
    // listener must not call this, as it would wait for its own event.
    _idle.wait(lock, [this] { return _queue.empty() && !_dispatching; });
}

EventTapManager::Verdict InProcessEventTap::postAndWait(const TapEvent& event, int timeoutMs) {
    // Shared with the queue entry, because after a timeout the caller is gone while the worker
    // still settles the verdict.
    auto verdict = std::make_shared<PendingVerdict>();
    enqueue({event, verdict});
    // A fixed deadline, so that wake-ups for other verdicts or requests do not extend the wait.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    const bool onMain = eventTapManagerOnMain();
    std::unique_lock lock(_mainMutex);
    for (;;) {
        if (verdict->done) return verdict->passes ? Verdict::Passed : Verdict::Swallowed;
        if (onMain && !_mainRequests.empty()) {
            // Unlocked, as runMainRequests takes _mainMutex itself and a request may run for long.
            // The time it takes can carry the call past the deadline.
            lock.unlock();
            runMainRequests();
            lock.lock();
            continue;
        }
        // At the deadline a verdict or a main request that has just come in still gets another
        // round; TimedOut is returned when there is neither.
        if (_mainWake.wait_until(lock, deadline) == std::cv_status::timeout && !verdict->done &&
            (!onMain || _mainRequests.empty()))
            return Verdict::TimedOut;
    }
}

// Returns whether the task has run in time. After false it may still run later, so whatever it
// refers to must outlive this call.
bool InProcessEventTap::runOnMainAndWait(const std::function<void()>& task, int timeoutMs) {
    if (eventTapManagerOnMain()) {
        task();
        return true;
    }
    // The promise and the once flag are shared by both copies of the request, which may outlive
    // this call.
    auto finished = std::make_shared<std::promise<void>>();
    std::future<void> ran = finished->get_future();
    auto once = std::make_shared<std::once_flag>();
    auto request = [task, finished, once] {
        // The request is handed over in two places and whichever runs first does the task. The
        // other copy finds the flag set and does nothing.
        std::call_once(*once, [&] {
            task();
            finished->set_value();
        });
    };
    {
        std::lock_guard lock(_mainMutex);
        _mainRequests.push_back(request);
    }
    _mainWake.notify_all();
    // A main thread waiting in postAndWait runs it from there; otherwise the main queue does.
    Scheduler::main().post(request);
    return ran.wait_for(std::chrono::milliseconds(timeoutMs)) == std::future_status::ready;
}

void InProcessEventTap::runMainRequests() {
    std::deque<std::function<void()>> requests;
    {
        std::lock_guard lock(_mainMutex);
        // Taken out in one go and run unlocked, so that a task can use this class again; requests
        // added meanwhile wait for the next round.
        requests.swap(_mainRequests);
    }
    for (auto& request : requests) request();
}

void InProcessEventTap::settle(const std::shared_ptr<PendingVerdict>& verdict, bool passes) {
    // Events sent with post have no verdict to settle.
    if (!verdict) return;
    {
        std::lock_guard lock(_mainMutex);
        // Both fields change under _mainMutex, so a waiter that sees done also sees the right
        // passes.
        verdict->done = true;
        verdict->passes = passes;
    }
    _mainWake.notify_all();
}

// Counts delivered events that were not swallowed, including those no listener was registered for.
int InProcessEventTap::passedEventCount() const {
    std::lock_guard lock(_mutex);
    return _passed;
}

void InProcessEventTap::run() {
    std::unique_lock lock(_mutex);
    for (;;) {
        _wake.wait(lock, [this] { return _stopping || !_queue.empty(); });
        if (_stopping) break;
        // A copy, since pop_front destroys the entry; event refers into this copy.
        const QueuedEvent queued = _queue.front();
        const TapEvent& event = queued.event;
        _queue.pop_front();
        // Set under the same lock as the pop, so waitUntilDelivered cannot see an empty queue
        // while this event is still on its way.
        _dispatching = true;
        // Listeners are called from this snapshot without _mutex, so they may post or change
        // registrations. One added during the delivery gets its first event with the next one.
        std::vector<Registration> registrations = _registrations;
        lock.unlock();
        bool passes = true;
        {
            std::lock_guard dispatch(_dispatchMutex);
            for (const Registration& r : registrations) {
                if (!(r.kinds & event.kind)) continue;
                {
                    // Skip a listener removed since the event was taken.
                    std::lock_guard check(_mutex);
                    if (std::none_of(_registrations.begin(), _registrations.end(),
                                     [&](const Registration& now) { return now.listener == r.listener; }))
                        continue;
                }
                const bool goesOn = r.listener->eventTapDidReceive(event);
                // The answer of a listen-only listener is ignored. If a listen-only, a capturing
                // and a third listener are registered in that order and the first two return
                // false, the second swallows the event and the third is not called.
                if (!goesOn && !r.listenOnly) {
                    passes = false;
                    break;
                }
            }
        }
        settle(queued.verdict, passes);
        lock.lock();
        if (passes) ++_passed;
        _dispatching = false;
        if (_queue.empty()) _idle.notify_all();
    }
    _dispatching = false;
    _idle.notify_all();
}

// Acts just on the application's thread, where an event filter has to be installed; a call from
// another thread leaves the filter as it is.
void InProcessEventTap::updateApplicationFilter() {
    QCoreApplication* app = QCoreApplication::instance();
    if (!app || QThread::currentThread() != app->thread()) return;
    const bool capturing = hasCapturingListener(EventTapKind::Keyboard);
    // An existing filter is kept while capturing goes on, and with it the modifier sides it has
    // recorded.
    if (capturing && !_applicationFilter) {
        _applicationFilter = std::make_unique<EventTapApplicationFilter>(*this);
        app->installEventFilter(_applicationFilter.get());
    } else if (!capturing && _applicationFilter) {
        _applicationFilter.reset();  // a destroyed filter leaves the application's list
    }
}

} // namespace Platform
