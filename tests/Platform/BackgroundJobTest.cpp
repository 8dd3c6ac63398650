/*
 * Exercises runBackgroundJob, which takes an owner or a token, a piece of work and a callback for
 * its answer. The fixture tests run under the fixture's scheduler, where an answer waits until
 * runUntilIdle drains the queue. The tests on real threads pass a QtScheduler of their own and
 * need a running event loop to receive anything. Between them they pin down which thread the work
 * and the callback run on, and how an answer is dropped when the owner is destroyed or the token
 * is cancelled or destroyed.
 */
#include "Platform/BackgroundJob.h"
#include "Platform/Scheduler.h"

#include <QEventLoop>
#include <QObject>
#include <QThread>
#include <QTimer>
#include <atomic>
#include <gtest/gtest.h>
#include <memory>
#include <thread>

#include "Support/QtPrinters.h"
#include "Support/TestServices.h"

using Platform::JobCancellation;
using Platform::JobToken;
using Platform::runBackgroundJob;

namespace {
class BackgroundJobTest : public ServicesTest {};
} // namespace

TEST_F(BackgroundJobTest, TheResultArrivesOnTheMainQueue) {
    QObject owner;
    std::optional<int> answer;
    runBackgroundJob(&owner, [] { return 6 * 7; }, [&](int result) { answer = result; });
    EXPECT_FALSE(answer);  // under virtual time the job ran at once, its answer waits for the queue
    scheduler().runUntilIdle();
    EXPECT_EQ(answer, 42);

    // Move-only results and void jobs.
    std::unique_ptr<QString> text;
    bool voidDone = false;
    runBackgroundJob(&owner, [] { return std::make_unique<QString>(QStringLiteral("made")); },
                     [&](std::unique_ptr<QString> made) { text = std::move(made); });
    // Work that returns nothing is paired with a callback that takes no argument.
    runBackgroundJob(&owner, [] {}, [&] { voidDone = true; });
    scheduler().runUntilIdle();
    ASSERT_TRUE(text);
    EXPECT_EQ(*text, "made");
    EXPECT_TRUE(voidDone);
}

TEST_F(BackgroundJobTest, AnOwnerThatIsGoneIsNeverAnswered) {
    auto owner = std::make_unique<QObject>();
    bool delivered = false;
    runBackgroundJob(owner.get(), [] { return 1; }, [&](int) { delivered = true; });
    // The work has already run by now, so what gets dropped is an answer waiting in the queue. The
    // owner has to go before the queue is drained for this to be tested.
    owner.reset();
    scheduler().runUntilIdle();
    EXPECT_FALSE(delivered);
}

TEST_F(BackgroundJobTest, ACancelledTokenIsNeverAnsweredAndLaterJobsAre) {
    // Declared outside the block so that it outlives the token: the callbacks hold it by
    // reference, and the last check runs after the token is gone.
    std::vector<int> delivered;
    {
        JobToken token;
        runBackgroundJob(token, [] { return 1; }, [&](int v) { delivered.push_back(v); });
        token.cancel();
        // Cancelling affects jobs started before it. Job 1 is dropped, while job 2, started
        // afterwards on the same token, still delivers, so the list holds just 2.
        runBackgroundJob(token, [] { return 2; }, [&](int v) { delivered.push_back(v); });
        scheduler().runUntilIdle();
        EXPECT_EQ(delivered, std::vector<int>{2});

        runBackgroundJob(token, [] { return 3; }, [&](int v) { delivered.push_back(v); });
    }  // the token's owner goes before the answer
    scheduler().runUntilIdle();
    EXPECT_EQ(delivered, std::vector<int>{2});
}

TEST(BackgroundJobOnThreads, WorkRunsOffTheMainThreadAndAnswersOnIt) {
    Platform::QtScheduler s;
    QObject owner;
    QEventLoop loop;
    Qt::HANDLE doneThread = nullptr;
    Qt::HANDLE workThread = nullptr;
    runBackgroundJob(
        &owner, [] { return QThread::currentThreadId(); },
        [&](Qt::HANDLE worker) {
            workThread = worker;
            doneThread = QThread::currentThreadId();
            loop.quit();
        },
        s);
    // Ends the loop after five seconds if no answer comes, so a lost answer shows up as a null
    // workThread instead of a hang.
    QTimer::singleShot(5000, &loop, &QEventLoop::quit);
    loop.exec();
    EXPECT_NE(workThread, nullptr);
    EXPECT_NE(workThread, QThread::currentThreadId());
    EXPECT_EQ(doneThread, QThread::currentThreadId());
}

TEST(BackgroundJobOnThreads, AnOwnerDestroyedWhileTheJobRunsIsNeverAnsweredAndTheJobCanTell) {
    Platform::QtScheduler s;
    auto owner = std::make_unique<QObject>();
    // Written on the worker thread and read on the main one, hence atomic. The worker sets
    // finished last, so once the main thread sees it the worker is done with these locals and they
    // may go out of scope.
    std::atomic<bool> started{false}, sawCancel{false}, finished{false};
    bool delivered = false;
    runBackgroundJob(
        owner.get(),
        [&](const JobCancellation& cancellation) {
            started = true;
            // Polls at most 500 times for 10 ms, about five seconds, so the job ends even if no
            // cancellation arrives; sawCancel then stays false and the test fails.
            for (int i = 0; i < 500 && !cancellation.isCancelled(); ++i) QThread::msleep(10);
            sawCancel = cancellation.isCancelled();
            finished = true;
            return 1;
        },
        [&](int) { delivered = true; }, s);
    while (!started) QThread::msleep(1);
    // The wait for started makes sure the owner is destroyed while the work is under way, not
    // before it has begun.
    owner.reset();
    while (!finished) QThread::msleep(1);
    QEventLoop loop;
    QTimer::singleShot(50, &loop, &QEventLoop::quit);  // time for an answer that must not come
    loop.exec();
    EXPECT_TRUE(sawCancel);
    EXPECT_FALSE(delivered);
}
