/*
 * Checks the window that waits for one press and reports it as a switch, whether it comes from a
 * key, a mouse click or a button of a HID device. While capture is on, the first accepted press is
 * kept from other receivers, described to the delegate on the main thread, and ends the capture.
 * The report goes through the main queue, so tests run the scheduler before looking at the
 * delegate. Other cases cover what is let through: key releases, lone modifiers, Escape, clicks on
 * the window's own buttons, and presses made while there is no delegate.
 */
#include "Pages/SwitchControl/BVPDeviceAssignmentWindow.h"
#include "Platform/EventTap.h"
#include "Platform/Simulated/SimulatedHIDDeviceManager.h"
#include "Platform/KeyNames.h"
#include "Platform/ScriptedDelivery.h"
#include "Platform/SwitchTapEvents.h"
#include "Support/KeyInput.h"
#include "Support/TestServices.h"

#include <QMouseEvent>
#include <QThread>
#include <QPushButton>
#include <QVBoxLayout>
#include <atomic>
#include <gtest/gtest.h>
#include <thread>

using Platform::EventTapManager;
using Platform::TapEvent;
using Platform::TapEventType;
using TapVerdict = Platform::EventTapManager::Verdict;

namespace {

// A press and release of a mouse button at a point of the widget.
inline void switchClick(QWidget* widget, Qt::MouseButton button, QPoint at = QPoint(-1, -1)) {
    // The default (-1, -1) lies outside any widget and so can mean "the centre".
    if (at == QPoint(-1, -1)) at = widget->rect().center();
    const QPointF global = widget->mapToGlobal(QPointF(at));
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(at), global, button, button, Qt::NoModifier);
    QApplication::sendEvent(widget, &press);
    // The held-buttons argument describes the state after the event: the button itself for the
    // press, none for the release.
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(at), global, button, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &release);
}

struct RecordingAssignmentDelegate : BVPDeviceAssignmentWindowDelegate {
    QList<BVSwitchDescription> received;
    // Stays true only while each delivery comes on the main thread; a single one from elsewhere
    // makes it false for good. It is also true when nothing arrived, so tests check the received
    // list as well.
    bool onMain = true;
    void deviceAssignmentWindowDidUpdateDeviceAssignment(BVPDeviceAssignmentWindow&, const BVSwitchDescription& d) override {
        onMain = onMain && QThread::currentThread() == qApp->thread();
        received.append(d);
    }
};

class DeviceAssignmentWindowTest : public ServicesTest {
protected:
    void SetUp() override {
        auto* layout = new QVBoxLayout(&window);
        cancel = new QPushButton("Cancel", &window);
        hidden = new QPushButton("Hidden", &window);
        disabled = new QPushButton("Disabled", &window);
        layout->addWidget(cancel);
        layout->addWidget(disabled);
        layout->addWidget(hidden);
        // Keeps a strip at the bottom free of buttons, which gives the tests empty space to click,
        // such as (150, 240) in this 300 by 260 window.
        layout->addSpacing(80);
        disabled->setEnabled(false);
        window.resize(300, 260);
        window.setAssignmentDelegate(&delegate);
        window.show();
        // Hidden only after the window is shown, so the button has been laid out and keeps a place
        // to press at.
        hidden->hide();
    }
    // The delegate is declared after the window and therefore destroyed before it. Without this,
    // the window would be left with a pointer to a dead object.
    void TearDown() override { window.setAssignmentDelegate(nullptr); }

    // Feeds the tap from another thread while the main thread runs the queue.
    TapVerdict postFromOtherThread(const TapEvent& event) {
        // postAndWait blocks its caller until there is a verdict, so it runs on a second thread
        // while this one keeps the queue moving. The flag is atomic because both threads use it;
        // the plain verdict is read only after the join, which makes that read safe.
        std::atomic<bool> finished{false};
        TapVerdict verdict{};
        std::thread poster([&] {
            verdict = EventTapManager::shared().postAndWait(event);
            finished = true;
        });
        while (!finished) scheduler().runUntilIdle();
        poster.join();
        return verdict;
    }

