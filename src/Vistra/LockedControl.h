#pragma once

// Whether a control is the control of a locked view (exposeLocked in
// Accessibility.h sets it), for the accessibility interfaces of any control.

class QWidget;

namespace Vistra {

// The control's property exposeLocked sets.
inline constexpr char kLockedControlProperty[] = "vistraLockedControl";

bool isLockedControl(const QWidget* control);

} // namespace Vistra
