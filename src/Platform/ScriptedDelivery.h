#pragma once

#include <functional>
#include <mutex>
#include <vector>

namespace Platform {

// How a simulated platform service answers a call: on another thread at once
// (what the real services do), on the calling thread, later on another
// thread, or never (held until a test answers it). Every answer that leaves
// the calling thread is joined before the call returns, so tests stay
// deterministic: what the answer posts to the main queue waits for the
// test scheduler.
class ScriptedDelivery {
public:
    enum class Mode { OtherThread, CallingThread, Late, Never };

    Mode mode = Mode::OtherThread;
    int delayMs = 0;  // Late: after this long on the scheduler

    // Delivers answer as scripted.
    void deliver(std::function<void()> answer);
    // Delivers every answer held back (Never), oldest first, on another thread.
    void answerHeld();
    int heldCount() const;

    // Runs task on a thread of its own and waits for it.
    static void onOtherThread(const std::function<void()>& task);

private:
    mutable std::mutex _mutex;
    std::vector<std::function<void()>> _held;
};

} // namespace Platform
