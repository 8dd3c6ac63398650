/*
 * Packs key and mouse-button events into TapEvents for the shared event tap and reads their
 * details back. Button, location and device travel in the event's info map under keys private to
 * this code, so they are read through the functions here.
 */
#include "Platform/SwitchTapEvents.h"

namespace Platform::SwitchTap {

namespace {
constexpr char kSwitchTapButtonKey[] = "buttonNumber";
constexpr char kSwitchTapLocationKey[] = "location";
constexpr char kSwitchTapDeviceKey[] = "device";
} // namespace

TapEvent keyEvent(TapEventType type, std::uint16_t keyCode, std::uint32_t modifierFlags, const QVariantMap& device) {
    // keyDown fills in the key code and flags; kind and type are then overwritten, so KeyUp and
    // ModifiersChanged are built the same way.
    TapEvent event = TapEvent::keyDown(keyCode, {}, modifierFlags);
    event.kind = Keys;
    event.type = type;
    if (!device.isEmpty()) event.info.insert(kSwitchTapDeviceKey, device);
    return event;
}

TapEvent mouseEvent(TapEventType type, std::int64_t buttonNumber, const QPointF& location, const QVariantMap& device) {
    TapEvent event;
    event.kind = MouseButtons;
    event.type = type;
    event.info = {{kSwitchTapButtonKey, qlonglong(buttonNumber)}, {kSwitchTapLocationKey, location}};
    if (!device.isEmpty()) event.info.insert(kSwitchTapDeviceKey, device);
    return event;
}

// An event without this entry gives 0, which is also the left button, so check the event's kind
// first.
std::int64_t buttonNumber(const TapEvent& event) { return event.info.value(kSwitchTapButtonKey).toLongLong(); }

QPointF location(const TapEvent& event) { return event.info.value(kSwitchTapLocationKey).toPointF(); }

QVariantMap deviceInfo(const TapEvent& event) { return event.info.value(kSwitchTapDeviceKey).toMap(); }

} // namespace Platform::SwitchTap
