#pragma once

#include <QObject>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

namespace Platform {

// The one place page logic gets time from: main-queue hops, delayed performs,
// repeating timers and background work that answers on the main queue.
//
// Every call may come from any thread (speech, audio, camera and device
// callbacks hop to the main queue this way); tasks always run on the main
// thread. For background work whose owner may go away first, use
// Platform::runBackgroundJob (BackgroundJob.h).
class Scheduler {
public:
    using Task = std::function<void()>;
    using TimerId = std::uint64_t;

    virtual ~Scheduler() = default;

    // Runs task on the main queue on a later turn. Any thread.
    virtual void post(Task task) = 0;
    // Runs task on the main queue after delayMs; the id cancels it. Any thread.
    virtual TimerId postAfter(int delayMs, Task task) = 0;
    // Runs task on the main queue every intervalMs until cancelled. Any thread.
    virtual TimerId repeat(int intervalMs, Task task) = 0;
    // Any thread; a task that already started is not stopped.
    virtual void cancel(TimerId id) = 0;
    // Runs work off the main thread, then done(result) on the main queue.
    virtual void runInBackground(Task work, Task done) = 0;
    // Milliseconds since this scheduler started.
    virtual std::int64_t nowMs() const = 0;

    // The scheduler of the installed services.
    static Scheduler& main();
};

// Runs on Qt's event loop of the thread that made it (the main thread).
class QtScheduler final : public Scheduler {
public:
    QtScheduler();
    ~QtScheduler() override;
    void post(Task task) override;
    TimerId postAfter(int delayMs, Task task) override;
    TimerId repeat(int intervalMs, Task task) override;
    void cancel(TimerId id) override;
    void runInBackground(Task work, Task done) override;
    std::int64_t nowMs() const override;

private:
    struct State;
    TimerId schedule(int delayMs, bool repeating, Task task);
    static void start(const std::shared_ptr<State>& state, TimerId id, int intervalMs, bool repeating, Task task);
    std::shared_ptr<State> _state;
};

// Runs on virtual time: nothing happens until the test advances the clock or
// runs the queue, so waits of seconds finish at once and in a fixed order.
// A post from another thread is queued at the current virtual time and runs
// on the thread that next advances the clock or runs the queue.
class VirtualScheduler final : public Scheduler {
public:
    void post(Task task) override;
    TimerId postAfter(int delayMs, Task task) override;
    TimerId repeat(int intervalMs, Task task) override;
    void cancel(TimerId id) override;
    // Background work runs at once on the calling thread; its answer is queued.
    void runInBackground(Task work, Task done) override;
    std::int64_t nowMs() const override;

    // Runs everything due now, including what those tasks queue for now.
    // Returns how many tasks ran.
    int runUntilIdle();
    // Runs one task due now, if any: runUntilIdle a step at a time.
    bool runOneDueNow() { return runOneDueBy(nowMs()); }
    // Moves the clock forward by ms, running every task that falls due on the way.
    void advance(std::int64_t ms);
    // Advances to the next pending timer, if any; false when nothing is pending.
    bool runNext();
    // Advances until nothing is pending or limitMs of virtual time have passed.
    void runAll(std::int64_t limitMs = 24 * 3600 * 1000);
    bool hasPending() const;
    std::size_t pendingCount() const;
    // While held, background work waits until runHeldBackgroundWork runs it
    // (on the calling thread): the main queue's share of a job can then be
    // timed on its own.
    void holdBackgroundWork(bool hold);
    int runHeldBackgroundWork();

private:
    struct Entry {
        std::int64_t due;
        std::uint64_t seq;
        TimerId id;
        int interval;  // 0: once
        Task task;
    };
    bool runOneDueBy(std::int64_t limit);
    mutable std::mutex _mutex;  // guards everything below; tasks run unlocked
    std::int64_t _now = 0;
    std::uint64_t _seq = 0;
    TimerId _nextId = 1;
    std::multimap<std::pair<std::int64_t, std::uint64_t>, Entry> _queue;
    bool _holdBackgroundWork = false;
    std::vector<std::pair<Task, Task>> _heldBackgroundWork;
};

} // namespace Platform
