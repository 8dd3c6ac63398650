#pragma once

#include "Framework/BVPModel.h"

#include <QObject>
#include <QRect>
#include <cstddef>
#include <optional>

class QPainter;
class QProxyStyle;
class QToolButton;
class QWidget;
class BVPAddRemoveSegmentedControl;

// What a host may take over of the segments of its voice-control action bar.
// Both are optional: the defaults leave the segment to the standard path.
class BVPVoiceControlAddRemoveActionBarCellDelegate {
public:
    virtual ~BVPVoiceControlAddRemoveActionBarCellDelegate() = default;
    // Seconds a press waits before the segment's menu opens; none: the standard delay.
    virtual std::optional<double> menuDelayTimeForSegment(int segment) {
        (void)segment;
        return std::nullopt;
    }
    // Draws the segment in frame of view with painter; false leaves it to
    // the standard drawing.
    virtual bool drawSegment(int segment, const QRect& frame, QWidget* view, QPainter& painter) {
        (void)segment, (void)frame, (void)view, (void)painter;
        return false;
    }
};

// The segments' behaviour of a voice-control action bar (the bar makes it
// for itself; it knows the bar as its segmented control): the custom
// delegate's menu delay and drawing, else the standard ones. Assistive
// technology sees the bar as any add / remove / configure control
// (BVPAddRemoveSegmentedCell): segments without title or description are
// left out.
class BVPVoiceControlAddRemoveActionBarCell : public QObject {
    Q_OBJECT
public:
    explicit BVPVoiceControlAddRemoveActionBarCell(BVPAddRemoveSegmentedControl* bar);
    ~BVPVoiceControlAddRemoveActionBarCell() override;

    // Weak: a QObject that implements BVPVoiceControlAddRemoveActionBarCellDelegate.
    BVPVoiceControlAddRemoveActionBarCellDelegate* customDelegate() const { return _customDelegate.get(); }
    template <class C>
    void setCustomDelegate(C* delegate) {
        _customDelegate = delegate;
        redrawSegments();
    }
    void setCustomDelegate(std::nullptr_t) {
        _customDelegate.clear();
        redrawSegments();
    }

    // The delay, in seconds, before the segment's menu opens.
    double menuDelayTimeForSegment(int segment) const;
    // Whether the delegate drew the segment (then nothing else draws it).
    bool drawSegment(int segment, const QRect& frame, QWidget* view, QPainter& painter) const;

    // Takes the bar's segment buttons made since the last call.
    void adoptSegments();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    int segmentOf(const QObject* button) const;
    void redrawSegments();

    BVPAddRemoveSegmentedControl* _bar;
    BVPDelegateLink<BVPVoiceControlAddRemoveActionBarCellDelegate> _customDelegate;
    QProxyStyle* _segmentStyle;
};
