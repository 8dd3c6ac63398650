#pragma once

#include "Controls/SegmentedControl.h"

// The add / remove / configure control under an editable list. Segment
// indices are fixed; a control may have only some of the segments, and
// setting the state of a segment it lacks does nothing. Assistive
// technology sees it through BVPAddRemoveSegmentedCell (in its source).
class BVPAddRemoveSegmentedControl : public SegmentedControl {
    Q_OBJECT
public:
    explicit BVPAddRemoveSegmentedControl(QWidget* parent = nullptr);

    static constexpr int addSegmentIndex() { return 0; }
    static constexpr int removeSegmentIndex() { return 1; }
    static constexpr int configSegmentIndex() { return 2; }

    void setAddEnabled(bool enabled) { setSegmentEnabled(enabled, addSegmentIndex()); }
    void setRemoveEnabled(bool enabled) { setSegmentEnabled(enabled, removeSegmentIndex()); }
    void setConfigEnabled(bool enabled) { setSegmentEnabled(enabled, configSegmentIndex()); }
    bool isAddEnabled() const { return isSegmentEnabled(addSegmentIndex()); }
    bool isRemoveEnabled() const { return isSegmentEnabled(removeSegmentIndex()); }
    bool isConfigEnabled() const { return isSegmentEnabled(configSegmentIndex()); }

    bool isAddSelected() const { return selectedSegment() == addSegmentIndex(); }
    bool isRemoveSelected() const { return selectedSegment() == removeSegmentIndex(); }
    bool isConfigSelected() const { return selectedSegment() == configSegmentIndex(); }
};
