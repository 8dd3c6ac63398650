/*
 * Exercises two schedulers that share the calls post, postAfter, repeat, cancel and
 * runInBackground. VirtualScheduler has its own clock, and its queued tasks run when the test
 * calls runUntilIdle or advance, so exact times and counts can be checked. QtScheduler delivers
 * through the Qt event loop, so its cases run a local QEventLoop that a task or a bounding timer
 * quits. The cases with worker threads join the worker before reading what the tasks recorded, and
 * compare thread ids to show that callbacks run on the main thread.
 */
#include "Platform/Scheduler.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QThread>
#include <QTimer>
#include <gtest/gtest.h>
#include <thread>

#include "Support/QtPrinters.h"

using Platform::VirtualScheduler;

TEST(VirtualScheduler, RunsPostsInOrderOnlyWhenAsked) {
    VirtualScheduler s;
    std::vector<int> order;
    s.post([&] { order.push_back(1); });
    s.post([&] {
        order.push_back(2);
        s.post([&] { order.push_back(4); });  // queued behind what is already due
    });
    s.post([&] { order.push_back(3); });
    EXPECT_TRUE(order.empty());
    // The count covers the task posted from inside a running task: three posts from here plus the
    // nested one make 4.
    EXPECT_EQ(s.runUntilIdle(), 4);
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3, 4}));
}

TEST(VirtualScheduler, DelayedPerformsFollowVirtualTime) {
    VirtualScheduler s;
    std::vector<std::pair<int, std::int64_t>> ran;
    // Registered as 100, 50, 70, so running in order of registration would fail the checks below.
    s.postAfter(100, [&] { ran.push_back({100, s.nowMs()}); });
    s.postAfter(50, [&] { ran.push_back({50, s.nowMs()}); });
    auto cancelled = s.postAfter(70, [&] { ran.push_back({70, s.nowMs()}); });
    s.cancel(cancelled);
    // Stops at 60, between the two live due times, so just the task due at 50 has run.
    s.advance(60);
    ASSERT_EQ(ran.size(), 1u);
    // Inside a task the clock reads that task's due time, 50, and not the 60 that advance is
    // heading for.
    EXPECT_EQ(ran[0], std::make_pair(50, std::int64_t(50)));
    s.advance(1000);
    ASSERT_EQ(ran.size(), 2u);
    EXPECT_EQ(ran[1], std::make_pair(100, std::int64_t(100)));
    // The clock covers the full span asked for, 60 + 1000, although the last task was due at 100.
    EXPECT_EQ(s.nowMs(), 1060);
}

