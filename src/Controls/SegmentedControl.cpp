/*
 * Lays tool buttons side by side without gaps and keeps them in a list whose positions are the
 * segment numbers. Label, image and enabling calls go through one bounds-checked lookup, so a
 * segment number out of range changes nothing. A click stores the selection before emitting the
 * signal, so a slot already reads the new value.
 */
#include "Controls/SegmentedControl.h"

#include <QHBoxLayout>
#include <QToolButton>

SegmentedControl::SegmentedControl(QWidget* parent) : QWidget(parent), _layout(new QHBoxLayout(this)) {
    _layout->setContentsMargins(0, 0, 0, 0);
    _layout->setSpacing(0);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

int SegmentedControl::segmentCount() const { return int(_segments.size()); }

void SegmentedControl::setSegmentCount(int count) {
    count = std::max(0, count);
    while (_segments.size() > count) delete _segments.takeLast();
    while (_segments.size() < count) {
        auto* segment = new QToolButton(this);
        segment->setFocusPolicy(Qt::StrongFocus);
        segment->setAutoRaise(false);
        // The number captured here stays right because segments are only added and removed at the
        // end.
        const int index = int(_segments.size());
        connect(segment, &QToolButton::clicked, this, [this, index] {
            _selectedSegment = index;
            Q_EMIT segmentClicked(index);
        });
        _layout->addWidget(segment);
        _segments << segment;
    }
    // Shrinking from four segments to two turns a selection of 3 into -1, while a selection of 1
    // stays.
    if (_selectedSegment >= count) _selectedSegment = -1;
}

QToolButton* SegmentedControl::segmentButton(int segment) const {
    return segment >= 0 && segment < _segments.size() ? _segments.at(segment) : nullptr;
}

void SegmentedControl::setLabel(const QString& label, int segment) {
    if (auto* button = segmentButton(segment)) button->setText(label);
}

QString SegmentedControl::label(int segment) const {
    auto* button = segmentButton(segment);
    return button ? button->text() : QString();
}

void SegmentedControl::setImage(const QIcon& image, int segment) {
    if (auto* button = segmentButton(segment)) button->setIcon(image);
}

void SegmentedControl::setSegmentEnabled(bool enabled, int segment) {
    if (auto* button = segmentButton(segment)) button->setEnabled(enabled);
}

bool SegmentedControl::isSegmentEnabled(int segment) const {
    // The segment's own state, whether or not the whole control is enabled.
    auto* button = segmentButton(segment);
    // isEnabled() would also be false when only the parent is disabled; this attribute records an
    // explicit disabling of the button itself.
    return button && !button->testAttribute(Qt::WA_ForceDisabled);
}

void SegmentedControl::setSelectedSegment(int segment) {
    _selectedSegment = segmentButton(segment) ? segment : -1;
}

#include "moc_SegmentedControl.cpp"
