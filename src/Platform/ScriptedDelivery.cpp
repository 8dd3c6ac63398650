/*
 * Passes an answer on at once, after a delay or when asked, according to mode; held answers wait
 * in a list under the mutex.
 */
#include "Platform/ScriptedDelivery.h"

#include "Platform/Scheduler.h"

#include <thread>
#include <utility>

namespace Platform {

void ScriptedDelivery::onOtherThread(const std::function<void()>& task) {
    std::thread worker(task);
    worker.join();
}

void ScriptedDelivery::deliver(std::function<void()> answer) {
    switch (mode) {
    case Mode::OtherThread: onOtherThread(answer); return;
    case Mode::CallingThread: answer(); return;
    case Mode::Late:
        // Captures the answer alone, so this object need not outlive the delay.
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
        // Swapped out so answers run unlocked: one that calls deliver() again can take the mutex,
        // and is held for the next call.
        held.swap(_held);
    }
    for (const auto& answer : held) onOtherThread(answer);
}

int ScriptedDelivery::heldCount() const {
    std::lock_guard lock(_mutex);
    return int(_held.size());
}

} // namespace Platform
