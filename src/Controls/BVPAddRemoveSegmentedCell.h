#pragma once

#include <QAccessibleWidget>

class BVPAddRemoveSegmentedControl;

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
