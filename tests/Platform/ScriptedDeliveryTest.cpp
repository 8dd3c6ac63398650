#include "Platform/ScriptedDelivery.h"

#include <atomic>
#include <condition_variable>
#include <gtest/gtest.h>
#include <mutex>
#include <thread>
#include <unistd.h>

using Platform::ScriptedDelivery;

namespace {

// A gate one thread waits at until another opens it.
class Gate {
public:
    void open() {
        std::lock_guard lock(_mutex);
        _open = true;
        _cv.notify_all();
    }
    void wait() {
        std::unique_lock lock(_mutex);
        _cv.wait(lock, [this] { return _open; });
    }

private:
    std::mutex _mutex;
    std::condition_variable _cv;
    bool _open = false;
};

} // namespace

TEST(ScriptedDeliveryTest, AnAnswerRunsOnAnotherThreadAndHasFinishedWhenTheCallReturns) {
    ScriptedDelivery delivery;
    pid_t ranOn = 0;
    bool finished = false;
    delivery.deliver([&] {
        ranOn = gettid();
        finished = true;
    });
    EXPECT_TRUE(finished);
    EXPECT_NE(ranOn, gettid());
}

TEST(ScriptedDeliveryTest, AnAnswerThatAsksAgainIsAnsweredOnAThirdThread) {
    // A simulated service answering from within an answer (a route query whose
    // answer asks for the device's abilities) must not wait on its own thread.
    std::thread::id outer, inner;
    ScriptedDelivery::onOtherThread([&] {
        outer = std::this_thread::get_id();
        ScriptedDelivery::onOtherThread([&] { inner = std::this_thread::get_id(); });
    });
    EXPECT_NE(inner, std::thread::id());
    EXPECT_NE(inner, outer);
    EXPECT_NE(inner, std::this_thread::get_id());
}

TEST(ScriptedDeliveryTest, CallersOnTwoThreadsAtOnceDoNotWaitOnEachOther) {
    // The first answer waits until the second one runs: answers given one at a
    // time would never finish.
    Gate secondRan;
    std::atomic<bool> firstDone = false;
    std::thread first([&] {
        ScriptedDelivery::onOtherThread([&] { secondRan.wait(); });
        firstDone = true;
    });
    ScriptedDelivery::onOtherThread([&] { secondRan.open(); });
    first.join();
    EXPECT_TRUE(firstDone);
}

TEST(ScriptedDeliveryTest, HeldAnswersRunOldestFirstOffTheCallingThread) {
    ScriptedDelivery delivery;
    delivery.mode = ScriptedDelivery::Mode::Never;
    std::vector<int> order;
    std::vector<std::thread::id> threads;
    for (int i = 1; i <= 3; ++i)
        delivery.deliver([&, i] {
            order.push_back(i);
            threads.push_back(std::this_thread::get_id());
        });
    EXPECT_TRUE(order.empty());
    EXPECT_EQ(delivery.heldCount(), 3);
    delivery.answerHeld();
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(delivery.heldCount(), 0);
    for (const auto& id : threads) EXPECT_NE(id, std::this_thread::get_id());
}
