#include "Controls/BVPAddRemoveSegmentedControl.h"

#include <QAccessibleWidget>

// How assistive technology sees an add / remove / configure control: as the
// control would on its own, except that a segment with neither a title nor
// a description (a spacer) is not among its children.
class BVPAddRemoveSegmentedCell : public QAccessibleWidget {
public:
    explicit BVPAddRemoveSegmentedCell(BVPAddRemoveSegmentedControl* control);

    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;

    // Makes every add / remove / configure control answer with this class.
    static void install();

private:
    QList<QAccessibleInterface*> shownChildren() const;
};

namespace {
QAccessibleInterface* cellFor(const QString& className, QObject* object) {
    if (className != QLatin1String("BVPAddRemoveSegmentedControl") || !object || !object->isWidgetType())
        return nullptr;
    return new BVPAddRemoveSegmentedCell(static_cast<BVPAddRemoveSegmentedControl*>(object));
}
} // namespace

BVPAddRemoveSegmentedCell::BVPAddRemoveSegmentedCell(BVPAddRemoveSegmentedControl* control)
    : QAccessibleWidget(control) {}

void BVPAddRemoveSegmentedCell::install() {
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

int BVPAddRemoveSegmentedCell::indexOfChild(const QAccessibleInterface* child) const {
    return int(shownChildren().indexOf(const_cast<QAccessibleInterface*>(child)));
}

BVPAddRemoveSegmentedControl::BVPAddRemoveSegmentedControl(QWidget* parent) : SegmentedControl(parent) {
    BVPAddRemoveSegmentedCell::install();
}

#include "moc_BVPAddRemoveSegmentedControl.cpp"
