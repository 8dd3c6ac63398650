#pragma once

#include "Platform/Scheduler.h"

#include <QObject>
#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>

namespace Platform {

// What a running job may ask: whether its result is still wanted (its owner
// went away or its token was cancelled). Safe on any thread.
class JobCancellation {
public:
    // A cancellation of its own, set when cancel() is called on any copy.
    JobCancellation() : _flag(std::make_shared<std::atomic<bool>>(false)) {}
    bool isCancelled() const { return _flag->load(); }
    void cancel() const { _flag->store(true); }

private:
    std::shared_ptr<std::atomic<bool>> _flag;
};

// Held by an owner that is not a QObject: cancelling it, or destroying it,
// drops the answers of every job started with it that has not answered yet.
// Main thread only, like the owner.
class JobToken {
public:
    JobToken() = default;
    ~JobToken() { cancel(); }
    JobToken(const JobToken&) = delete;
    JobToken& operator=(const JobToken&) = delete;

    // Jobs started with this token so far never answer; later ones do.
    void cancel() {
        _current.cancel();
        _current = JobCancellation();
    }
    JobCancellation cancellation() const { return _current; }

private:
    JobCancellation _current;
};

// Not for direct use: starts work and done on the scheduler, with the
// cancellation checked before work and before done, and the owner (when
// there is one) watched for destruction.
struct JobStart {
    static void start(Scheduler& scheduler, QObject* owner, JobCancellation cancellation,
                      std::function<void(const JobCancellation&)> work, std::function<void()> done);
};

// Runs job off the main thread, then done with its result on the main queue
// (both on the scheduler of the installed services unless one is given).
// done never runs once owner is destroyed; job may take a
// const JobCancellation& to stop early. A job whose result type is void
// answers done().
//
//   Platform::runBackgroundJob(this, [path] { return loadVoices(path); },
//                              [this](VoiceList voices) { model->voices = voices; });
//
// Under the virtual scheduler of tests job runs at once on the calling
// thread; done still waits for the queue to run.
template <class Job, class Done>
void runBackgroundJob(QObject* owner, Job job, Done done, Scheduler& scheduler = Scheduler::main());
// The same for an owner that holds a JobToken.
template <class Job, class Done>
void runBackgroundJob(const JobToken& token, Job job, Done done, Scheduler& scheduler = Scheduler::main());

namespace JobDetail {
template <class Job>
auto invoke(Job& job, const JobCancellation& cancellation) {
    if constexpr (std::is_invocable_v<Job&, const JobCancellation&>) return job(cancellation);
    else return job();
}

template <class Job, class Done>
void start(Scheduler& scheduler, QObject* owner, JobCancellation cancellation, Job job, Done done) {
    using Result = decltype(invoke(job, cancellation));
    // std::function needs copies: keep the callables (which may only move) shared.
    auto jobHeld = std::make_shared<Job>(std::move(job));
    auto doneHeld = std::make_shared<Done>(std::move(done));
    if constexpr (std::is_void_v<Result>) {
        JobStart::start(
            scheduler, owner, std::move(cancellation),
            [jobHeld](const JobCancellation& c) { invoke(*jobHeld, c); }, [doneHeld] { (*doneHeld)(); });
    } else {
        auto result = std::make_shared<std::optional<Result>>();
        JobStart::start(
            scheduler, owner, std::move(cancellation),
            [jobHeld, result](const JobCancellation& c) { result->emplace(invoke(*jobHeld, c)); },
            [doneHeld, result] {
                if (*result) (*doneHeld)(std::move(**result));
            });
    }
}
} // namespace JobDetail

template <class Job, class Done>
void runBackgroundJob(QObject* owner, Job job, Done done, Scheduler& scheduler) {
    JobDetail::start(scheduler, owner, JobCancellation(), std::move(job), std::move(done));
}

template <class Job, class Done>
void runBackgroundJob(const JobToken& token, Job job, Done done, Scheduler& scheduler) {
    JobDetail::start(scheduler, nullptr, token.cancellation(), std::move(job), std::move(done));
}

} // namespace Platform
