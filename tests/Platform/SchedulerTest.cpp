#include "Platform/Scheduler.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QThread>
#include <QTimer>
#include <gtest/gtest.h>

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
    EXPECT_EQ(s.runUntilIdle(), 4);
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3, 4}));
}

TEST(VirtualScheduler, DelayedPerformsFollowVirtualTime) {
    VirtualScheduler s;
    std::vector<std::pair<int, std::int64_t>> ran;
    s.postAfter(100, [&] { ran.push_back({100, s.nowMs()}); });
    s.postAfter(50, [&] { ran.push_back({50, s.nowMs()}); });
    auto cancelled = s.postAfter(70, [&] { ran.push_back({70, s.nowMs()}); });
    s.cancel(cancelled);
    s.advance(60);
    ASSERT_EQ(ran.size(), 1u);
    EXPECT_EQ(ran[0], std::make_pair(50, std::int64_t(50)));
    s.advance(1000);
    ASSERT_EQ(ran.size(), 2u);
    EXPECT_EQ(ran[1], std::make_pair(100, std::int64_t(100)));
    EXPECT_EQ(s.nowMs(), 1060);
}

TEST(VirtualScheduler, RepeatingTimerRunsUntilCancelledFromInside) {
    VirtualScheduler s;
    int ticks = 0;
    Platform::Scheduler::TimerId id = 0;
    id = s.repeat(250, [&] {
        if (++ticks == 17) s.cancel(id);
    });
    s.advance(10'000);
    EXPECT_EQ(ticks, 17);
    EXPECT_FALSE(s.hasPending());
}

TEST(VirtualScheduler, BackgroundWorkAnswersOnALaterTurn) {
    VirtualScheduler s;
    int result = 0;
    bool done = false;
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
    s.postAfter(20, [&] {
        order.push_back(QStringLiteral("delayed"));
        loop.quit();
    });
    s.post([&] { order.push_back(QStringLiteral("posted")); });
    auto cancelled = s.postAfter(5, [&] { order.push_back(QStringLiteral("cancelled")); });
    s.cancel(cancelled);
    QTimer::singleShot(5000, &loop, &QEventLoop::quit);  // bound the wait
    loop.exec();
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
    EXPECT_NE(workThread, nullptr);
    EXPECT_NE(workThread, QThread::currentThreadId());
    EXPECT_EQ(doneThread, QThread::currentThreadId());
}
