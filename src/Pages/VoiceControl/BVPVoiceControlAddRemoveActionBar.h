#pragma once

#include "Controls/BVPAddRemoveSegmentedControl.h"

#include <QMetaObject>

class BVPVoiceControlAddRemoveActionBarCell;

// The add / remove / configure bar under the classic voice-control lists.
// Segments, their enabled state and the selection queries are those of
// BVPAddRemoveSegmentedControl; the bar's cell lets a delegate take over a
// segment's menu delay and drawing.
class BVPVoiceControlAddRemoveActionBar : public BVPAddRemoveSegmentedControl {
    Q_OBJECT
public:
    static inline const QString accessibilityIdentifier = QStringLiteral("Add-Remove Action Bar");

    explicit BVPVoiceControlAddRemoveActionBar(QWidget* parent = nullptr);

    static const QMetaObject& cellClass();
    BVPVoiceControlAddRemoveActionBarCell* cell() const { return _cell; }
    // Sets the segments and hands new ones to the cell.
    void setSegmentCount(int count);
    // The add and remove segments of a list: plus and minus, named for assistive technology.
    void setUpAddRemoveSegments();

protected:
    bool event(QEvent* event) override;

private:
    BVPVoiceControlAddRemoveActionBarCell* _cell;
};
