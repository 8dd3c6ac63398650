#pragma once

// The locked state of a view (View::locked): its widgets stay enabled, so Tab
// still stops on them, but they refuse every change. Mouse presses, the
// wheel, context menus, drops, typing and every key but Tab and Backtab are
// refused (Return, Enter and Space press nothing at all; another refused key
// or wheel turn goes on to the widgets around, so Escape still closes a
// sheet and the wheel still scrolls the page), the
// widgets are drawn with the disabled palette, and assistive technology
// reads the control as unavailable (see exposeLocked in Accessibility.h).

#include <QString>

class QWidget;

namespace Vistra {

// Locks or unlocks outer and every widget inside it, also those added later.
// Returns whether anything changed.
bool lockWidgets(QWidget* outer, bool locked);

// Whether w, or a widget around it, is locked.
bool isWithinLockedWidget(const QWidget* w);

// text, then why its control is locked, each its own sentence ("Own help.
// Set by your administrator"): a text that ends its sentence gets no second
// full stop; either alone where the other is empty.
QString withLockReason(const QString& text, const QString& reason);

} // namespace Vistra
