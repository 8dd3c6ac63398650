#include "Platform/DistributedNotificationCenter.h"
#include "Platform/NotificationCenter.h"
#include "Platform/Simulated/ScriptedDisplayService.h"
#include "Support/TestServices.h"

#include <QObject>
#include <memory>
#include <thread>

using namespace Platform;

namespace {
using ObserverLifetimeTest = ServicesTest;

// The centres a page observes, as the test services make them.
struct CentreCase {
    const char* name;
    NotificationCenter& (Services::*centre)();
};
} // namespace

// An owner that goes without removing its observers is never called again,
// on any centre and on the display service, and the next owner that gets its
// address starts afresh.
TEST_F(ObserverLifetimeTest, AnOwnerDestroyedWithoutRemovingItsObserversIsNeverCalledAgain) {
    const CentreCase centres[] = {
        {"local", &Services::localCenter},
        {"distributed", &Services::distributedCenter},
        {"system-wide", &Services::systemCenter},
    };
    for (const auto& c : centres) {
        SCOPED_TRACE(c.name);
        NotificationCenter& centre = (services().*c.centre)();
        const int before = centre.observerCount();
        int calls = 0;
        auto owner = std::make_unique<QObject>();
        centre.addObserver(owner.get(), "n", [&](const Notification&) { ++calls; });
        centre.addObserver(owner.get(), QString(), [&](const Notification&) { ++calls; });
        centre.post("n");
        EXPECT_EQ(calls, 2);
        owner.reset();
        centre.post("n");
        EXPECT_EQ(calls, 2);
        EXPECT_EQ(centre.observerCount(), before);

        auto next = std::make_unique<QObject>();
        int nextCalls = 0;
        centre.addObserver(next.get(), "n", [&](const Notification&) { ++nextCalls; });
        centre.post("n");
        EXPECT_EQ(nextCalls, 1);
        EXPECT_EQ(calls, 2);
        centre.removeObserver(next.get());
    }

    auto& displays = static_cast<ScriptedDisplayService&>(services().displays());
    int displayCalls = 0;
    auto owner = std::make_unique<QObject>();
    displays.addObserver(owner.get(), [&](DisplayChange) { ++displayCalls; });
    displays.setMainDisplay(0);
    EXPECT_EQ(displayCalls, 1);
    owner.reset();
    displays.setMainDisplay(0);
    EXPECT_EQ(displayCalls, 1);
}

// An owner destroyed by an earlier observer of the same post is skipped.
TEST(NotificationCenter, AnOwnerDestroyedDuringAPostIsNotCalledByIt) {
    NotificationCenter center;
    auto doomed = std::make_unique<QObject>();
    int first;
    int doomedCalls = 0;
    center.addObserver(&first, "n", [&](const Notification&) { doomed.reset(); });
    center.addObserver(doomed.get(), "n", [&](const Notification&) { ++doomedCalls; });
    center.post("n");
    EXPECT_EQ(doomedCalls, 0);
}

// A subscription's observer lasts exactly as long as the subscription, also
// after a move, and a subscription that outlives its source ends quietly.
TEST(NotificationCenter, ASubscriptionEndsItsObserverWhenItGoes) {
    auto center = std::make_unique<NotificationCenter>();
    int calls = 0;
    Subscription kept;
    {
        Subscription sub = center->observe("n", [&](const Notification&) { ++calls; });
        center->post("n");
        kept = std::move(sub);
    }
    center->post("n");
    EXPECT_EQ(calls, 2);
    EXPECT_TRUE(kept.isActive());
    kept.reset();
    center->post("n");
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(center->observerCount(), 0);

    // Owner-keyed removal leaves subscriptions alone.
    Subscription other = center->observe("n", [&](const Notification&) { ++calls; });
    center->removeObserver(nullptr);
    center->post("n");
    EXPECT_EQ(calls, 3);
    center.reset();
    other.reset();  // the centre is gone: nothing to remove
}

TEST(DisplayService, ASubscriptionEndsItsObserverWhenItGoes) {
    auto displays = std::make_unique<ScriptedDisplayService>();
    int calls = 0;
    {
        Subscription sub = displays->observe([&](DisplayChange) { ++calls; });
        displays->setMainDisplay(0);
    }
    displays->setMainDisplay(0);
    EXPECT_EQ(calls, 1);
    Subscription late = displays->observe([&](DisplayChange) { ++calls; });
    displays.reset();
}

// A centre keeps no locks: a use from a thread other than the one that made
// it is a programming error, caught at once in debug builds.
TEST(NotificationCenterDeathTest, UseOffItsOwnThreadIsCaught) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    NotificationCenter center;
    EXPECT_DEATH(std::thread([&] { center.post("n"); }).join(), "only on the thread that made it");
}
