#include "Platform/EventTap.h"
#include "Platform/SwitchTapEvents.h"
#include "Support/TestServices.h"

#include <QCoreApplication>
#include <QThread>
#include <atomic>
#include <gtest/gtest.h>
#include <thread>

using Platform::EventTapManager;
using Platform::TapEventType;

namespace {

// A switch listener that needs the main thread for each press, as the
// capture window's hit test does.
struct MainAskingTapListener : Platform::EventTapListener {
    std::atomic<bool> entered{false};
    std::atomic<bool> onWorker{true};
    std::atomic<bool> mainAnswered{false};
    bool eventTapDidReceive(const Platform::TapEvent& event) override {
        onWorker = onWorker && QThread::currentThread() != qApp->thread();
        entered = true;
        bool hitButton = true;
        mainAnswered = EventTapManager::shared().runOnMainAndWait([&] { hitButton = event.info.isEmpty(); }, 5000);
        return hitButton;
    }
};

} // namespace

TEST(SwitchTap, VerdictsReachAnyThreadAndTheMainThreadServesTheListenerWhileItWaits) {
    ScopedTestServices services;
    MainAskingTapListener listener;
    auto& tap = EventTapManager::shared();
    tap.registerListener(&listener, Platform::SwitchTap::AllKinds, false);
    // Fed on the main thread: the wait runs the listener's main-thread work.
    const auto press = Platform::SwitchTap::mouseEvent(TapEventType::MouseDown, 1, QPointF(5, 5));
    EXPECT_EQ(tap.postAndWait(press), EventTapManager::Verdict::Swallowed);
    EXPECT_TRUE(listener.mainAnswered);
    EXPECT_TRUE(listener.onWorker);
    // Keyboard listeners do not see switch kinds, nor switch listeners keyboard events.
    EXPECT_EQ(tap.postAndWait(Platform::TapEvent::keyDown(49)), EventTapManager::Verdict::Passed);

    // Unregistering on the main thread while a call waits for the main
    // thread serves it instead of stalling until the call times out.
    listener.entered = false;
    listener.mainAnswered = false;
    std::thread feeder([&] { tap.postAndWait(Platform::SwitchTap::keyEvent(TapEventType::KeyDown, 36, 0, {{"Product", "Pad"}})); });
    while (!listener.entered) std::this_thread::yield();
    tap.unregisterListener(&listener);
    EXPECT_TRUE(listener.mainAnswered);
    feeder.join();
    EXPECT_FALSE(tap.hasCapturingListener(Platform::SwitchTap::Keys));
}
