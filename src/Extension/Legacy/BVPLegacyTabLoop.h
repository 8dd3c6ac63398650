#pragma once

#include <QList>

class QWidget;

// The legacy pane's keyboard loop: every view of a window that takes focus
// by Tab, ordered by its frame (top to bottom, then left to right, right to
// left in a right-to-left layout), chained with setTabOrder.
namespace BVPLegacyTabLoop {

// A tab view's height when ordering: its tab bar, not its pages.
inline constexpr int kTabViewOrderingHeight = 22;

// The views below root (breadth first, root first) for which condition holds.
QList<QWidget*> viewsMatchingCondition(QWidget* root, bool (*condition)(QWidget*));
// Whether a view takes focus by Tab now.
bool isResponderView(QWidget* view);
// The views ordered by their frames in window's coordinates.
QList<QWidget*> orderedByFrame(const QList<QWidget*>& views, QWidget* window, bool rightToLeft);
// Lays window out, then chains its responder views in frame order; answers
// the order.
QList<QWidget*> rebuild(QWidget* window);

} // namespace BVPLegacyTabLoop
