/*
 * Lets a delegate replace the menu delay and the drawing of single segments without subclassing
 * their buttons. Adoption gives each button a shared proxy style, which answers the delay, and an
 * event filter, which catches painting. Both turn the button into its segment index and ask the
 * delegate at that moment, so a delegate set later works on buttons already adopted. Without a
 * delegate or an answer, the standard behaviour goes on.
 */
#include "Pages/VoiceControl/BVPVoiceControlAddRemoveActionBarCell.h"

#include "Controls/BVPAddRemoveSegmentedControl.h"

#include <QEvent>
#include <QPainter>
#include <QProxyStyle>
#include <QToolButton>
#include <algorithm>
#include <cmath>
#include <functional>

namespace {

// Kept on the button itself, so a button made anew for the same index is still unmarked and gets
// adopted.
constexpr char kActionBarAdoptedProperty[] = "bvpActionBarSegmentAdopted";

// Answers a segment's menu delay from the cell; everything else is the
// standard style's.
class BVPActionBarSegmentStyle : public QProxyStyle {
public:
    std::function<std::optional<double>(const QWidget*)> delegateDelay;

    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override {
        if (hint == SH_ToolButton_PopupDelay && delegateDelay) {
            // Seconds become whole milliseconds: 0.25 gives 250, and a negative delay gives 0.
            // Infinity and NaN fall through to the standard delay, as they cannot be rounded to an
            // int.
            if (const std::optional<double> seconds = delegateDelay(widget); seconds && std::isfinite(*seconds))
                return std::max(0, int(std::lround(*seconds * 1000.0)));
        }
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

} // namespace

BVPVoiceControlAddRemoveActionBarCell::BVPVoiceControlAddRemoveActionBarCell(BVPAddRemoveSegmentedControl* bar)
    : QObject(bar), _bar(bar) {
    auto* style = new BVPActionBarSegmentStyle;
    // QWidget::setStyle does not take ownership, so the cell owns the style that its buttons
    // share.
    style->setParent(this);
    style->delegateDelay = [this](const QWidget* button) -> std::optional<double> {
        BVPVoiceControlAddRemoveActionBarCellDelegate* delegate = customDelegate();
        const int segment = segmentOf(button);
        if (!delegate || segment < 0) return std::nullopt;
        return delegate->menuDelayTimeForSegment(segment);
    };
    _segmentStyle = style;
}

BVPVoiceControlAddRemoveActionBarCell::~BVPVoiceControlAddRemoveActionBarCell() = default;

void BVPVoiceControlAddRemoveActionBarCell::redrawSegments() {
    for (int i = 0; i < _bar->segmentCount(); ++i)
        if (QToolButton* button = _bar->segmentButton(i)) button->update();
}

int BVPVoiceControlAddRemoveActionBarCell::segmentOf(const QObject* button) const {
    // Compares pointers against the current segments, so the index is right even after segments
    // change; -1 means the object is none of them.
    for (int i = 0; i < _bar->segmentCount(); ++i)
        if (_bar->segmentButton(i) == button) return i;
    return -1;
}

void BVPVoiceControlAddRemoveActionBarCell::adoptSegments() {
    for (int i = 0; i < _bar->segmentCount(); ++i) {
        QToolButton* button = _bar->segmentButton(i);
        if (!button || button->property(kActionBarAdoptedProperty).toBool()) continue;
        button->setProperty(kActionBarAdoptedProperty, true);
        button->setStyle(_segmentStyle);
        button->installEventFilter(this);
    }
}

double BVPVoiceControlAddRemoveActionBarCell::menuDelayTimeForSegment(int segment) const {
    // Adopting first makes sure the button has the cell's style, so the hint read below passes
    // through the delegate. A segment without a button has no widget to ask with, so the delegate
    // is asked directly.
    const_cast<BVPVoiceControlAddRemoveActionBarCell*>(this)->adoptSegments();
    QToolButton* button = _bar->segmentButton(segment);
    if (!button) {
        BVPVoiceControlAddRemoveActionBarCellDelegate* delegate = customDelegate();
        const std::optional<double> answer = delegate ? delegate->menuDelayTimeForSegment(segment) : std::nullopt;
        return answer ? *answer : _segmentStyle->styleHint(QStyle::SH_ToolButton_PopupDelay) / 1000.0;
    }
    return button->style()->styleHint(QStyle::SH_ToolButton_PopupDelay, nullptr, button) / 1000.0;
}

bool BVPVoiceControlAddRemoveActionBarCell::drawSegment(int segment, const QRect& frame, QWidget* view,
                                                        QPainter& painter) const {
    BVPVoiceControlAddRemoveActionBarCellDelegate* delegate = customDelegate();
    return delegate && delegate->drawSegment(segment, frame, view, painter);
}

bool BVPVoiceControlAddRemoveActionBarCell::eventFilter(QObject* watched, QEvent* event) {
    // Returning true from here keeps the event from the button, so its own painting does not run;
    // false lets it paint as usual.
    if (event->type() != QEvent::Paint || !customDelegate()) return QObject::eventFilter(watched, event);
    const int segment = segmentOf(watched);
    auto* button = qobject_cast<QToolButton*>(watched);
    if (segment < 0 || !button) return QObject::eventFilter(watched, event);
    bool drawn = false;
    {
        // The inner block ends this painter before the button may paint itself, since a widget
        // takes one active painter at a time.
        QPainter painter(button);
        drawn = drawSegment(segment, button->rect(), button, painter);
    }
    return drawn;
}

#include "moc_BVPVoiceControlAddRemoveActionBarCell.cpp"
