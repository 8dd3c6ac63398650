#pragma once

#include <QStringList>

#include "Platform/EventTap.h"
#include "Platform/HIDDeviceManager.h"
#include "Platform/Lifeline.h"
#include "Platform/Support/BVSwitchDescription.h"

#include <QDialog>
#include <QList>
#include <QPointer>
#include <atomic>
#include <memory>
#include <optional>

class QAbstractButton;
class BVPDeviceAssignmentWindow;

// Told of each captured press, on the main thread.
class BVPDeviceAssignmentWindowDelegate {
public:
    virtual ~BVPDeviceAssignmentWindowDelegate() = default;
    virtual void deviceAssignmentWindowDidUpdateDeviceAssignment(BVPDeviceAssignmentWindow& window,
                                                                 const BVSwitchDescription& description) = 0;
};

// The window of the device-assignment sheet. While it captures, the first
// key press, mouse-button press that is not on one of its buttons, or device
// button press becomes a switch description for its delegate, and capture
// stops. Key and mouse presses come through the shared event tap as switch
// control's kinds of events, to a listener on the tap's worker thread
// (the window feeds its own presses to it, keys by their stored key codes;
// a key press is swallowed, so Return does not press a button while it
// captures, except Escape, which is never captured and cancels the sheet; a
// press on an enabled, visible button passes, so its buttons work); device buttons come through the device manager. The description is
// handed over on the main thread; the first press wins.
class BVPDeviceAssignmentWindow : public QDialog,
                                  private Platform::HIDDeviceManagerDelegate,
                                  private Platform::EventTapListener {
    Q_OBJECT
public:
    explicit BVPDeviceAssignmentWindow(QWidget* parent = nullptr);
    ~BVPDeviceAssignmentWindow() override;

    // Not owned; cleared by the delegate before it goes.
    void setAssignmentDelegate(BVPDeviceAssignmentWindowDelegate* delegate) { _delegate = delegate; }
    BVPDeviceAssignmentWindowDelegate* assignmentDelegate() const { return _delegate.load(); }

    // Starts or stops capture; nothing when it is already in that state.
    void enableCapture(bool enable);
    bool isCapturingEvents() const { return _capturing.load(); }
    // The window whose buttons the hit test uses instead of this one's.
    void setVistraDeviceAssignmentWindow(QWidget* window) { _hitTestWindow = window; }
    QWidget* vistraDeviceAssignmentWindow() const { return _hitTestWindow; }

    // Main thread: whether a press at this global position lands on an
    // enabled, visible button of the hit-test window.
    bool hitButton(const QPointF& globalPosition) const;
    // The buttons inside a widget, depth first (a button is not entered).
    static QList<QAbstractButton*> buttonsInView(QWidget* view);
    // The device fields of a description from device properties.
    static void copyDeviceFields(BVSwitchDescription& description, const QVariantMap& properties);
    // The description keys those device fields are stored under.
    static QStringList deviceFieldKeys();

    void done(int result) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    bool shouldMonitorDevice(const Platform::HIDDevice&) override { return true; }
    bool shouldSeizeMonitoredDevice(const Platform::HIDDevice&) override { return false; }
    void deviceDidPostEvent(const Platform::HIDDevice& device, const Platform::HIDDeviceEvent& event) override;
    // The tap's worker thread: false swallows the event (it was captured).
    bool eventTapDidReceive(const Platform::TapEvent& event) override;
    bool handleKeyEvent(const Platform::TapEvent& event);
    bool handleMouseEvent(const Platform::TapEvent& event);
    // Feeds one of the window's own presses to the tap; true when it was captured.
    bool feedTap(const Platform::TapEvent& event);
    // Queues the hand-over and the stop on the main queue.
    void deliver(const BVSwitchDescription& description);

    Platform::Lifeline _lifeline;  // ended as it goes: queued hand-overs and hit tests do nothing
    std::atomic<bool> _capturing{false};
    bool _captureInstalled = false;
    std::atomic<Platform::EventTapManager*> _tap{nullptr};  // the tap capture listens on
    std::atomic<BVPDeviceAssignmentWindowDelegate*> _delegate{nullptr};  // read on the event threads
    QPointer<QWidget> _hitTestWindow;
};