    // A key press without modifiers by default. The attached device fields let a test see that
    // they end up in the switch description.
    static TapEvent key(std::uint16_t code, std::uint32_t flags = 0, TapEventType type = TapEventType::KeyDown) {
        return Platform::SwitchTap::keyEvent(type, code, flags,
                                             {{"Product", "Desk Keyboard"}, {"VendorID", 0x1234}, {"LocationID", 77}});
    }
    // Asks the shared tap manager, not the window, so it also shows a listener that the window
    // failed to remove.
    static bool tapCaptures() { return EventTapManager::shared().hasCapturingListener(Platform::SwitchTap::AllKinds); }

    BVPDeviceAssignmentWindow window;
    QPushButton* cancel = nullptr;
    QPushButton* hidden = nullptr;
    QPushButton* disabled = nullptr;
    RecordingAssignmentDelegate delegate;
};

} // namespace

TEST_F(DeviceAssignmentWindowTest, KeyPressesBecomeKeyOrCombinationSwitches) {
    // All cases press key code 0. The Caps Lock bit 0x10000 is dropped, leaving type 1 with the
    // plain code as its value. The Shift bit 0x20000 is kept, which makes it type 2 with a map of
    // key code and modifiers.
    struct Case {
        const char* what;
        std::uint32_t flags;
        int triggerType;
        QVariant value;
    } cases[] = {
        {"A alone", 0, 1, qlonglong(0)},
        {"Caps Lock held does not count", 0x10000, 1, qlonglong(0)},
        {"Shift A", 0x20000, 2, QVariantMap{{BVSwitchValueKeyCodeKey, qlonglong(0)}, {BVSwitchValueModifiersKey, qulonglong(0x20000)}}},
    };
    for (const auto& c : cases) {
        // Needed in every round, because the accepted press of the round before has turned capture
        // off.
        window.enableCapture(true);
        // A release passes and does not use up the capture: the press that follows is still
        // swallowed.
        EXPECT_EQ(postFromOtherThread(key(0, 0, TapEventType::KeyUp)), TapVerdict::Passed) << c.what;
        EXPECT_EQ(postFromOtherThread(key(0, c.flags)), TapVerdict::Swallowed) << c.what;
        scheduler().runUntilIdle();
        ASSERT_FALSE(delegate.received.isEmpty()) << c.what;
        // Taking the entry out empties the list, so the next round cannot succeed on an old
        // report.
        const BVSwitchDescription d = delegate.received.takeLast();
        EXPECT_EQ(bvSwitch_triggerType(d).toInt(), c.triggerType) << c.what;
        EXPECT_EQ(bvSwitch_switchValue(d), c.value) << c.what;
        EXPECT_EQ(d.value(BVSwitchHIDProductNameKey), "Desk Keyboard") << c.what;
        EXPECT_EQ(d.value(BVSwitchHIDVendorIDKey), 0x1234) << c.what;
        EXPECT_FALSE(window.isCapturingEvents()) << c.what;
    }
    EXPECT_TRUE(delegate.onMain);
    // Capture is off: nothing listens and presses pass.
    EXPECT_FALSE(tapCaptures());
    EXPECT_EQ(postFromOtherThread(key(49)), TapVerdict::Passed);
    EXPECT_TRUE(delegate.received.isEmpty());
}

