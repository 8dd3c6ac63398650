/*
 * Sets a window's Tab order from the places of its widgets. rebuild settles the layout, collects
 * the widgets that accept Tab, groups them into rows by frame and links each to the next. Frames
 * are mapped to the window's coordinates, so widgets with different parents compare directly.
 * Nothing is kept between calls: after widgets move, appear or change, rebuild has to run again
 * for the order to follow.
 */
#include "Extension/Legacy/BVPLegacyTabLoop.h"

#include <QApplication>
#include <QLayout>
#include <QQueue>
#include <QTabWidget>
#include <QWidget>
#include <algorithm>
#include <cstdlib>
#include <vector>

namespace {

struct TabLoopFrame {
    QWidget* view;
    QRect frame;
};

} // namespace

namespace BVPLegacyTabLoop {

QList<QWidget*> viewsMatchingCondition(QWidget* root, bool (*condition)(QWidget*)) {
    QList<QWidget*> matching;
    if (!root) return matching;
    QQueue<QWidget*> queue;
    queue.enqueue(root);
    while (!queue.isEmpty()) {
        QWidget* view = queue.dequeue();
        if (condition(view)) matching << view;
        // Children are queued even when the condition fails for their parent, so a field inside a
        // plain container is found. A child that is a window of its own is skipped with its whole
        // subtree.
        for (QObject* child : view->children())
            if (auto* widget = qobject_cast<QWidget*>(child); widget && !widget->isWindow()) queue.enqueue(widget);
    }
    return matching;
}

// Visibility is asked relative to the window, so a window not yet on screen can be chained too. A
// view with a focus proxy is left out because its focus goes to the proxy.
bool isResponderView(QWidget* view) {
    QWidget* window = view->window();
    return (view->focusPolicy() & Qt::TabFocus) && view->isEnabled() && view->isVisibleTo(window) &&
           !view->focusProxy();
}

QList<QWidget*> orderedByFrame(const QList<QWidget*>& views, QWidget* window, bool rightToLeft) {
    std::vector<TabLoopFrame> frames;
    frames.reserve(views.size());
    for (QWidget* view : views) {
        QRect frame(view->mapTo(window, QPoint(0, 0)), view->size());
        if (qobject_cast<QTabWidget*>(view)) frame.setHeight(kTabViewOrderingHeight);
        frames.push_back({view, frame});
    }
    // Sorting by top edge makes the first view of each row its highest one. Views with the same
    // position keep the order they came in.
    std::stable_sort(frames.begin(), frames.end(), [](const TabLoopFrame& a, const TabLoopFrame& b) {
        return a.frame.top() != b.frame.top() ? a.frame.top() < b.frame.top() : a.frame.left() < b.frame.left();
    });
    // Views whose middles lie within half the smaller height of a row's first
    // view share its row.
    QList<QWidget*> ordered;
    ordered.reserve(int(frames.size()));
    auto sortRow = [&](std::vector<TabLoopFrame>::iterator first, std::vector<TabLoopFrame>::iterator last) {
        std::stable_sort(first, last, [rightToLeft](const TabLoopFrame& a, const TabLoopFrame& b) {
            // Right to left compares right edges, where reading starts, with the largest first.
            return rightToLeft ? a.frame.right() > b.frame.right() : a.frame.left() < b.frame.left();
        });
        for (auto it = first; it != last; ++it) ordered << it->view;
    };
    auto rowStart = frames.begin();
    for (auto it = frames.begin(); it != frames.end(); ++it) {
        // Compares with the row's first view, not the previous one, so small offsets cannot add up
        // and merge rows. A first view at top 10, height 20, has its middle at 19; one at top 14,
        // height 30, has it at 28. The distance 9 is within the limit of 10, so they share a row,
        // while a view at top 40, height 20, with its middle at 49, starts a new one.
        const int limit = std::min(rowStart->frame.height(), it->frame.height()) / 2;
        if (std::abs(it->frame.center().y() - rowStart->frame.center().y()) > limit) {
            sortRow(rowStart, it);
            rowStart = it;
        }
    }
    // The loop closes a row only on meeting the next, so the last is closed here. Without views
    // the range is empty and adds nothing.
    sortRow(rowStart, frames.end());
    return ordered;
}

QList<QWidget*> rebuild(QWidget* window) {
    if (!window) return {};
    // Pending layout changes are applied first; otherwise the frames read below could be outdated.
    if (QLayout* layout = window->layout()) layout->activate();
    const QList<QWidget*> views = viewsMatchingCondition(window, &isResponderView);
    if (views.isEmpty()) return {};
    const QList<QWidget*> ordered =
        orderedByFrame(views, window, window->layoutDirection() == Qt::RightToLeft);
    // setTabOrder places the second widget right after the first, so the pairs are linked from
    // front to back. A single view forms no pair.
    for (int i = 0; i + 1 < ordered.size(); ++i) QWidget::setTabOrder(ordered[i], ordered[i + 1]);
    return ordered;
}

} // namespace BVPLegacyTabLoop
