#include "Controls/BVPAddRemoveSegmentedControl.h"

#include "Controls/BVPAddRemoveSegmentedCell.h"

BVPAddRemoveSegmentedControl::BVPAddRemoveSegmentedControl(QWidget* parent) : SegmentedControl(parent) {
    BVPAddRemoveSegmentedCell::install();
}
