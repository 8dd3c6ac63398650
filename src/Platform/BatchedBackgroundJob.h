#pragma once

#include "Platform/BackgroundJob.h"
#include "Platform/Scheduler.h"

#include <QObject>
#include <QPointer>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

namespace Platform {

// Hands the items a background job makes to the main queue as they come,
// at most batchSize per turn of the main queue, so a list fills in while the
// job runs and input is answered between two batches.
//
//   Platform::runBatchedBackgroundJob<Entry>(this,
//       [folders](const auto& deliver, const JobCancellation& c) { ... deliver(entry); ... },
//       [this](std::vector<Entry> batch) { add(batch); },
//       [this] { finished = true; });
//
// take runs in the order the items were delivered, then finished once. None
// of them runs once owner is destroyed. Under the virtual scheduler of tests
// the job runs at once on the calling thread and each batch is a task of
// its own on the queue.
template <class Item>
class BatchedJobFeed {
public:
    using Take = std::function<void(std::vector<Item>)>;
    using Finished = std::function<void()>;

    BatchedJobFeed(Scheduler& scheduler, QObject* owner, JobCancellation cancellation, int batchSize, Take take,
                   Finished finished)
        : _scheduler(scheduler), _owner(owner), _cancellation(std::move(cancellation)),
          _batchSize(batchSize > 0 ? batchSize : 1), _take(std::move(take)), _finished(std::move(finished)) {}

    // Any thread (the job's).
    static void deliver(const std::shared_ptr<BatchedJobFeed>& feed, Item item) {
        std::lock_guard lock(feed->_mutex);
        feed->_ready.push_back(std::move(item));
        postDrainLocked(feed);
    }
    // The job's end: finished runs after the last batch.
    static void end(const std::shared_ptr<BatchedJobFeed>& feed) {
        std::lock_guard lock(feed->_mutex);
        feed->_ended = true;
        postDrainLocked(feed);
    }

private:
    static void postDrainLocked(const std::shared_ptr<BatchedJobFeed>& feed) {
        if (feed->_drainPosted) return;
        feed->_drainPosted = true;
        feed->_scheduler.post([feed] { drain(feed); });
    }

    // One batch per turn; the next turn is posted, so what the user does in
    // between is answered first.
    static void drain(const std::shared_ptr<BatchedJobFeed>& feed) {
        if (feed->_cancellation.isCancelled() || (feed->_hadOwner && !feed->_owner)) return;
        std::vector<Item> batch;
        bool finish = false;
        {
            std::lock_guard lock(feed->_mutex);
            while (!feed->_ready.empty() && int(batch.size()) < feed->_batchSize) {
                batch.push_back(std::move(feed->_ready.front()));
                feed->_ready.pop_front();
            }
            if (!feed->_ready.empty()) {
                feed->_scheduler.post([feed] { drain(feed); });
            } else {
                feed->_drainPosted = false;
                finish = feed->_ended && !feed->_finishedRan;
                if (finish) feed->_finishedRan = true;
            }
        }
        if (!batch.empty()) feed->_take(std::move(batch));
        if (finish && !feed->_cancellation.isCancelled() && (!feed->_hadOwner || feed->_owner)) feed->_finished();
    }

    Scheduler& _scheduler;
    QPointer<QObject> _owner;
    bool _hadOwner = !_owner.isNull();
    JobCancellation _cancellation;
    int _batchSize;
    Take _take;
    Finished _finished;
    std::mutex _mutex;  // guards the fields below
    std::deque<Item> _ready;
    bool _drainPosted = false;
    bool _ended = false;
    bool _finishedRan = false;
};

// job(deliver, cancellation) runs off the main thread; each deliver(item)
// sends one item on.
template <class Item, class Job>
void runBatchedBackgroundJob(QObject* owner, Job job, std::function<void(std::vector<Item>)> take,
                             std::function<void()> finished, int batchSize = 32,
                             Scheduler& scheduler = Scheduler::main()) {
    JobCancellation cancellation;
    if (owner) QObject::connect(owner, &QObject::destroyed, [cancellation] { cancellation.cancel(); });
    auto feed = std::make_shared<BatchedJobFeed<Item>>(scheduler, owner, cancellation, batchSize, std::move(take),
                                                       std::move(finished));
    scheduler.runInBackground(
        [feed, cancellation, job = std::move(job)]() mutable {
            const auto deliver = [&feed](Item item) { BatchedJobFeed<Item>::deliver(feed, std::move(item)); };
            if (!cancellation.isCancelled()) job(deliver, cancellation);
            BatchedJobFeed<Item>::end(feed);
        },
        [] {});
}

} // namespace Platform