TEST_F(DeviceAssignmentWindowTest, TheFirstPressWinsUntilTheQueuedStop) {
    window.enableCapture(true);
    window.enableCapture(true);  // listens once
    // Two quick presses on the tap's side, before the queued stop has run.
    TapVerdict first{}, second{};
    // postFromOtherThread would not do here: it runs the main queue while it waits, and the stop
    // requested by the first press could take effect before the second arrives.
    Platform::ScriptedDelivery::onOtherThread([&] {
        first = EventTapManager::shared().postAndWait(key(49));
        second = EventTapManager::shared().postAndWait(key(36));
    });
    EXPECT_EQ(first, TapVerdict::Swallowed);
    // The second press is let through although the listener is still in place, so a fast typist's
    // next key is not lost.
    EXPECT_EQ(second, TapVerdict::Passed);
    Platform::SimulatedHIDDeviceManager::shared().addDevice({"pad", {{"Product", "Pad"}}});
    // A device button pressed in the same gap must not become a second switch either: only key
    // code 49 is reported.
    Platform::ScriptedDelivery::onOtherThread([] { Platform::SimulatedHIDDeviceManager::shared().pressButton("pad", 3); });
    scheduler().runUntilIdle();
    ASSERT_EQ(delegate.received.size(), 1);
    EXPECT_EQ(bvSwitch_keyCode(delegate.received.first()), 49);
    // Capture was enabled twice but stopped once, so a listener registered twice would still be
    // here.
    EXPECT_FALSE(tapCaptures());
    EXPECT_FALSE(Platform::HIDDeviceManager::shared().deviceDetectionEnabled());
}

TEST_F(DeviceAssignmentWindowTest, DeviceButtonsArriveOnMainWithTheDevicesFields) {
    Platform::SimulatedHIDDeviceManager::shared().addDevice(
        {"pedal", {{"Product", "Foot Pedal"}, {"Manufacturer", "Acme"}, {"ProductID", 5}, {"Built-In", false}, {"HIDKind", 2}}});
    // The false result shows that the press found no taker.
    EXPECT_FALSE(Platform::SimulatedHIDDeviceManager::shared().pressButton("pedal", 1));  // not capturing
    window.enableCapture(true);
    Platform::ScriptedDelivery::onOtherThread([] { Platform::SimulatedHIDDeviceManager::shared().pressButton("pedal", 7); });
    EXPECT_TRUE(delegate.received.isEmpty());  // only on main
    scheduler().runUntilIdle();
    ASSERT_EQ(delegate.received.size(), 1);
    const BVSwitchDescription d = delegate.received.first();
    // Device buttons have trigger type 4, beside 1 and 2 for keys and 3 for mouse clicks, and the
    // button number 7 is handed on unchanged.
    EXPECT_EQ(bvSwitch_triggerType(d).toInt(), 4);
    EXPECT_EQ(bvSwitch_buttonNumber(d), 7u);
    EXPECT_EQ(d.value(BVSwitchHIDProductNameKey), "Foot Pedal");
    EXPECT_EQ(d.value(BVSwitchHIDManufacturerKey), "Acme");
    EXPECT_EQ(bvSwitch_productID(d), 5);
    EXPECT_TRUE(delegate.onMain);
}

TEST_F(DeviceAssignmentWindowTest, ButtonsOfTheWindowWorkWhileOtherClicksAreCaptured) {
    int cancelled = 0;
    QObject::connect(cancel, &QPushButton::clicked, [&] { ++cancelled; });
    window.enableCapture(true);
    // Cancel has to stay usable while the window waits, so this click neither becomes a switch nor
    // ends the capture.
    switchClick(cancel, Qt::LeftButton);
    scheduler().runUntilIdle();
    EXPECT_EQ(cancelled, 1);
    EXPECT_TRUE(delegate.received.isEmpty());
    EXPECT_TRUE(window.isCapturingEvents());

    // A click on empty space is a switch; a middle click keeps its number.
    EXPECT_FALSE(window.hitButton(disabled->mapToGlobal(QPointF(3, 3))));
    switchClick(&window, Qt::MiddleButton, QPoint(150, 240));
    scheduler().runUntilIdle();
    ASSERT_EQ(delegate.received.size(), 1);
    EXPECT_EQ(bvSwitch_triggerType(delegate.received.first()).toInt(), 3);
    // The middle button is reported as number 2.
    EXPECT_EQ(bvSwitch_switchValue(delegate.received.first()).toLongLong(), 2);

    // A hidden button's place and empty space are captured too (posted from another thread).
    window.enableCapture(true);
    auto press = [](QPointF at) { return Platform::SwitchTap::mouseEvent(TapEventType::MouseDown, 0, at); };
    // This press has to come first: it passes and leaves capture on. After the swallowed one
    // below, a press on Cancel would pass simply because capture was over.
    EXPECT_EQ(postFromOtherThread(press(cancel->mapToGlobal(QPointF(4, 4)))), TapVerdict::Passed);
    EXPECT_EQ(postFromOtherThread(press(hidden->mapToGlobal(QPointF(2, 2)))), TapVerdict::Swallowed);

    // With a hit-test window set, only its buttons count.
    QWidget sheet;
    auto* ok = new QPushButton("OK", &sheet);
    sheet.show();
    // From here the sheet's buttons replace the window's own in the hit test, so Cancel no longer
    // counts though it is still visible.
    window.setVistraDeviceAssignmentWindow(&sheet);
    EXPECT_TRUE(window.hitButton(ok->mapToGlobal(QPointF(3, 3))));
    EXPECT_FALSE(window.hitButton(cancel->mapToGlobal(QPointF(3, 3))));
}