TEST(VirtualScheduler, RepeatingTimerRunsUntilCancelledFromInside) {
    VirtualScheduler s;
    int ticks = 0;
    // Declared before the call because the callback captures it by reference. The callback first
    // reads it during advance, by which time repeat has returned and the id is assigned.
    Platform::Scheduler::TimerId id = 0;
    id = s.repeat(250, [&] {
        if (++ticks == 17) s.cancel(id);
    });
    // 10,000 ms has room for 40 ticks of 250 ms, so a count of 17 shows that the cancel took
    // effect, at 4,250 ms.
    s.advance(10'000);
    EXPECT_EQ(ticks, 17);
    // Cancelling from inside the callback must also keep the timer from being queued again once
    // that callback returns.
    EXPECT_FALSE(s.hasPending());
}

TEST(VirtualScheduler, BackgroundWorkAnswersOnALaterTurn) {
    VirtualScheduler s;
    int result = 0;
    bool done = false;
    // The virtual scheduler does the work within this call, so the result is there at once, while
    // the completion waits in the queue for the next turn.
    s.runInBackground([&] { result = 42; }, [&] { done = true; });
    EXPECT_EQ(result, 42);
    EXPECT_FALSE(done);
    s.runUntilIdle();
    EXPECT_TRUE(done);
}

TEST(QtScheduler, PostsAndTimersRunOnTheEventLoop) {
    Platform::QtScheduler s;
    QEventLoop loop;
    std::vector<QString> order;
    // Registered before the plain post, so the expected order comes from the delay and not from
    // the order of the calls.
    s.postAfter(20, [&] {
        order.push_back(QStringLiteral("delayed"));
        loop.quit();
    });
    s.post([&] { order.push_back(QStringLiteral("posted")); });
    auto cancelled = s.postAfter(5, [&] { order.push_back(QStringLiteral("cancelled")); });
    s.cancel(cancelled);
    QTimer::singleShot(5000, &loop, &QEventLoop::quit);  // bound the wait
    loop.exec();
    // If the 5-second bound ended the loop first, "delayed" would be absent and this comparison
    // would fail.
    EXPECT_EQ(order, (std::vector<QString>{QStringLiteral("posted"), QStringLiteral("delayed")}));
}

TEST(QtScheduler, BackgroundWorkRunsOffTheMainThreadAndAnswersOnIt) {
    Platform::QtScheduler s;
    QEventLoop loop;
    Qt::HANDLE workThread = nullptr;
    Qt::HANDLE doneThread = nullptr;
    s.runInBackground([&] { workThread = QThread::currentThreadId(); },
                      [&] {
                          doneThread = QThread::currentThreadId();
                          loop.quit();
                      });
    QTimer::singleShot(5000, &loop, &QEventLoop::quit);
    loop.exec();
    // The null check comes first because a null handle also differs from the current thread's id:
    // had the work not run, the next check alone would still pass.
    EXPECT_NE(workThread, nullptr);
    EXPECT_NE(workThread, QThread::currentThreadId());
    EXPECT_EQ(doneThread, QThread::currentThreadId());
}

// ---- posts from other threads

TEST(VirtualScheduler, APostFromAWorkerThreadRunsOnTheMainThreadAtTheNextTurn) {
    VirtualScheduler s;
    // Moves the clock off zero, so that a delay counted from the current virtual time (500 + 100 =
    // 600) can be told from one counted from zero.
    s.advance(500);
    const Qt::HANDLE mainThread = QThread::currentThreadId();
    std::vector<std::pair<QString, Qt::HANDLE>> ran;
    std::thread worker([&] {
        s.post([&] { ran.push_back({QStringLiteral("posted"), QThread::currentThreadId()}); });
        s.postAfter(100, [&] { ran.push_back({QStringLiteral("delayed"), QThread::currentThreadId()}); });
        const auto cancelled = s.postAfter(50, [&] { ran.push_back({QStringLiteral("cancelled"), nullptr}); });
        s.cancel(cancelled);
    });
    // The join ends the worker's use of the scheduler before the main thread looks at the results.
    worker.join();
    EXPECT_TRUE(ran.empty());  // nothing runs on the worker, nor before the test turns the queue
    // The post and the 100 ms task remain. The cancel made on the worker has already removed the
    // third.
    EXPECT_EQ(s.pendingCount(), 2u);

    // Turning the queue does not move the clock: at 500 the post is due, while the task due at 600
    // stays queued.
    EXPECT_EQ(s.runUntilIdle(), 1);
    ASSERT_EQ(ran.size(), 1u);
    EXPECT_EQ(ran[0], std::make_pair(QStringLiteral("posted"), mainThread));

    s.advance(100);  // due 100 ms after the virtual time of the post
    ASSERT_EQ(ran.size(), 2u);
    EXPECT_EQ(ran[1], std::make_pair(QStringLiteral("delayed"), mainThread));
    EXPECT_EQ(s.nowMs(), 600);
}

TEST(VirtualScheduler, ManyThreadsPostingAtOnceLoseNothing) {
    VirtualScheduler s;
    constexpr int kThreads = 8, kPerThread = 500;
    int ran = 0;  // only the main thread runs tasks
    std::vector<std::thread> workers;
    for (int t = 0; t < kThreads; ++t)
        workers.emplace_back([&] {
            // The delays cycle through 0, 1 and 2 ms. The clock stays at 0 during the turns below,
            // so tasks with delay 0 can run while posting goes on, and the others wait for the
            // final advance.
            for (int i = 0; i < kPerThread; ++i) s.postAfter(i % 3, [&] { ++ran; });
        });
    // The main thread turns the queue while the workers post.
    for (int turn = 0; turn < 50; ++turn) s.runUntilIdle();
    // Joined before the last advance, so no post can arrive after it. Moving 10 ms then covers the
    // longest delay of 2 ms, and 8 * 500 = 4000 tasks must have run.
    for (auto& w : workers) w.join();
    s.advance(10);
    EXPECT_EQ(ran, kThreads * kPerThread);
    EXPECT_FALSE(s.hasPending());
}

TEST(QtScheduler, PostsFromAWorkerThreadRunOnTheMainThread) {
    Platform::QtScheduler s;
    QEventLoop loop;
    const Qt::HANDLE mainThread = QThread::currentThreadId();
    std::vector<std::pair<QString, Qt::HANDLE>> ran;
    std::thread worker([&] {
        s.post([&] { ran.push_back({QStringLiteral("posted"), QThread::currentThreadId()}); });
        const auto cancelled = s.postAfter(10, [&] { ran.push_back({QStringLiteral("cancelled"), nullptr}); });
        s.cancel(cancelled);
        s.postAfter(30, [&] {
            ran.push_back({QStringLiteral("delayed"), QThread::currentThreadId()});
            loop.quit();
        });
    });
    // The main thread blocks here without turning its event loop, so the delayed task cannot call
    // quit before exec has started, when it would have no effect.
    worker.join();
    QTimer::singleShot(5000, &loop, &QEventLoop::quit);
    loop.exec();
    ASSERT_EQ(ran.size(), 2u);
    EXPECT_EQ(ran[0], std::make_pair(QStringLiteral("posted"), mainThread));
    EXPECT_EQ(ran[1], std::make_pair(QStringLiteral("delayed"), mainThread));
}

TEST(QtScheduler, ATimerStartedOnTheMainThreadCanBeCancelledFromAWorker) {
    Platform::QtScheduler s;
    QEventLoop loop;
    bool ran = false;
    const auto id = s.postAfter(20, [&] { ran = true; });
    // Joined before the loop starts, so the cancel is made before the main thread can process the
    // timer.
    std::thread([&] { s.cancel(id); }).join();
    // Waits five times the 20 ms delay, long enough for a timer that was still alive to fire and
    // set the flag.
    QTimer::singleShot(100, &loop, &QEventLoop::quit);
    loop.exec();
    EXPECT_FALSE(ran);
}

TEST(QtScheduler, ARepeatingTimerAskedForOnAWorkerTicksOnTheMainThread) {
    Platform::QtScheduler s;
    QEventLoop loop;
    const Qt::HANDLE mainThread = QThread::currentThreadId();
    std::vector<Qt::HANDLE> ticks;
    Platform::Scheduler::TimerId id = 0;
    // The worker writes id and is joined before the loop runs, so the ticks on the main thread
    // read a finished value.
    std::thread([&] {
        id = s.repeat(5, [&] {
            ticks.push_back(QThread::currentThreadId());
            if (ticks.size() == 3) {
                s.cancel(id);
                loop.quit();
            }
        });
    }).join();
    QTimer::singleShot(5000, &loop, &QEventLoop::quit);
    loop.exec();
    // Compares the count and the threads together: exactly three ticks, each on the main thread.
    EXPECT_EQ(ticks, (std::vector<Qt::HANDLE>(3, mainThread)));
}
