/*
 * Implements real and virtual time behind one interface. QtScheduler turns calls into queued
 * events and timers on the thread that made it; its bookkeeping sits in a shared State that
 * handed-over calls hold weakly, so they do nothing once the scheduler is gone. VirtualScheduler
 * keeps a queue ordered by due time and moves its own clock, with runOneDueBy() as the step behind
 * its running methods. It runs tasks with its mutex released, so they may call back into it.
 */
#include "Platform/Scheduler.h"

#include "Platform/BackgroundWork.h"
#include "Platform/Services.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QHash>
#include <QPointer>
#include <QThreadPool>
#include <QThread>
#include <QTimer>

#include <atomic>
#include <set>

namespace Platform {

Scheduler& Scheduler::main() { return Services::current().scheduler(); }

namespace {
// Runs work marked as background work (BackgroundWork.h).
void runAsBackgroundWork(const Scheduler::Task& work) {
    // The mark lasts for this scope, which is how Services::current() notices being reached from
    // background work.
    const BackgroundWork running;
    work();
}
} // namespace

struct QtScheduler::State {
    QObject context;  // lives on the main thread; queued calls run there
    QElapsedTimer clock;
    // Ids are handed out on the calling thread, before the main thread has made the timer, hence
    // the atomic.
    std::atomic<TimerId> nextId{1};
    QHash<TimerId, QPointer<QTimer>> timers;  // main thread only
    std::mutex mutex;                         // guards handedOver
    // Delayed performs asked for on other threads whose timer the main
    // thread has not started yet; cancelling one removes it here.
    std::set<TimerId> handedOver;