// The window's own keys are the switch, but Escape is never captured: it
// closes the window, waiting or not.
TEST_F(DeviceAssignmentWindowTest, TheWindowsOwnKeysAreTheSwitchButEscapeClosesIt) {
    window.enableCapture(true);
    tapKey(cancel, Qt::Key_Shift, Qt::ShiftModifier);  // a modifier alone passes
    scheduler().runUntilIdle();
    EXPECT_TRUE(delegate.received.isEmpty());
    tapKey(cancel, Qt::Key_Return);
    scheduler().runUntilIdle();
    // Return was taken as the switch and did not close the window through the button it was sent
    // to.
    EXPECT_TRUE(window.isVisible());
    ASSERT_EQ(delegate.received.size(), 1);
    EXPECT_EQ(bvSwitch_keyCode(delegate.received.first()), Platform::KeyCodes::Return);

    // The captured Return ended the capture. Escape has to be tried while the window is waiting
    // again, or its not being captured would prove nothing.
    window.enableCapture(true);
    tapKey(cancel, Qt::Key_Escape);
    scheduler().runUntilIdle();
    EXPECT_EQ(delegate.received.size(), 1) << "Escape became a switch";
    EXPECT_FALSE(window.isVisible());
    EXPECT_FALSE(window.isCapturingEvents());
}

TEST_F(DeviceAssignmentWindowTest, WithoutADelegatePressesPassAndCaptureStaysOn) {
    window.setAssignmentDelegate(nullptr);
    window.enableCapture(true);
    // With nobody to report to, the press is left to other receivers and the capture is not used
    // up.
    EXPECT_EQ(postFromOtherThread(key(49)), TapVerdict::Passed);
    EXPECT_TRUE(window.isCapturingEvents());
    // No press has ended the capture, so closing the window must remove the listener.
    window.close();
    EXPECT_FALSE(window.isCapturingEvents());
    EXPECT_FALSE(tapCaptures());
}

// A press captured just before the window goes is handed over on the main
// queue: the window gone by then, nothing is handed over.
TEST_F(DeviceAssignmentWindowTest, APressQueuedAsTheWindowGoesIsDropped) {
    // Held by pointer, unlike the fixture's window, so that the test can destroy it at a chosen
    // moment.
    auto going = std::make_unique<BVPDeviceAssignmentWindow>();
    going->setAssignmentDelegate(&delegate);
    going->enableCapture(true);
    Platform::SimulatedHIDDeviceManager::shared().addDevice({"pad", {{"Product", "Pad"}}});
    // The queue is not run between this press and the reset, so the report is still waiting when
    // the window is destroyed.
    Platform::ScriptedDelivery::onOtherThread([] { Platform::SimulatedHIDDeviceManager::shared().pressButton("pad", 2); });
    going.reset();
    scheduler().runUntilIdle();
    EXPECT_TRUE(delegate.received.isEmpty());
}
