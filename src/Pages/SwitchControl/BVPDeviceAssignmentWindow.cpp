/*
 * Turns one press of a key, mouse button or device button into a switch description. An
 * application-wide event filter posts the window's own key and mouse presses to the event tap and
 * waits for the verdict, while device buttons arrive straight from the device manager. The paths
 * meet at the atomic _capturing flag: whichever swaps it from true to false builds the description
 * and queues it for the main thread, where the delegate is told and the capture hooks are taken
 * down.
 */
#include "Pages/SwitchControl/BVPDeviceAssignmentWindow.h"

#include "Platform/KeyNames.h"
#include "Platform/Scheduler.h"
#include "Platform/SwitchTapEvents.h"

#include <QAbstractButton>
#include <QApplication>
#include <QInputDevice>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointingDevice>

namespace {

// Pairs a device property name with the setter that stores its value in a description.
struct AssignmentDeviceField {
    const char* property;
    void (*set)(BVSwitchDescription&, const QVariant&);
};

// Both copyDeviceFields and deviceFieldKeys walk this table, so a field added here is copied and
// reported alike.
const AssignmentDeviceField kAssignmentDeviceFields[] = {
    {"LocationID", bvSwitch_setLocationID},
    {"VendorID", bvSwitch_setVendorID},
    {"VendorIDSource", bvSwitch_setVendorIDSource},
    {"ProductID", bvSwitch_setProductID},
    {"SerialNumber", bvSwitch_setSerialNumber},
    {"Manufacturer", bvSwitch_setManufacturer},
    {"Product", bvSwitch_setProductName},
    {"Transport", bvSwitch_setTransport},
    {"Built-In", bvSwitch_setBuiltIn},
    {"HIDKind", bvSwitch_setHidKind},
    {"HIDInterfaceID", bvSwitch_setInterfaceID},
    {"HIDSubinterfaceID", bvSwitch_setSubInterfaceID},
    {"ServiceID", bvSwitch_setServiceID},
    {"PrimaryUsage", bvSwitch_setPrimaryUsage},
    {"PrimaryUsagePage", bvSwitch_setPrimaryUsagePage},
};

// Qt supplies only a device name here, so it goes under "Product", the name the table maps to the
// product field. With no device or an empty name the map is empty and no device field is set.
QVariantMap assignmentDeviceInfo(const QInputEvent* event) {
    const QInputDevice* device = event->device();
    if (!device || device->name().isEmpty()) return {};
    return {{"Product", device->name()}};
}

std::int64_t assignmentMouseNumber(Qt::MouseButton button) {
    if (button == Qt::LeftButton) return 0;
    if (button == Qt::RightButton) return 1;
    if (button == Qt::MiddleButton) return 2;
    int number = 0;
    // Counts the shifts that bring the single button bit down to 1: Qt::BackButton is 8, which
    // goes 8, 4, 2, 1 and gives 3.
    for (unsigned bits = unsigned(button); bits > 1; bits >>= 1) ++number;
    return number;
}

} // namespace

BVPDeviceAssignmentWindow::BVPDeviceAssignmentWindow(QWidget* parent) : QDialog(parent) {}

BVPDeviceAssignmentWindow::~BVPDeviceAssignmentWindow() {
    // Ended before capture is taken down, so that a hand-over or hit test still queued finds its
    // token dead and does not touch the window.
    _lifeline.end();
    enableCapture(false);
}

void BVPDeviceAssignmentWindow::enableCapture(bool enable) {
    // With the hooks already in place only the flag changes. This lets a delegate arm the next
    // capture from inside a hand-over, when the flag is down but the hooks are still installed.
    if (enable == _captureInstalled) {
        _capturing = enable;
        return;
    }
    _captureInstalled = enable;
    _capturing = enable;
    auto& devices = Platform::HIDDeviceManager::shared();
    if (enable) {
        devices.setDelegate(this);
        devices.setDeviceDetectionEnabled(true);
        auto& tap = Platform::EventTapManager::shared();
        // Stored before the listener is registered, because handleMouseEvent reads it on the
        // worker thread and gives up on null. It also makes sure the listener is later removed
        // from the same manager it was added to.
        _tap = &tap;
        tap.registerListener(this, Platform::SwitchTap::AllKinds, false);
        qApp->installEventFilter(this);
    } else {
        qApp->removeEventFilter(this);
        devices.setDelegate(nullptr);
        devices.setDeviceDetectionEnabled(false);
        // Waits for a call under way, so the listener is never called once gone.
        if (Platform::EventTapManager* tap = _tap.exchange(nullptr)) tap->unregisterListener(this);
    }
}