    bool onMainThread() const { return QThread::currentThread() == context.thread(); }
    // An unknown or already fired id yields a null pointer and is ignored. Deletion is deferred
    // because a repeating task may cancel itself from inside its timer's own signal.
    void cancelOnMain(TimerId id) {
        if (auto timer = timers.take(id)) {
            timer->stop();
            timer->deleteLater();
        }
    }
};

QtScheduler::QtScheduler() : _state(std::make_shared<State>()) { _state->clock.start(); }

QtScheduler::~QtScheduler() {
    // Deleted here so that none fires later, even if a locked weak pointer on another thread keeps
    // State alive a moment longer.
    for (auto& timer : _state->timers)
        if (timer) delete timer.data();
}

void QtScheduler::post(Task task) {
    // Queued calls are events: posting one is safe from any thread.
    QMetaObject::invokeMethod(&_state->context, std::move(task), Qt::QueuedConnection);
}

// Main thread only: it touches timers and makes a child of context. The timer holds State weakly,
// as a strong reference would let State and its own timer keep each other alive.
void QtScheduler::start(const std::shared_ptr<State>& state, TimerId id, int intervalMs, bool repeating, Task task) {
    auto* timer = new QTimer(&state->context);
    timer->setSingleShot(!repeating);
    timer->setInterval(std::max(0, intervalMs));
    std::weak_ptr<State> weak = state;
    QObject::connect(timer, &QTimer::timeout, timer, [weak, id, repeating, task = std::move(task)] {
        // A one-shot leaves the table before its task runs, so cancelling its id from within the
        // task has no effect.
        if (!repeating) {
            if (auto state = weak.lock()) {
                if (auto t = state->timers.take(id)) t->deleteLater();
            }
        }
        task();
    });
    state->timers.insert(id, timer);
    timer->start();
}

Scheduler::TimerId QtScheduler::schedule(int delayMs, bool repeating, Task task) {
    const TimerId id = _state->nextId++;
    if (_state->onMainThread()) {
        start(_state, id, delayMs, repeating, std::move(task));
        return id;
    }
    // Timers belong to the main thread: hand the perform over, keeping its
    // first due time from now rather than from when the main thread gets to it.
    const std::int64_t due = _state->clock.elapsed() + std::max(0, delayMs);
    {
        std::lock_guard lock(_state->mutex);
        // Recorded before the call is queued; otherwise the main thread could run it first, miss
        // the id and take it for cancelled.
        _state->handedOver.insert(id);
    }
    std::weak_ptr<State> weak = _state;
    QMetaObject::invokeMethod(
        &_state->context,
        [weak, id, due, delayMs, repeating, task = std::move(task)]() mutable {
            auto state = weak.lock();
            if (!state) return;
            {
                std::lock_guard lock(state->mutex);
                if (state->handedOver.erase(id) == 0) return;  // cancelled on the way
            }
            // With a delay of 100 asked for at 1000, due is 1100: reached at 1030, 70 ms remain;
            // reached at 1250, the wait is 0.
            const int first = int(std::max<std::int64_t>(0, due - state->clock.elapsed()));
            start(state, id, repeating ? delayMs : first, repeating, std::move(task));
        },
        Qt::QueuedConnection);
    return id;
}

Scheduler::TimerId QtScheduler::postAfter(int delayMs, Task task) { return schedule(delayMs, false, std::move(task)); }

Scheduler::TimerId QtScheduler::repeat(int intervalMs, Task task) { return schedule(intervalMs, true, std::move(task)); }

void QtScheduler::cancel(TimerId id) {
    {
        std::lock_guard lock(_state->mutex);
        // Whoever erases the id first decides: if this does, the queued call finds it missing and
        // starts no timer. Otherwise the timer is cancelled on the main thread, where the task may
        // still run before a request from another thread arrives.
        if (_state->handedOver.erase(id) > 0) return;
    }
    if (_state->onMainThread()) {
        _state->cancelOnMain(id);
        return;
    }
    std::weak_ptr<State> weak = _state;
    QMetaObject::invokeMethod(
        &_state->context,
        [weak, id] {
            if (auto state = weak.lock()) state->cancelOnMain(id);
        },
        Qt::QueuedConnection);
}

void QtScheduler::runInBackground(Task work, Task done) {
    std::weak_ptr<State> weak = _state;
    // The work runs even if the scheduler goes away meanwhile; its answer is then dropped.
    QThreadPool::globalInstance()->start([weak, work = std::move(work), done = std::move(done)] {
        runAsBackgroundWork(work);
        if (auto state = weak.lock())
            QMetaObject::invokeMethod(&state->context, done, Qt::QueuedConnection);
    });
}

std::int64_t QtScheduler::nowMs() const { return _state->clock.elapsed(); }

// ---- VirtualScheduler

void VirtualScheduler::post(Task task) { postAfter(0, std::move(task)); }

Scheduler::TimerId VirtualScheduler::postAfter(int delayMs, Task task) {
    std::lock_guard lock(_mutex);
    const TimerId id = _nextId++;
    const std::int64_t due = _now + std::max(0, delayMs);
    const auto seq = _seq++;
    // The sequence number keeps equal due times in posting order: at time 0, A after 50, B after 0
    // and C after 50 run as B, A, C.
    _queue.emplace(std::make_pair(due, seq), Entry{due, seq, id, 0, std::move(task)});
    return id;
}

Scheduler::TimerId VirtualScheduler::repeat(int intervalMs, Task task) {
    std::lock_guard lock(_mutex);
    const TimerId id = _nextId++;
    // At least 1 ms: an interval of 0 marks an entry that runs once.
    const int interval = std::max(1, intervalMs);
    const auto seq = _seq++;
    _queue.emplace(std::make_pair(_now + interval, seq), Entry{_now + interval, seq, id, interval, std::move(task)});
    return id;
}

void VirtualScheduler::cancel(TimerId id) {
    std::lock_guard lock(_mutex);
    // The queue is keyed by time, so the id has to be searched for. A repeating entry keeps its id
    // when re-armed and is found here too.
    for (auto it = _queue.begin(); it != _queue.end(); ++it) {
        if (it->second.id == id) {
            _queue.erase(it);
            return;
        }
    }
}

void VirtualScheduler::runInBackground(Task work, Task done) {
    {
        std::lock_guard lock(_mutex);
        if (_holdBackgroundWork) {
            _heldBackgroundWork.emplace_back(std::move(work), std::move(done));
            return;
        }
    }
    runAsBackgroundWork(work);
    post(std::move(done));
}

void VirtualScheduler::holdBackgroundWork(bool hold) {
    std::lock_guard lock(_mutex);
    // Releasing the hold lets new work run at once, but work already held still waits for
    // runHeldBackgroundWork().
    _holdBackgroundWork = hold;
}

int VirtualScheduler::runHeldBackgroundWork() {
    std::vector<std::pair<Task, Task>> held;
    {
        std::lock_guard lock(_mutex);
        // Taken out in one go so the work runs unlocked; anything held meanwhile waits for the
        // next call.
        held.swap(_heldBackgroundWork);
    }
    for (auto& [work, done] : held) {
        runAsBackgroundWork(work);
        post(std::move(done));
    }
    return int(held.size());
}

std::int64_t VirtualScheduler::nowMs() const {
    std::lock_guard lock(_mutex);
    return _now;
}

bool VirtualScheduler::hasPending() const {
    std::lock_guard lock(_mutex);
    return !_queue.empty();
}

std::size_t VirtualScheduler::pendingCount() const {
    std::lock_guard lock(_mutex);
    return _queue.size();
}

bool VirtualScheduler::runOneDueBy(std::int64_t limit) {
    Task task;
    {
        std::lock_guard lock(_mutex);
        if (_queue.empty()) return false;
        auto it = _queue.begin();
        if (it->second.due > limit) return false;
        Entry entry = std::move(it->second);
        _queue.erase(it);
        // The clock jumps to the entry's due time but never backwards, as an overdue entry may lie
        // before it.
        _now = std::max(_now, entry.due);
        if (entry.interval > 0) {
            // Re-arm before running so the task may cancel itself.
            const auto seq = _seq++;
            // Counted from the due time, so repeats keep their grid: with an interval of 100,
            // advance(250) from 0 runs at 100 and 200 and leaves 300 pending.
            const std::int64_t next = entry.due + entry.interval;
            _queue.emplace(std::make_pair(next, seq), Entry{next, seq, entry.id, entry.interval, entry.task});
        }
        task = std::move(entry.task);
    }
    task();
    return true;
}

int VirtualScheduler::runUntilIdle() {
    int n = 0;
    while (runOneDueBy(nowMs())) ++n;
    return n;
}

void VirtualScheduler::advance(std::int64_t ms) {
    const std::int64_t target = nowMs() + std::max<std::int64_t>(0, ms);
    while (runOneDueBy(target)) {
    }
    std::lock_guard lock(_mutex);
    // Covers the stretch after the last task, so the clock reaches the target even when nothing
    // was due.
    _now = std::max(_now, target);
}

bool VirtualScheduler::runNext() {
    std::int64_t due;
    {
        std::lock_guard lock(_mutex);
        if (_queue.empty()) return false;
        due = _queue.begin()->second.due;
    }
    // Runs a single entry; others with the same due time stay queued.
    runOneDueBy(due);
    return true;
}

void VirtualScheduler::runAll(std::int64_t limitMs) {
    const std::int64_t limit = nowMs() + limitMs;
    for (;;) {
        {
            std::lock_guard lock(_mutex);
            // The limit ends the run when a repeating timer keeps the queue filled. With
            // repeat(300) and a limit of 1000 from time 0, tasks run at 300, 600 and 900, and the
            // clock stays at 900.
            if (_queue.empty() || _queue.begin()->second.due > limit) return;
        }
        runNext();
    }
}

} // namespace Platform
