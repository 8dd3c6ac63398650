#include "Platform/ScriptedDelivery.h"

#include "Platform/Scheduler.h"

#include <QSemaphore>
#include <QThreadPool>
#include <thread>
#include <utility>

namespace Platform {

void ScriptedDelivery::onOtherThread(const std::function<void()>& task) {
    // A simulated service answers many calls (three route queries at start
    // alone): a thread of the shared pool, kept between calls and used by
    // other background work too, costs much less than one made and joined
    // for each. A pool thread is taken only when one is free at once, so a
    // call made from an answer, or from many threads together, never waits
    // for a busy one; when none is free (or the pool is gone, at exit) the
    // answer gets a thread of its own.
    QSemaphore finished;
    QThreadPool* pool = QThreadPool::globalInstance();
    if (pool && pool->tryStart([&task, &finished] {
            task();
            finished.release();
        })) {
        finished.acquire();
        return;
    }
    std::thread worker(task);
    worker.join();
}

void ScriptedDelivery::deliver(std::function<void()> answer) {
    switch (mode) {
    case Mode::OtherThread: onOtherThread(answer); return;
    case Mode::CallingThread: answer(); return;
    case Mode::Late:
        Scheduler::main().postAfter(delayMs, [answer = std::move(answer)] { onOtherThread(answer); });
        return;
    case Mode::Never: {
        std::lock_guard lock(_mutex);
        _held.push_back(std::move(answer));
        return;
    }
    }
}

void ScriptedDelivery::answerHeld() {
    std::vector<std::function<void()>> held;
    {
        std::lock_guard lock(_mutex);
        held.swap(_held);
    }
    for (const auto& answer : held) onOtherThread(answer);
}

int ScriptedDelivery::heldCount() const {
    std::lock_guard lock(_mutex);
    return int(_held.size());
}

} // namespace Platform