void BVPDeviceAssignmentWindow::done(int result) {
    enableCapture(false);
    QDialog::done(result);
}

void BVPDeviceAssignmentWindow::hideEvent(QHideEvent* event) {
    enableCapture(false);
    QDialog::hideEvent(event);
}

bool BVPDeviceAssignmentWindow::eventTapDidReceive(const Platform::TapEvent& event) {
    // Returning true lets an event pass, so anything but a press down goes through untouched.
    if (event.type != Platform::TapEventType::KeyDown && event.type != Platform::TapEventType::MouseDown) return true;
    const bool captured = event.kind == Platform::SwitchTap::MouseButtons ? handleMouseEvent(event) : handleKeyEvent(event);
    return !captured;
}

bool BVPDeviceAssignmentWindow::handleKeyEvent(const Platform::TapEvent& event) {
    if (!_capturing.load() || event.type != Platform::TapEventType::KeyDown || !_delegate) return false;
    // The exchange decides the race between threads; the load above merely avoids using up the
    // capture when the press cannot be taken.
    if (!_capturing.exchange(false)) return false;  // another press was first
    BVSwitchDescription description;
    // Only modifier bits within the mask count. Key code 40 without them is stored as the plain
    // number 40 with the single-key trigger; with them, a map holds both code and modifiers.
    const std::uint32_t modifiers = event.modifierFlags & BVSwitchModifierMask;
    if (modifiers) {
        bvSwitch_setSwitchValue(description, QVariantMap{{BVSwitchValueKeyCodeKey, qlonglong(event.keyCode)},
                                                         {BVSwitchValueModifiersKey, qulonglong(modifiers)}});
        bvSwitch_setTriggerType(description, BVSwitchTriggerKeyCombination);
    } else {
        bvSwitch_setSwitchValue(description, qlonglong(event.keyCode));
        bvSwitch_setTriggerType(description, BVSwitchTriggerSingleKey);
    }
    copyDeviceFields(description, Platform::SwitchTap::deviceInfo(event));
    deliver(description);
    return true;
}

bool BVPDeviceAssignmentWindow::handleMouseEvent(const Platform::TapEvent& event) {
    if (!_capturing.load() || event.type != Platform::TapEventType::MouseDown) return false;
    // A hit test that cannot run in time lets the press pass.
    auto hit = std::make_shared<std::atomic<bool>>(true);
    Platform::EventTapManager* tap = _tap.load();
    if (!tap) return false;
    // The job shares ownership of the result because it may still run after the wait has given up.
    // The token is tested first, so hitButton is not called on a window that has gone.
    const bool ran = tap->runOnMainAndWait(
        [this, hit, alive = _lifeline.token(), location = Platform::SwitchTap::location(event)] {
            *hit = !alive || hitButton(location);
        });
    if (!ran) return false;
    // A press on a button returns before the exchange, so capture stays armed for the next press.
    if (*hit || !_delegate) return false;
    if (!_capturing.exchange(false)) return false;
    BVSwitchDescription description;
    bvSwitch_setSwitchValue(description, qlonglong(Platform::SwitchTap::buttonNumber(event)));
    bvSwitch_setTriggerType(description, BVSwitchTriggerMouseButton);
    copyDeviceFields(description, Platform::SwitchTap::deviceInfo(event));
    deliver(description);
    return true;
}

void BVPDeviceAssignmentWindow::deviceDidPostEvent(const Platform::HIDDevice& device, const Platform::HIDDeviceEvent& event) {
    if (!_capturing.load() || !_delegate) return;
    if (!_capturing.exchange(false)) return;
    BVSwitchDescription description;
    bvSwitch_setSwitchValue(description, QVariantMap{{BVSwitchValueHIDButtonNumberKey, qulonglong(event.buttonNumber)}});
    bvSwitch_setTriggerType(description, BVSwitchTriggerHIDButton);
    copyDeviceFields(description, device.properties);
    deliver(description);
}

