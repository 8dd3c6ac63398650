/*
 * Answers accessibility queries about a plain scroll area from the widgets it shows at that
 * moment. Count, lookup by index, reverse lookup and hit test each rebuild the same ordered list
 * and store nothing, so they agree with each other only while the area stays unchanged between
 * calls. The factory function at the end decides which objects get this interface.
 */
#include "Vistra/ScrollAreaAccessibility.h"

#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QAccessibleWidget>
#include <QMdiArea>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextEdit>

namespace Vistra {

namespace {

class AccessibleScrollArea final : public QAccessibleWidget {
public:
    explicit AccessibleScrollArea(QAbstractScrollArea* area) : QAccessibleWidget(area, QAccessible::Client) {}

    bool isValid() const override { return QAccessibleWidget::isValid() && area() && area()->viewport(); }
    int childCount() const override { return int(shownChildren().size()); }
    QAccessibleInterface* child(int index) const override {
        const QWidgetList children = shownChildren();
        if (index < 0 || index >= children.size()) return nullptr;
        return QAccessible::queryAccessibleInterface(children.at(index));
    }
    // The type check makes the static_cast valid. A scroll bar itself gives -1, because the list
    // holds its container.
    int indexOfChild(const QAccessibleInterface* child) const override {
        if (!child || !child->object() || !child->object()->isWidgetType()) return -1;
        return int(shownChildren().indexOf(static_cast<QWidget*>(child->object())));
    }
    // Takes screen coordinates, hence mapToGlobal before the comparison.
    QAccessibleInterface* childAt(int x, int y) const override {
        if (!area() || !area()->isVisible()) return nullptr;
        for (QWidget* w : shownChildren())
            if (QRect(w->mapToGlobal(QPoint(0, 0)), w->size()).contains(x, y))
                return QAccessible::queryAccessibleInterface(w);
        return nullptr;
    }

private:
    // Null once the widget is destroyed, as object() then returns null; callers check for that.
    QAbstractScrollArea* area() const { return qobject_cast<QAbstractScrollArea*>(object()); }
    // What the area shows now: its viewport, the container of each shown
    // scroll bar and its shown corner widget.
    QWidgetList shownChildren() const {
        QWidgetList children;
        QAbstractScrollArea* a = area();
        if (!a) return children;
        if (QWidget* viewport = a->viewport()) children.append(viewport);
        // The order fixes the indexes: with only the vertical bar shown, the viewport is 0, the
        // bar's container 1 and a shown corner 2; when the bar hides, the corner becomes 1.
        for (QScrollBar* bar : {a->horizontalScrollBar(), a->verticalScrollBar()})
            if (bar && bar->isVisible() && bar->parentWidget()) children.append(bar->parentWidget());
        if (QWidget* corner = a->cornerWidget(); corner && corner->isVisible()) children.append(corner);
        return children;
    }
};

bool hasInterfaceOfItsOwn(const QObject* object) {
    return qobject_cast<const QAbstractItemView*>(object) || qobject_cast<const QTextEdit*>(object) ||
           qobject_cast<const QPlainTextEdit*>(object) || qobject_cast<const QMdiArea*>(object);
}

} // namespace

QAccessibleInterface* scrollAreaInterfaceFor(QObject* object) {
    auto* area = qobject_cast<QAbstractScrollArea*>(object);
    if (!area || hasInterfaceOfItsOwn(object)) return nullptr;
    return new AccessibleScrollArea(area);
}

} // namespace Vistra
