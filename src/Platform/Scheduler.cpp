#include "Platform/Scheduler.h"

#include "Platform/Services.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QHash>
#include <QPointer>
#include <QThreadPool>
#include <QTimer>

namespace Platform {

Scheduler& Scheduler::main() { return Services::current().scheduler(); }

struct QtScheduler::State {
    QObject context;
    QElapsedTimer clock;
    QHash<TimerId, QPointer<QTimer>> timers;
    TimerId nextId = 1;
};

QtScheduler::QtScheduler() : _state(std::make_shared<State>()) { _state->clock.start(); }

QtScheduler::~QtScheduler() {
    for (auto& timer : _state->timers)
        if (timer) delete timer.data();
}

void QtScheduler::post(Task task) {
    QMetaObject::invokeMethod(&_state->context, std::move(task), Qt::QueuedConnection);
}

Scheduler::TimerId QtScheduler::start(int intervalMs, bool repeating, Task task) {
    const TimerId id = _state->nextId++;
    auto* timer = new QTimer(&_state->context);
    timer->setSingleShot(!repeating);
    timer->setInterval(std::max(0, intervalMs));
    std::weak_ptr<State> weak = _state;
    QObject::connect(timer, &QTimer::timeout, timer, [weak, id, repeating, task = std::move(task)] {
        if (!repeating) {
            if (auto state = weak.lock()) {
                if (auto t = state->timers.take(id)) t->deleteLater();
            }
        }
        task();
    });
    _state->timers.insert(id, timer);
    timer->start();
    return id;
}

Scheduler::TimerId QtScheduler::postAfter(int delayMs, Task task) { return start(delayMs, false, std::move(task)); }

Scheduler::TimerId QtScheduler::repeat(int intervalMs, Task task) { return start(intervalMs, true, std::move(task)); }

void QtScheduler::cancel(TimerId id) {
    if (auto timer = _state->timers.take(id)) {
        timer->stop();
        timer->deleteLater();
    }
}

void QtScheduler::runInBackground(Task work, Task done) {
    std::weak_ptr<State> weak = _state;
    QThreadPool::globalInstance()->start([weak, work = std::move(work), done = std::move(done)] {
        work();
        if (auto state = weak.lock())
            QMetaObject::invokeMethod(&state->context, done, Qt::QueuedConnection);
    });
}

std::int64_t QtScheduler::nowMs() const { return _state->clock.elapsed(); }

// ---- VirtualScheduler

void VirtualScheduler::post(Task task) { postAfter(0, std::move(task)); }

Scheduler::TimerId VirtualScheduler::postAfter(int delayMs, Task task) {
    const TimerId id = _nextId++;
    const std::int64_t due = _now + std::max(0, delayMs);
    const auto seq = _seq++;
    _queue.emplace(std::make_pair(due, seq), Entry{due, seq, id, 0, std::move(task)});
    return id;
}

Scheduler::TimerId VirtualScheduler::repeat(int intervalMs, Task task) {
    const TimerId id = _nextId++;
    const int interval = std::max(1, intervalMs);
    const auto seq = _seq++;
    _queue.emplace(std::make_pair(_now + interval, seq), Entry{_now + interval, seq, id, interval, std::move(task)});
    return id;
}

void VirtualScheduler::cancel(TimerId id) {
    for (auto it = _queue.begin(); it != _queue.end(); ++it) {
        if (it->second.id == id) {
            _queue.erase(it);
            return;
        }
    }
}

void VirtualScheduler::runInBackground(Task work, Task done) {
    work();
    post(std::move(done));
}

bool VirtualScheduler::runOneDueBy(std::int64_t limit) {
    if (_queue.empty()) return false;
    auto it = _queue.begin();
    if (it->second.due > limit) return false;
    Entry entry = std::move(it->second);
    _queue.erase(it);
    _now = std::max(_now, entry.due);
    if (entry.interval > 0) {
        // Re-arm before running so the task may cancel itself.
        const auto seq = _seq++;
        const std::int64_t next = entry.due + entry.interval;
        _queue.emplace(std::make_pair(next, seq), Entry{next, seq, entry.id, entry.interval, entry.task});
    }
    entry.task();
    return true;
}

int VirtualScheduler::runUntilIdle() {
    int n = 0;
    while (runOneDueBy(_now)) ++n;
    return n;
}

void VirtualScheduler::advance(std::int64_t ms) {
    const std::int64_t target = _now + std::max<std::int64_t>(0, ms);
    while (runOneDueBy(target)) {
    }
    _now = target;
}

bool VirtualScheduler::runNext() {
    if (_queue.empty()) return false;
    runOneDueBy(_queue.begin()->second.due);
    return true;
}

void VirtualScheduler::runAll(std::int64_t limitMs) {
    const std::int64_t limit = _now + limitMs;
    while (!_queue.empty() && _queue.begin()->second.due <= limit) runNext();
}

} // namespace Platform