void BVPDeviceAssignmentWindow::deliver(const BVSwitchDescription& description) {
    // The description is copied into the job since the caller's is a local. The token is tested
    // again after the delegate call, which may have destroyed the window.
    Platform::Scheduler::main().post([this, alive = _lifeline.token(), description] {
        if (!alive) return;
        if (BVPDeviceAssignmentWindowDelegate* delegate = _delegate.load())
            delegate->deviceAssignmentWindowDidUpdateDeviceAssignment(*this, description);
        // A new capture started by the delegate stays on.
        if (alive && !_capturing.load()) enableCapture(false);
    });
}

QStringList BVPDeviceAssignmentWindow::deviceFieldKeys() {
    BVSwitchDescription scratch;
    // Each setter writes a dummy value into a scratch description, so the keys come from the
    // setters themselves and need no second list.
    for (const auto& field : kAssignmentDeviceFields) field.set(scratch, QVariant(1));
    return scratch.keys();
}

void BVPDeviceAssignmentWindow::copyDeviceFields(BVSwitchDescription& description, const QVariantMap& properties) {
    for (const auto& field : kAssignmentDeviceFields) {
        const QVariant value = properties.value(field.property);
        // A property missing from the map leaves its field unset instead of storing an empty
        // value.
        if (value.isValid()) field.set(description, value);
    }
}

QList<QAbstractButton*> BVPDeviceAssignmentWindow::buttonsInView(QWidget* view) {
    QList<QAbstractButton*> buttons;
    if (!view) return buttons;
    for (QObject* child : view->children()) {
        auto* widget = qobject_cast<QWidget*>(child);
        if (!widget || widget->isWindow()) continue;
        if (auto* button = qobject_cast<QAbstractButton*>(widget)) buttons.append(button);
        else buttons += buttonsInView(widget);
    }
    return buttons;
}

bool BVPDeviceAssignmentWindow::hitButton(const QPointF& globalPosition) const {
    QWidget* window = _hitTestWindow ? _hitTestWindow.data() : const_cast<BVPDeviceAssignmentWindow*>(this);
    for (QAbstractButton* button : buttonsInView(window)) {
        // A button of 80 by 30 at global (100, 50) covers x from 100 to 179 and y from 50 to 79,
        // after the position is rounded to whole pixels.
        const QRect onScreen(button->mapToGlobal(QPoint(0, 0)), button->size());
        if (onScreen.contains(globalPosition.toPoint()) && button->isVisible() && button->isEnabled()) return true;
    }
    return false;
}

bool BVPDeviceAssignmentWindow::feedTap(const Platform::TapEvent& event) {
    Platform::EventTapManager* tap = _tap.load();
    return tap && tap->postAndWait(event) == Platform::EventTapManager::Verdict::Swallowed;
}

bool BVPDeviceAssignmentWindow::eventFilter(QObject* watched, QEvent* event) {
    if (!_captureInstalled) return false;
    // The filter sits on the application and sees events for other objects too; only widgets in
    // this window or in the hit-test window's top level go on.
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget || (widget->window() != this && (!_hitTestWindow || widget->window() != _hitTestWindow->window())))
        return false;
    if (event->type() == QEvent::KeyPress || event->type() == QEvent::ShortcutOverride) {
        auto* key = static_cast<QKeyEvent*>(event);
        const std::optional<std::uint16_t> code = Platform::KeyNames::keyCodeForEvent(*key);
        if (!code) return false;  // a modifier alone passes
        // Escape cancels the sheet, as in any sheet: it never becomes a switch.
        if (key->key() == Qt::Key_Escape && !(key->modifiers() & ~Qt::KeypadModifier)) return false;
        // Qt sends ShortcutOverride ahead of the key press. Accepting it makes the key arrive as a
        // KeyPress, which is the event fed to the tap.
        if (event->type() == QEvent::ShortcutOverride) {
            if (!_capturing.load()) return false;
            event->accept();  // keep the key from the window's shortcuts (Escape, Return)
            return true;
        }
        return feedTap(Platform::SwitchTap::keyEvent(Platform::TapEventType::KeyDown, *code,
                                                     Platform::KeyNames::flagsForModifiers(key->modifiers()),
                                                     assignmentDeviceInfo(key)));
    }
    if (event->type() == QEvent::MouseButtonPress) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        return feedTap(Platform::SwitchTap::mouseEvent(Platform::TapEventType::MouseDown,
                                                       assignmentMouseNumber(mouse->button()),
                                                       mouse->globalPosition(), assignmentDeviceInfo(mouse)));
    }
    return false;
}

#include "moc_BVPDeviceAssignmentWindow.cpp"
