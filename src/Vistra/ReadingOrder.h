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

// The first shown, enabled control Tab reaches under root (null: none).
QWidget* firstTabStop(QWidget* root);

// Gives the first control under root the focus (the window's focus widget
// while the window is not active). False when root has no control.
bool focusFirstControl(QWidget* root);

} // namespace Vistra
