/*
 * Sets up the bar's segments and passes their buttons to the cell, which gives them its style and
 * event filter. Buttons reach the cell by two ways, directly from setSegmentCount and through the
 * event handler.
 */
#include "Pages/VoiceControl/BVPVoiceControlAddRemoveActionBar.h"

#include "Framework/BVPSymbolIcons.h"
#include "Framework/BVPUtilities.h"
#include "Pages/VoiceControl/BVPVoiceControlAddRemoveActionBarCell.h"

#include <QEvent>

BVPVoiceControlAddRemoveActionBar::BVPVoiceControlAddRemoveActionBar(QWidget* parent)
    : BVPAddRemoveSegmentedControl(parent), _cell(new BVPVoiceControlAddRemoveActionBarCell(this)) {
    setObjectName(accessibilityIdentifier);
}

const QMetaObject& BVPVoiceControlAddRemoveActionBar::cellClass() {
    return BVPVoiceControlAddRemoveActionBarCell::staticMetaObject;
}

void BVPVoiceControlAddRemoveActionBar::setSegmentCount(int count) {
    // The base class goes first, because the cell walks the segments that exist at that moment.
    BVPAddRemoveSegmentedControl::setSegmentCount(count);
    _cell->adoptSegments();
}

void BVPVoiceControlAddRemoveActionBar::setUpAddRemoveSegments() {
    // The segments must exist before images and descriptions can be assigned to them by index.
    setSegmentCount(2);
    setImage(BVPSymbolIcons::icon(QStringLiteral("plus")), addSegmentIndex());
    setImage(BVPSymbolIcons::icon(QStringLiteral("minus")), removeSegmentIndex());
    BVPSetSegmentDescriptions(this, {BVPLOCSTR("global.button.add"), BVPLOCSTR("global.button.remove")});
}

bool BVPVoiceControlAddRemoveActionBar::event(QEvent* event) {
    // Segments added through the base class are taken before they first draw.
    if (event->type() == QEvent::ChildPolished) _cell->adoptSegments();
    return BVPAddRemoveSegmentedControl::event(event);
}

#include "moc_BVPVoiceControlAddRemoveActionBar.cpp"
