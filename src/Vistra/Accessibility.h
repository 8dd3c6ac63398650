#pragma once

// What assistive technology reads of a control beyond its name: the
// accessibility value and traits of its view.

#include <QVariant>

class QWidget;

namespace Vistra {

struct AccessibilityTraits;

// Gives the control the view's accessibility value (a text; invalid: the
// control's own) and traits (null: the control's own role and state).
// Buttons, labels, sliders and plain containers answer with them; other
// controls keep their own answers. Returns whether anything changed.
bool exposeAccessibility(QWidget* control, const QVariant& value, const AccessibilityTraits* traits);

// The accessibility value the control was last given (invalid: none).
QVariant accessibilityValueOf(const QWidget* control);

} // namespace Vistra
