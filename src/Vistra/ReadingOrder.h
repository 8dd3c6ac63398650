#pragma once

// The order assistive technology reads a window in and Tab moves through
// it: the order the widgets are laid out in, whatever order they were made
// or moved in.

#include <QList>

class QWidget;

namespace Vistra {

// Puts each widget's children (what assistive technology reads) and the
// Tab chain under root in layout order. Writes only where they differ.
void orderForReading(QWidget* root);

// The controls Tab stops at under root, in layout order (shown or not).
QList<QWidget*> tabStopsInLayoutOrder(QWidget* root);

// Set (true) on a control that records every key pressed in it, a key
// recorder: it never takes the first focus (Escape and Return would be
// recorded instead of closing a sheet or pressing its default button).
inline constexpr char kRecordsKeysProperty[] = "vistraKeyCapture";

// The first shown, enabled control Tab reaches under root, not a key
// recorder (null: none).
QWidget* firstTabStop(QWidget* root);

// Gives the first control under root the focus (the window's focus widget
// while the window is not active). False when root has no control.
bool focusFirstControl(QWidget* root);

} // namespace Vistra
