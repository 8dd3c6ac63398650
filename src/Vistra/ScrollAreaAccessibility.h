#pragma once

// The accessibility of scroll areas (internal to the view layer; the factory
// of Accessibility.cpp answers with it).
//
// Qt's own interface for a scroll area takes a child's index on trust: asked
// for a child that is no longer there, it reads past the end of its list and
// hands a stray pointer on. A screen reader asks by an index it counted a
// moment before, and a scroll area's children change whenever its scroll bar
// shows or hides, as it does while a page opens. This one answers the same
// children (the viewport, each shown scroll bar's container, the shown corner
// widget) and answers null for an index out of range.

class QAccessibleInterface;
class QObject;

namespace Vistra {

// For the accessibility factory: the interface of a scroll area that Qt would
// answer with its scroll-area interface (not an item view, a text editor or
// an area of sub-windows, which have interfaces of their own); null for any
// other object.
QAccessibleInterface* scrollAreaInterfaceFor(QObject* object);

} // namespace Vistra
