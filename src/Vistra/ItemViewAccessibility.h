#pragma once

// The accessibility of the item views List and Table make (internal to the
// view layer; see exposeItemView in Accessibility.h).

class QAbstractItemView;
class QAccessibleInterface;
class QObject;
class QWidget;

namespace Vistra {

// For the accessibility factory: the interface of an exposed item view or of
// one of its row holders; null for any other object.
QAccessibleInterface* itemViewInterfaceFor(QObject* object);
// Whether iface is one of the item-view interfaces (and not Qt's own).
bool isItemViewInterface(const QAccessibleInterface* iface);
// Marks the view as answered by the item-view interfaces; false when it was already.
bool markItemView(QAbstractItemView* view);
// Marks a widget that holds a row's (or a cell's) widgets inside an item view.
void markItemHolder(QWidget* holder);

} // namespace Vistra
