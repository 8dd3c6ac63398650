/*
 * Passes each posted event through a queue to one worker thread, which runs the handler for its
 * kind and answers the poster through a promise. A handler may need the main thread while that
 * thread is itself waiting in post(), so a main-thread poster runs such requests between short
 * waits. _mutex guards the queue, handlers and counts, _mainMutex the requests; neither is held
 * while a handler or task runs.
 */
#include "Platform/AssistiveEventTap.h"

#include "Platform/Scheduler.h"
#include "Platform/ServicesBound.h"

#include <QCoreApplication>
#include <QThread>
#include <chrono>
#include <future>

namespace Platform {

// Shared by poster and worker, so a verdict can still be set after the poster has timed out and
// left.
struct AssistiveEventTap::Job {
    AssistiveTapEvent event;
    std::promise<Verdict> verdict;
};

namespace {
bool eventTapOnMainThread() {
    return QCoreApplication::instance() && QThread::currentThread() == QCoreApplication::instance()->thread();
}
} // namespace

AssistiveEventTap::AssistiveEventTap() : _worker([this] { workerLoop(); }) {}

AssistiveEventTap::~AssistiveEventTap() {
    {
        std::lock_guard lock(_mutex);
        // Set under the lock, or the worker could miss the wake between testing its condition and
        // going to sleep.
        _stopWorker = true;
    }
    _wake.notify_all();
    _worker.join();
}

AssistiveEventTap& AssistiveEventTap::shared() { return perServices<AssistiveEventTap>(); }

void AssistiveEventTap::initialize() {
    std::lock_guard lock(_mutex);
    // Only the step from 0 to 1 is a start: two initialisations, two teardowns and another
    // initialisation leave _startCount at 2.
    if (_initCount++ == 0) ++_startCount;
}

void AssistiveEventTap::teardown() {
    std::lock_guard lock(_mutex);
    if (_initCount == 0) return;
    if (--_initCount == 0) _handlers.clear();
}

bool AssistiveEventTap::isRunning() const {
    std::lock_guard lock(_mutex);
    return _initCount > 0;
}

int AssistiveEventTap::startCount() const {
    std::lock_guard lock(_mutex);
    return _startCount;
}

void AssistiveEventTap::registerHandler(int kind, Handler handler) {
    std::lock_guard lock(_mutex);
    _handlers[kind] = std::move(handler);
}

AssistiveEventTap::Verdict AssistiveEventTap::post(const AssistiveTapEvent& event, int timeoutMs) {
    auto job = std::make_shared<Job>();
    job->event = event;
    std::future<Verdict> verdict = job->verdict.get_future();
    {
        std::lock_guard lock(_mutex);
        if (_initCount == 0) return Verdict::notRunning;
        _jobs.push_back(job);
    }
    _wake.notify_all();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    const bool onMain = eventTapOnMainThread();
    // The main thread waits in 1 ms slices to serve requests in between; other threads wait the
    // whole timeout at once. After timedOut the event stays queued and may still reach its
    // handler.
    while (verdict.wait_for(std::chrono::milliseconds(onMain ? 1 : timeoutMs)) != std::future_status::ready) {
        if (onMain) drainMainRequests();
        if (std::chrono::steady_clock::now() >= deadline) return Verdict::timedOut;
    }
    return verdict.get();
}

bool AssistiveEventTap::runOnMainAndWait(const std::function<void()>& task, int timeoutMs) {
    if (eventTapOnMainThread()) {
        task();
        return true;
    }
    auto done = std::make_shared<std::promise<void>>();
    std::future<void> finished = done->get_future();
    auto request = [task, done] {
        task();
        done->set_value();
    };
    // The request sits in two queues, and whichever is served first runs it; the other call then
    // does nothing.
    auto once = std::make_shared<std::once_flag>();
    auto runOnce = [request, once] { std::call_once(*once, request); };
    {
        std::lock_guard lock(_mainMutex);
        _mainRequests.push_back(runOnce);
    }
    // A main thread blocked in post() runs it from there; otherwise the main queue does.
    Scheduler::main().post(runOnce);
    // False does not cancel the task: it may still run later, so what it refers to must outlive
    // this wait.
    return finished.wait_for(std::chrono::milliseconds(timeoutMs)) == std::future_status::ready;
}

void AssistiveEventTap::drainMainRequests() {
    std::deque<std::function<void()>> requests;
    {
        std::lock_guard lock(_mainMutex);
        // Taken out in one swap so that tasks run unlocked.
        requests.swap(_mainRequests);
    }
    for (auto& request : requests) request();
}

void AssistiveEventTap::workerLoop() {
    std::unique_lock lock(_mutex);
    for (;;) {
        _wake.wait(lock, [this] { return _stopWorker || !_jobs.empty(); });
        if (_stopWorker) {
            // Answers the posters still waiting, without calling handlers.
            for (auto& job : _jobs) job->verdict.set_value(Verdict::passed);
            return;
        }
        auto job = _jobs.front();
        _jobs.pop_front();
        // Types that are not mouse buttons go to the key handler: 2 (leftMouseUp) selects mouse,
        // 12 (flagsChanged) key.
        const int kind = job->event.isMouseDown() || job->event.type == AssistiveTapEvent::leftMouseUp ||
                                 job->event.type == AssistiveTapEvent::rightMouseUp ||
                                 job->event.type == AssistiveTapEvent::otherMouseUp
                             ? kAssistiveTapMouseHandler
                             : kAssistiveTapKeyHandler;
        const auto found = _handlers.find(kind);
        const Handler handler = found == _handlers.end() ? Handler() : found->second;  // called unlocked
        lock.unlock();
        Verdict verdict = Verdict::passed;
        // Only whether an event comes back matters; its content is not used. Without a handler the
        // event passes.
        if (handler && !handler(job->event)) verdict = Verdict::suppressed;
        job->verdict.set_value(verdict);
        lock.lock();
    }
}

} // namespace Platform
