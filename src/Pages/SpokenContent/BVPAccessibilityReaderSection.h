#pragma once

#include "Vistra/View.h"

class BVPAccessibilityReaderViewModel;

// The reader's section of the spoken-content page, shown while the
// AccessibilityReader feature flag or the debug switch is on (asked each
// time it is built): the switch of the reader's shortcut, described with the
// view-in-reader shortcut where it has one, and the info button that opens
// the reader's options sheet, which the section presents.
struct BVPAccessibilityReaderSection {
    BVPAccessibilityReaderViewModel& model;

    static bool isShown();
    // The text under the switch.
    QString descriptionText() const;

    Vistra::View body() const;
    operator Vistra::View() const { return body(); }
};
