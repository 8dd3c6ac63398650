#pragma once

#include "Platform/EventTap.h"

#include <QPointF>
#include <QVariantMap>
#include <cstdint>

// Switch control's kinds of events on the shared event tap: key events
// (handler kind 1) and mouse-button events (handler kind 2). A switch
// capture registers a capturing listener for both; whoever feeds an event
// (the capture window its own presses, tests any thread) waits for the
// verdict with EventTapManager::postAndWait.
namespace Platform::SwitchTap {

inline constexpr EventTapKind::Mask Keys = EventTapKind::FirstFeatureKind;
inline constexpr EventTapKind::Mask MouseButtons = EventTapKind::FirstFeatureKind << 1;
inline constexpr EventTapKind::Mask AllKinds = Keys | MouseButtons;

// A key event (KeyDown, KeyUp or ModifiersChanged) with its key code,
// Platform::KeyFlags and the properties of the device that sent it
// ("Product", "VendorID", "LocationID", …; empty when unknown).
TapEvent keyEvent(TapEventType type, std::uint16_t keyCode, std::uint32_t modifierFlags = 0,
                  const QVariantMap& device = {});
// A mouse-button event (MouseDown or MouseUp): the button's number (0 left,
// 1 right, 2 and up the others) and the global position.
TapEvent mouseEvent(TapEventType type, std::int64_t buttonNumber, const QPointF& location,
                    const QVariantMap& device = {});

std::int64_t buttonNumber(const TapEvent& event);
QPointF location(const TapEvent& event);
QVariantMap deviceInfo(const TapEvent& event);

} // namespace Platform::SwitchTap
