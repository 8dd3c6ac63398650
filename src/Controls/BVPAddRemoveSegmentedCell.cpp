/*
 * Filters what a segmented control shows to assistive technology. The child count, child access
 * and index lookup go through shownChildren(), which rebuilds the list from the base class on each
 * call, so their indices agree while the control stays unchanged.
 */
#include "Controls/BVPAddRemoveSegmentedCell.h"

#include "Controls/BVPAddRemoveSegmentedControl.h"

namespace {
// Qt tries the object's own class name, then those of its base classes; null passes the request
// on.
QAccessibleInterface* cellFor(const QString& className, QObject* object) {
    if (className != QLatin1String("BVPAddRemoveSegmentedControl") || !object || !object->isWidgetType())
        return nullptr;
    return new BVPAddRemoveSegmentedCell(static_cast<BVPAddRemoveSegmentedControl*>(object));
}
} // namespace

BVPAddRemoveSegmentedCell::BVPAddRemoveSegmentedCell(BVPAddRemoveSegmentedControl* control)
    : QAccessibleWidget(control) {}

void BVPAddRemoveSegmentedCell::install() {
    // The static initialiser runs once, so building many controls registers one factory.
    static const bool installed = (QAccessible::installFactory(cellFor), true);
    (void)installed;
}

QList<QAccessibleInterface*> BVPAddRemoveSegmentedCell::shownChildren() const {
    QList<QAccessibleInterface*> shown;
    const int count = QAccessibleWidget::childCount();
    for (int i = 0; i < count; ++i) {
        QAccessibleInterface* child = QAccessibleWidget::child(i);
        if (!child) continue;
        if (!child->text(QAccessible::Name).isEmpty() || !child->text(QAccessible::Description).isEmpty())
            shown << child;
    }
    return shown;
}

int BVPAddRemoveSegmentedCell::childCount() const { return int(shownChildren().size()); }

QAccessibleInterface* BVPAddRemoveSegmentedCell::child(int index) const {
    const auto shown = shownChildren();
    return index >= 0 && index < shown.size() ? shown.at(index) : nullptr;
}

// A spacer gives -1, being absent from the filtered list.
int BVPAddRemoveSegmentedCell::indexOfChild(const QAccessibleInterface* child) const {
    return int(shownChildren().indexOf(const_cast<QAccessibleInterface*>(child)));
}
