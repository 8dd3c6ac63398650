#pragma once

// The accessibility of the item views List and Table make (internal to the
// view layer; see exposeItemView in Accessibility.h).

#include <QAccessible>

class QAbstractItemView;
class QComboBox;
class QModelIndex;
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
// Tells assistive technology of a change (focus, selection) at the cell of
// index, numbered as the view's interface numbers its children (a table's
// section title, spanning the columns, is one child).
void announceItem(QAbstractItemView* view, const QModelIndex& index, QAccessible::Event type);
// Marks a widget that holds a row's (or a cell's) widgets inside an item view.
void markItemHolder(QWidget* holder);
// Clicks the primary control of a row (its one check box or switch, else
// its one button) unless it is locked or disabled; false when the row has
// none.
bool pressPrimaryControlOf(QWidget* holder);
// The list of a pop-up button's choices, read as a list whose entries say
// which is chosen (selected, shown or not), whose section titles and
// separators are unavailable, and whose press and toggle actions choose the
// entry as a click does. Idempotent. dropCached: an interface Qt made for
// the list before changes hands (false inside the factory itself).
void markChoiceList(QComboBox* popUp, bool dropCached = true);
// A view whose selection alone is locked: assistive technology reads it as
// unavailable and cannot select in it; the controls in its rows still work.
void setSelectionLocked(QAbstractItemView* view, bool locked);
bool isSelectionLocked(const QAbstractItemView* view);
// A list that refuses changes says why once, itself: text (a description
// of w, a control in one of its rows, or of a row) without the list's
// reason. Any other text is answered unchanged.
QString withoutReasonOfListAround(const QWidget* w, const QString& text);

} // namespace Vistra
